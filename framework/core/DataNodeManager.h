/*
 * Declares the data tree and its node type. A manager owns one root, and each node owns its value
 * and its children, so dropping a node drops all below it. Callers get raw IDataNode and Variable
 * pointers that own nothing and stop being usable once the node is removed or the value replaced.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/IDataNodeManager.h"
#include "framework/core/IReference.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::DataNode {

// The overloads without a start node forward to those with one, passing null to mean the root.
class DataNodeManager : public PellimorneFrameworkModule, public IDataNodeManager {
    PELLI_TYPE(DataNodeManager, "Pellimorne.Framework.DataNode.DataNodeManager")
public:
    // A node of the tree; nodes live in the reference pool.
    class DataNode : public IDataNode, public IReference {
    public:
        // A node with that name under the parent (no value, no children); an empty name or one
        // with a separator throws "Name of data node is invalid.".
        static DataNode* Create(std::string_view name, DataNode* parent);

        using IDataNode::GetData;
        using IDataNode::SetData;

        const std::string& Name() const override { return m_Name; }
        std::string FullName() const override;
        IDataNode* Parent() const override { return m_Parent; }
        int32_t ChildCount() const override { return static_cast<int32_t>(m_Childs.size()); }
        // The node keeps ownership; the pointer holds until the next SetData, Clear or removal.
        // Null means no value was set.
        Variable<>* GetData() const override { return m_Data.get(); }
        void SetData(std::unique_ptr<Variable<>> data) override { m_Data = std::move(data); }
        bool HasChild(int32_t index) const override { return GetChild(index) != nullptr; }
        // Throws for an empty name or one with a separator, as GetChild does, rather than
        // answering false.
        bool HasChild(std::string_view name) const override { return GetChild(name) != nullptr; }
        IDataNode* GetChild(int32_t index) const override;
        IDataNode* GetChild(std::string_view name) const override;
        IDataNode* GetOrAddChild(std::string_view name) override;
        std::vector<IDataNode*> GetAllChild() const override;
        void GetAllChild(std::vector<IDataNode*>* results) const override;
        bool RemoveChild(int32_t index) override;
        bool RemoveChild(std::string_view name) override;
        void Clear() override;
        std::string ToString() const override;
        std::string ToDataString() const override;

        // True for a non-empty name without ".", "/" or "\"; case and spaces are not checked.
        static bool IsValidName(std::string_view name);
        // Returns a node to the pool: its subtree is cleared, its name and parent forgotten.
        static void Release(DataNode* node);

    private:
        // Shared lookup behind the by-name methods: a linear, case-sensitive search that returns
        // the concrete type.
        DataNode* FindChild(std::string_view name) const;

        std::string m_Name;
        std::unique_ptr<Variable<>> m_Data;
        // Not owned; null for the root and for a node that is back in the pool.
        DataNode* m_Parent = nullptr;
        // Owned, in insertion order, which is also what the index overloads count by.
        std::vector<DataNode*> m_Childs;
    };

    DataNodeManager();

    int32_t Priority() const override { return 50; }
    void Update(float, float) override {}
    void Shutdown() override;

    using IDataNodeManager::GetData;
    using IDataNodeManager::SetData;

    IDataNode* Root() const override { return m_Root; }
    Variable<>* GetData(std::string_view path) const override;
    Variable<>* GetData(std::string_view path, IDataNode* node) const override;
    void SetData(std::string_view path, std::unique_ptr<Variable<>> data) override;
    void SetData(std::string_view path, std::unique_ptr<Variable<>> data, IDataNode* node) override;
    IDataNode* GetNode(std::string_view path) const override;
    IDataNode* GetNode(std::string_view path, IDataNode* node) const override;
    IDataNode* GetOrAddNode(std::string_view path) override;
    IDataNode* GetOrAddNode(std::string_view path, IDataNode* node) override;
    void RemoveNode(std::string_view path) override;
    void RemoveNode(std::string_view path, IDataNode* node) override;
    void Clear() override;

    // The names of a path: split at ".", "/" and "\", empty pieces dropped.
    static std::vector<std::string_view> GetSplitedPath(std::string_view path);

private:
    // Set from construction until Shutdown(), then null. No destructor is declared here, so
    // returning the tree to the pool depends on Shutdown() being called.
    DataNode* m_Root;
};

}  // namespace Pellimorne::Framework::DataNode

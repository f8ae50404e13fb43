/*
 * Gives app code typed and untyped access to the data-node tree by path. The calls forward to the
 * manager fetched in Awake and go through M(), which requires it, so they belong after Awake. No
 * node or value is kept here.
 */
#pragma once

#include <memory>
#include <string_view>

#include "app/shell/FrameworkComponent.h"
#include "framework/core/IDataNodeManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the data-node tree of run-time values.
class DataNodeComponent : public FrameworkComponentOf<DataNodeComponent> {
    PELLI_TYPE(DataNodeComponent, "Pellimorne.AppComponent.DataNodeComponent")
public:
    using IDataNode = Framework::DataNode::IDataNode;

    void Awake() override;

    IDataNode* Root() const { return M().Root(); }

    // Returns a plain pointer, so the caller does not take over the value.
    Framework::Variable<>* GetData(std::string_view path) const { return M().GetData(path); }
    Framework::Variable<>* GetData(std::string_view path, IDataNode* node) const {
        return M().GetData(path, node);
    }
    // T appears only in the result, so it has to be named, as in GetData<T>(path); without it the
    // overloads above are chosen.
    template <class T>
    T* GetData(std::string_view path, IDataNode* node = nullptr) const {
        return M().GetData<T>(path, node);
    }
    // The value is moved on, so the caller's pointer is empty afterwards.
    void SetData(std::string_view path, std::unique_ptr<Framework::Variable<>> data) {
        M().SetData(path, std::move(data));
    }
    void SetData(std::string_view path, std::unique_ptr<Framework::Variable<>> data,
                 IDataNode* node) {
        M().SetData(path, std::move(data), node);
    }
    // A pointer to a derived variable type matches this template better than the overloads above;
    // convert it to std::unique_ptr<Variable<>> first to reach those.
    template <class T>
    void SetData(std::string_view path, T data, IDataNode* node = nullptr) {
        M().SetData<T>(path, std::move(data), node);
    }

    IDataNode* GetNode(std::string_view path) const { return M().GetNode(path); }
    IDataNode* GetNode(std::string_view path, IDataNode* node) const {
        return M().GetNode(path, node);
    }
    IDataNode* GetOrAddNode(std::string_view path) { return M().GetOrAddNode(path); }
    IDataNode* GetOrAddNode(std::string_view path, IDataNode* node) {
        return M().GetOrAddNode(path, node);
    }
    void RemoveNode(std::string_view path) { M().RemoveNode(path); }
    void RemoveNode(std::string_view path, IDataNode* node) { M().RemoveNode(path, node); }
    void Clear() { M().Clear(); }

private:
    static constexpr const char* kMissing = "Data node manager is invalid.";
    Framework::DataNode::IDataNodeManager& M() const {
        return Require(m_DataNodeManager, kMissing);
    }

    // Null until Awake, and not owned.
    Framework::DataNode::IDataNodeManager* m_DataNodeManager = nullptr;
};

}  // namespace Pellimorne::AppComponent

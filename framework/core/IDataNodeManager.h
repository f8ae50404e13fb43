/*
 * Gives access to the data-node tree by path, with typed templates in front of virtual calls that
 * deal in plain Variable<> values. A typed read fetches the value and casts it; a typed write
 * moves the value into a new heap object and passes on its ownership. The path calls come with and
 * without a node.
 */
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "framework/core/IDataNode.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::DataNode {

// Run-time values in a tree under "<Root>", read and written by paths such as
// "App.IsTodayFirstOpen" ("." "/" and "\" all separate, empty pieces are dropped).
class IDataNodeManager {
    PELLI_INTERFACE(IDataNodeManager, "Pellimorne.Framework.DataNode.IDataNodeManager")
public:
    virtual ~IDataNodeManager() = default;

    virtual IDataNode* Root() const = 0;

    template <class T>
    requires std::is_base_of_v<Variable<>, T> T* GetData(std::string_view path,
                                                         IDataNode* node = nullptr) const {
        // T cannot be deduced from these arguments, so this reaches the virtual overload and not
        // the template again. The cast gives null for a value of another class.
        return dynamic_cast<T*>(GetData(path, node));
    }
    virtual Variable<>* GetData(std::string_view path) const = 0;
    virtual Variable<>* GetData(std::string_view path, IDataNode* node) const = 0;

    template <class T>
    requires std::is_base_of_v<Variable<>, T>
    void SetData(std::string_view path, T data, IDataNode* node = nullptr) {
        // A unique_ptr fails the template's constraint, so this call goes to the virtual overload.
        SetData(path, std::unique_ptr<Variable<>>(new T(std::move(data))), node);
    }
    virtual void SetData(std::string_view path, std::unique_ptr<Variable<>> data) = 0;
    virtual void SetData(std::string_view path, std::unique_ptr<Variable<>> data,
                         IDataNode* node) = 0;

    virtual IDataNode* GetNode(std::string_view path) const = 0;
    virtual IDataNode* GetNode(std::string_view path, IDataNode* node) const = 0;
    virtual IDataNode* GetOrAddNode(std::string_view path) = 0;
    virtual IDataNode* GetOrAddNode(std::string_view path, IDataNode* node) = 0;
    virtual void RemoveNode(std::string_view path) = 0;
    virtual void RemoveNode(std::string_view path, IDataNode* node) = 0;
    virtual void Clear() = 0;
};

}  // namespace Pellimorne::Framework::DataNode

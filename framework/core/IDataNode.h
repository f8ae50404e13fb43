#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/Variable.h"

namespace Pellimorne::Framework::DataNode {

// A named node of the data-node tree, holding at most one value and ordered children.
class IDataNode {
public:
    virtual ~IDataNode() = default;

    virtual const std::string& Name() const = 0;
    virtual std::string FullName() const = 0;
    virtual IDataNode* Parent() const = 0;
    virtual int32_t ChildCount() const = 0;

    // The value, or null. The typed form casts to the wrapper class (null for another class).
    virtual Variable<>* GetData() const = 0;
    template <class T>
    requires std::is_base_of_v<Variable<>, T> T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    // Stores the value, replacing any; the node owns it from then on.
    virtual void SetData(std::unique_ptr<Variable<>> data) = 0;
    template <class T>
    requires std::is_base_of_v<Variable<>, T>
    void SetData(T data) { SetData(std::unique_ptr<Variable<>>(new T(std::move(data)))); }

    virtual bool HasChild(int32_t index) const = 0;
    virtual bool HasChild(std::string_view name) const = 0;
    virtual IDataNode* GetChild(int32_t index) const = 0;
    virtual IDataNode* GetChild(std::string_view name) const = 0;
    virtual IDataNode* GetOrAddChild(std::string_view name) = 0;
    virtual std::vector<IDataNode*> GetAllChild() const = 0;
    virtual void GetAllChild(std::vector<IDataNode*>* results) const = 0;
    virtual bool RemoveChild(int32_t index) = 0;
    virtual bool RemoveChild(std::string_view name) = 0;
    // Drops the value and every child.
    virtual void Clear() = 0;
    // "{full name}: {ToDataString()}".
    virtual std::string ToString() const = 0;
    // "<Null>" without a value, else "[{value class}] {value}".
    virtual std::string ToDataString() const = 0;
};

}  // namespace Pellimorne::Framework::DataNode

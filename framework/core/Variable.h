#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework {

template <class T = void>
class Variable;

// A typed value holder, kept by the data-node tree and the state machines' data store. Variable<>
// is the untyped base; Variable<T> holds a T.
template <>
class Variable<void> {
public:
    virtual ~Variable() = default;

    // The value's text, or "<Null>" for an empty reference.
    virtual std::string ToString() const = 0;
    // The class of the held value.
    virtual const Engine::TypeInfo& Type() const = 0;
    virtual std::any GetValue() const = 0;
    // Stores a value of exactly the held class; another class throws std::bad_any_cast.
    virtual void SetValue(const std::any& value) = 0;
    virtual void Reset() = 0;
};

// Names and text forms of the value classes; defined beside the wrappers.
template <class T>
struct VariableTraits;

template <class T>
class Variable : public Variable<void> {
public:
    Variable() = default;
    explicit Variable(T value) : m_Value(std::move(value)) {}

    const T& Value() const { return m_Value; }
    template <class U>
    requires(std::is_convertible_v<U, T> &&
             !std::is_same_v<std::decay_t<U>, std::any>) void SetValue(U&& value) {
        m_Value = std::forward<U>(value);
    }

    std::string ToString() const override { return VariableTraits<T>::Text(m_Value); }
    const Engine::TypeInfo& Type() const override { return VariableTraits<T>::Type(); }
    std::any GetValue() const override { return m_Value; }
    void SetValue(const std::any& value) override {
        if constexpr (std::is_same_v<T, std::any>) {
            m_Value = value;
        } else {
            m_Value = std::any_cast<const T&>(value);
        }
    }
    void Reset() override { m_Value = T(); }

protected:
    T m_Value{};
};

}  // namespace Pellimorne::Framework

/*
 * Supplies what Variable<T> needs for each supported value class, and a ready-made wrapper class
 * for each. A call to ToString() on a wrapper goes to VariableTraits<T>::Text, which casts the
 * value to its widened type and so picks one VariableText::Of overload; Type() returns the traits'
 * static TypeInfo. A new value class therefore needs an Of overload, unless it widens to an
 * existing one, then a traits row, and then a wrapper if one is wanted.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/core/DateTime.h"
#include "framework/core/Decimal.h"
#include "framework/core/Variable.h"

namespace Pellimorne::Framework {

// A colour of four bytes.
struct Color32 {
    // The zero defaults matter to Reset(), which stores a default-built value: a reset VarColor32
    // is black with alpha 0.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// How each value class is named and written.
struct VariableText {
    // Integers have only 64-bit overloads. Passing an int32_t directly would be ambiguous, since
    // it converts equally well to bool, int64_t, double and others, so callers cast first, as the
    // traits do.
    static std::string Of(bool v);
    static std::string Of(int64_t v);
    static std::string Of(uint64_t v);
    static std::string Of(char16_t v);
    static std::string Of(float v);
    static std::string Of(double v);
    static std::string Of(const Decimal& v) { return v.ToString(); }
    static std::string Of(const std::string& v) { return v; }
    // The contents of an array are ignored: an empty vector and a full one give the same text.
    static std::string Of(const std::vector<uint8_t>&) { return "System.Byte[]"; }
    static std::string Of(const std::vector<char16_t>&) { return "System.Char[]"; }
    static std::string Of(const DateTime& v) { return v.ToString(); }
    static std::string Of(const Engine::Color& v);
    static std::string Of(const Color32& v);
    static std::string Of(const Engine::Vector2& v);
    static std::string Of(const Engine::Vector3& v);
    static std::string Of(const Engine::Vector4& v);
    static std::string Of(const Engine::Quaternion& v);
    static std::string Of(const Engine::Rect& v);
    static std::string Of(const Engine::Ref<Engine::GameObject>& v);
    static std::string Of(const Engine::Ref<Engine::Transform>& v);
    static std::string Of(const Engine::Ref<Engine::Object>& v);
    static std::string Of(const std::shared_ptr<Engine::Texture2D>& v);
    // std::any can be built from nearly any copyable value, so a class without its own overload
    // may compile and land here instead of failing to build. Add the specific overload before
    // giving a new class its traits.
    static std::string Of(const std::any& v);
};

// Widened is the cast that selects the overload: a uint8_t of 200 becomes a uint64_t and is
// written "200". Larger classes use a const reference there, which avoids a copy. The
// function-local static gives each class one TypeInfo, built on first use and valid at the same
// address until the program ends. T must not contain a bare comma, as in a two-argument template,
// because the preprocessor would split it.
#define PELLI_VARIABLE_TRAITS(T, FullName, Name, Widened)                                         \
    template <>                                                                                   \
    struct VariableTraits<T> {                                                                    \
        static const Engine::TypeInfo& Type() {                                                   \
            static const Engine::TypeInfo info{FullName, Name};                                   \
            return info;                                                                          \
        }                                                                                         \
        static std::string Text(const T& v) { return VariableText::Of(static_cast<Widened>(v)); } \
    };

// VariableTraits has no general definition, so a Variable<T> whose class lacks a row here fails to
// build. Signed integers widen to int64_t and unsigned ones to uint64_t, which keeps an int8_t of
// -1 as "-1" and a uint64_t above the signed range positive.
PELLI_VARIABLE_TRAITS(bool, "System.Boolean", "Boolean", bool)
PELLI_VARIABLE_TRAITS(uint8_t, "System.Byte", "Byte", uint64_t)
PELLI_VARIABLE_TRAITS(int8_t, "System.SByte", "SByte", int64_t)
PELLI_VARIABLE_TRAITS(int16_t, "System.Int16", "Int16", int64_t)
PELLI_VARIABLE_TRAITS(uint16_t, "System.UInt16", "UInt16", uint64_t)
PELLI_VARIABLE_TRAITS(int32_t, "System.Int32", "Int32", int64_t)
PELLI_VARIABLE_TRAITS(uint32_t, "System.UInt32", "UInt32", uint64_t)
PELLI_VARIABLE_TRAITS(int64_t, "System.Int64", "Int64", int64_t)
PELLI_VARIABLE_TRAITS(uint64_t, "System.UInt64", "UInt64", uint64_t)
PELLI_VARIABLE_TRAITS(char16_t, "System.Char", "Char", char16_t)
PELLI_VARIABLE_TRAITS(float, "System.Single", "Single", float)
PELLI_VARIABLE_TRAITS(double, "System.Double", "Double", double)
PELLI_VARIABLE_TRAITS(Decimal, "System.Decimal", "Decimal", const Decimal&)
PELLI_VARIABLE_TRAITS(std::string, "System.String", "String", const std::string&)
PELLI_VARIABLE_TRAITS(std::vector<uint8_t>, "System.Byte[]", "Byte[]", const std::vector<uint8_t>&)
PELLI_VARIABLE_TRAITS(std::vector<char16_t>, "System.Char[]", "Char[]",
                      const std::vector<char16_t>&)
PELLI_VARIABLE_TRAITS(DateTime, "System.DateTime", "DateTime", const DateTime&)
PELLI_VARIABLE_TRAITS(Engine::Color, "Engine.Color", "Color", const Engine::Color&)
PELLI_VARIABLE_TRAITS(Color32, "Engine.Color32", "Color32", const Color32&)
PELLI_VARIABLE_TRAITS(Engine::Vector2, "Engine.Vector2", "Vector2", const Engine::Vector2&)
PELLI_VARIABLE_TRAITS(Engine::Vector3, "Engine.Vector3", "Vector3", const Engine::Vector3&)
PELLI_VARIABLE_TRAITS(Engine::Vector4, "Engine.Vector4", "Vector4", const Engine::Vector4&)
PELLI_VARIABLE_TRAITS(Engine::Quaternion, "Engine.Quaternion", "Quaternion",
                      const Engine::Quaternion&)
PELLI_VARIABLE_TRAITS(Engine::Rect, "Engine.Rect", "Rect", const Engine::Rect&)
PELLI_VARIABLE_TRAITS(Engine::Ref<Engine::GameObject>, "Engine.GameObject", "GameObject",
                      const Engine::Ref<Engine::GameObject>&)
PELLI_VARIABLE_TRAITS(Engine::Ref<Engine::Transform>, "Engine.Transform", "Transform",
                      const Engine::Ref<Engine::Transform>&)
PELLI_VARIABLE_TRAITS(Engine::Ref<Engine::Object>, "Engine.Object", "Object",
                      const Engine::Ref<Engine::Object>&)
PELLI_VARIABLE_TRAITS(std::shared_ptr<Engine::Texture2D>, "Engine.Texture2D", "Texture2D",
                      const std::shared_ptr<Engine::Texture2D>&)
PELLI_VARIABLE_TRAITS(std::any, "System.Object", "Object", const std::any&)

#undef PELLI_VARIABLE_TRAITS

// The ready-made wrappers: each converts implicitly from and to its plain type (VarObject does
// not).
#define PELLI_VARIABLE_WRAPPER(Name, T)                  \
    class Name : public Variable<T> {                    \
    public:                                              \
        Name() = default;                                \
        Name(T value) : Variable<T>(std::move(value)) {} \
        operator const T&() const { return m_Value; }    \
    };

PELLI_VARIABLE_WRAPPER(VarBool, bool)
PELLI_VARIABLE_WRAPPER(VarByte, uint8_t)
PELLI_VARIABLE_WRAPPER(VarSByte, int8_t)
PELLI_VARIABLE_WRAPPER(VarShort, int16_t)
PELLI_VARIABLE_WRAPPER(VarUShort, uint16_t)
PELLI_VARIABLE_WRAPPER(VarInt, int32_t)
PELLI_VARIABLE_WRAPPER(VarUInt, uint32_t)
PELLI_VARIABLE_WRAPPER(VarLong, int64_t)
PELLI_VARIABLE_WRAPPER(VarULong, uint64_t)
PELLI_VARIABLE_WRAPPER(VarChar, char16_t)
PELLI_VARIABLE_WRAPPER(VarFloat, float)
PELLI_VARIABLE_WRAPPER(VarDouble, double)
PELLI_VARIABLE_WRAPPER(VarDecimal, Decimal)
PELLI_VARIABLE_WRAPPER(VarString, std::string)
PELLI_VARIABLE_WRAPPER(VarBytes, std::vector<uint8_t>)
PELLI_VARIABLE_WRAPPER(VarChars, std::vector<char16_t>)
PELLI_VARIABLE_WRAPPER(VarDateTime, DateTime)
PELLI_VARIABLE_WRAPPER(VarColor, Engine::Color)
PELLI_VARIABLE_WRAPPER(VarColor32, Color32)
PELLI_VARIABLE_WRAPPER(VarVector2, Engine::Vector2)
PELLI_VARIABLE_WRAPPER(VarVector3, Engine::Vector3)
PELLI_VARIABLE_WRAPPER(VarVector4, Engine::Vector4)
PELLI_VARIABLE_WRAPPER(VarQuaternion, Engine::Quaternion)
PELLI_VARIABLE_WRAPPER(VarRect, Engine::Rect)
PELLI_VARIABLE_WRAPPER(VarSceneObject, Engine::Ref<Engine::GameObject>)
PELLI_VARIABLE_WRAPPER(VarTransform, Engine::Ref<Engine::Transform>)
PELLI_VARIABLE_WRAPPER(VarTexture, std::shared_ptr<Engine::Texture2D>)
PELLI_VARIABLE_WRAPPER(VarEngineObject, Engine::Ref<Engine::Object>)

#undef PELLI_VARIABLE_WRAPPER

class VarObject : public Variable<std::any> {
public:
    // Starts with an empty std::any, which ToString() writes as "<Null>"; Reset() returns to that
    // state.
    VarObject() = default;
    // Explicit because std::any accepts almost every type, so an implicit form would let unrelated
    // values turn into a VarObject. The held class may change later: SetValue on a
    // Variable<std::any> stores the new value without the cast that makes the typed wrappers throw
    // on a mismatch.
    explicit VarObject(std::any value) : Variable<std::any>(std::move(value)) {}
};

}  // namespace Pellimorne::Framework

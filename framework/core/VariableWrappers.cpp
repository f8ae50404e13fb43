/*
 * Writes each value class as display text for VariableTraits, and so for Variable<T>::ToString().
 * Plain numbers go to Utility::Number, composite values through Text::Format with fixed decimals,
 * and empty references or an empty std::any become "<Null>".
 */
#include "framework/core/VariableWrappers.h"

#include "framework/core/UtilityNumber.h"
#include "framework/core/UtilityText.h"
#include "framework/core/UtilityUtf16.h"

namespace Pellimorne::Framework {

using Utility::Text;

std::string VariableText::Of(bool v) {
    return v ? "True" : "False";
}
std::string VariableText::Of(int64_t v) {
    return Utility::Number::ToString(v);
}
std::string VariableText::Of(uint64_t v) {
    return Utility::Number::ToString(v);
}
// One UTF-16 unit cannot stand for a character above U+FFFF; half of a surrogate pair comes out as
// U+FFFD.
std::string VariableText::Of(char16_t v) {
    std::string s;
    Utility::Utf16::AppendUtf8(s, v);
    return s;
}
std::string VariableText::Of(float v) {
    return Utility::Number::ToString(v);
}
std::string VariableText::Of(double v) {
    return Utility::Number::ToString(v);
}

std::string VariableText::Of(const Engine::Color& v) {
    return Text::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", v.r, v.g, v.b, v.a);
}
// The bytes enter FormatArg as unsigned numbers, not characters, so an r of 255 is written "255".
std::string VariableText::Of(const Color32& v) {
    return Text::Format("RGBA({0}, {1}, {2}, {3})", v.r, v.g, v.b, v.a);
}
std::string VariableText::Of(const Engine::Vector2& v) {
    return Text::Format("({0:F1}, {1:F1})", v.x, v.y);
}
std::string VariableText::Of(const Engine::Vector3& v) {
    return Text::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}
std::string VariableText::Of(const Engine::Vector4& v) {
    return Text::Format("({0:F1}, {1:F1}, {2:F1}, {3:F1})", v.x, v.y, v.z, v.w);
}
std::string VariableText::Of(const Engine::Quaternion& v) {
    return Text::Format("({0:F1}, {1:F1}, {2:F1}, {3:F1})", v.x, v.y, v.z, v.w);
}
std::string VariableText::Of(const Engine::Rect& v) {
    return Text::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", v.x, v.y, v.width,
                        v.height);
}
std::string VariableText::Of(const Engine::Ref<Engine::GameObject>& v) {
    return v ? Text::Format("{0} (GameObject)", v->Name()) : std::string("<Null>");
}
std::string VariableText::Of(const Engine::Ref<Engine::Transform>& v) {
    return v ? Text::Format("{0} (Transform)", v->GetGameObject()->Name()) : std::string("<Null>");
}
// Unlike the two overloads above, this writes the full type name from the object's type info and
// not the object's name.
std::string VariableText::Of(const Engine::Ref<Engine::Object>& v) {
    return v ? std::string(v->GetTypeInfo().fullName) : std::string("<Null>");
}
std::string VariableText::Of(const std::shared_ptr<Engine::Texture2D>& v) {
    return v ? Text::Format("{0} (Texture2D)", v->Name()) : std::string("<Null>");
}
// The empty case is handled here because the formatter writes an empty std::any as an empty text.
// The empty format asks for the value's default form.
std::string VariableText::Of(const std::any& v) {
    if (!v.has_value()) return "<Null>";
    std::string s;
    Utility::FormatArg::FromAny(v).AppendTo(s, {});
    return s;
}

}  // namespace Pellimorne::Framework

/*
 * Turns vectors, colours and string lists into text joined by "|", rotates vectors in the x-z
 * plane, measures the angle between directions, and applies scale, layer or active state to engine
 * objects. The functions keep no state, and the object helpers ignore null.
 */
#include "framework/core/ExpandMethod.h"

#include <algorithm>
#include <cmath>

#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Framework {

namespace {

constexpr float kDeg2Rad = 0.0174532924f;
constexpr float kRad2Deg = 57.29578f;

template <class... F>
std::string Joined(F... values) {
    // The fold runs left to right, so the text is empty only before the first value, which
    // therefore gets no separator.
    std::string out;
    ((out += (out.empty() ? "" : "|"), Utility::Number::AppendFloat(out, values, {})), ...);
    return out;
}

}  // namespace

std::string ExpandMethod::ToSaveString(const Engine::Vector3& v) {
    return Joined(v.x, v.y, v.z);
}
std::string ExpandMethod::ToSaveString(const Engine::Vector2& v) {
    return Joined(v.x, v.y);
}
std::string ExpandMethod::ToSaveString(const Engine::Color& c) {
    return Joined(c.r, c.g, c.b, c.a);
}

std::string ExpandMethod::ToSaveString(const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        // Tests the index, not whether out is empty, so an empty first item keeps its separator:
        // {"", "b"} gives "|b".
        if (i > 0) out += '|';
        out += list[i];
    }
    return out;
}

// Turns x towards z: (1, 0, 0) by 90 gives (0, 0, 1), and y is kept.
Engine::Vector3 ExpandMethod::Vector3RotateInXZ(const Engine::Vector3& dir, float angle) {
    float a = angle * kDeg2Rad;
    return {dir.x * std::cos(a) - dir.z * std::sin(a), dir.y,
            dir.x * std::sin(a) + dir.z * std::cos(a)};
}

// Turns the opposite way: (1, 0, 0) by 90 gives (0, 0, -1).
Engine::Vector3 ExpandMethod::Vector3RotateInXZ2(const Engine::Vector3& dir, float angle) {
    float a = angle * kDeg2Rad;
    return {dir.x * std::cos(a) + dir.z * std::sin(a), dir.y,
            dir.z * std::cos(a) - dir.x * std::sin(a)};
}

Engine::Vector3 ExpandMethod::PostionRotateInXZ(const Engine::Vector3& pos,
                                                const Engine::Vector3& center, float angle) {
    // The negated angle makes this turn the same way as Vector3RotateInXZ2, not Vector3RotateInXZ.
    float a = -angle * kDeg2Rad;
    float dx = pos.x - center.x, dz = pos.z - center.z;
    return {center.x + dx * std::cos(a) - dz * std::sin(a), pos.y,
            center.z + dx * std::sin(a) + dz * std::cos(a)};
}

// Both directions must be unit length, because the dot product is used directly as the cosine.
float ExpandMethod::GetRotationAngle(const Engine::Vector3& dir, const Engine::Vector3& aimDir) {
    // Rounding can push the dot product of unit vectors just past 1; arccos would give NaN.
    float dot = std::clamp(dir.x * aimDir.x + dir.y * aimDir.y + dir.z * aimDir.z, -1.0f, 1.0f);
    float g = std::acos(dot) * kRad2Deg;
    // Parallel directions have a zero cross term, which the next line would treat as the far side,
    // turning 0 into 360.
    if (g == 0 || g == 180) return g;
    return dir.x * aimDir.z - dir.z * aimDir.x >= 0 ? 360 - g : g;
}

void ExpandMethod::SetScale(Engine::Transform* tr, const Engine::Vector3& scale, bool recursion) {
    if (tr == nullptr) return;
    tr->SetLocalScale(scale);
    if (!recursion) return;
    for (int i = 0; i < tr->ChildCount(); ++i) SetScale(tr->GetChild(i), scale, true);
}

void ExpandMethod::SetActiveOptimize(Engine::GameObject* go, bool isActive) {
    // Skips the call when the object's own flag already has the wanted value.
    if (go != nullptr && go->ActiveSelf() != isActive) go->SetActive(isActive);
}

void ExpandMethod::SetLayer(Engine::GameObject* obj, int layer) {
    if (obj == nullptr) return;
    obj->SetLayer(layer);
    for (const auto& child : obj->Children()) SetLayer(child.get(), layer);
}

}  // namespace Pellimorne::Framework

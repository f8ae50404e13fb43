/*
 * Supplies small value types for points, rotations, colours and rectangles, with scalar helpers in
 * Mathf. The operators return new values and leave their operands unchanged, so expressions can be
 * chained freely. Vector2 and Vector3 convert into each other implicitly: going up sets z to 0,
 * going down drops it. Equality on the types is exact, component by component; results of float
 * arithmetic that may differ by rounding need Mathf::Approximately on the components instead.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: dividing by 0 gives infinities or NaN, as float division does.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // Multiplies component by component: (1, 2, 3) scaled by (2, 2, 0) gives (2, 4, 0).
    constexpr Vector3 Scale(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vector3&) const = default;
    // Implicit, so the left operand decides the type of mixed arithmetic: Vector2 + Vector3 gives
    // a Vector2 and loses z, while Vector3 + Vector2 keeps it.
    constexpr operator Vector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// Rotation as a quaternion; the game only rotates about z, so Euler helpers take degrees about z.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    Vector3 EulerAngles() const;
    Quaternion operator*(const Quaternion& o) const;
    // Most objects are not rotated, and the hierarchy's transforms come here at every level.
    Vector3 operator*(const Vector3& v) const {
        // Only the exact identity takes the short way and returns v unchanged. A rotation merely
        // close to it, or the same rotation written with w = -1, goes through Rotate.
        return x == 0 && y == 0 && z == 0 && w == 1 ? v : Rotate(v);
    }
    // Negating the vector part inverts a quaternion of length 1 only; nothing here normalizes it
    // first.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

private:
    Vector3 Rotate(const Vector3& v) const;
};

struct Color {
    // A Color left unset is opaque white, not transparent; Clear() gives the transparent one.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBBAA.
    static constexpr Color FromRGBA32(uint32_t rgba) {
        // Each byte is shifted down, masked and divided by 255, so 0xFF8000FF becomes r = 1, g =
        // 128/255 (about 0.502), b = 0, a = 1.
        return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
                ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // The low edges belong to the rectangle and the high edges do not, so a point on the
        // border of two adjoining rectangles falls in one of them. With x = 0 and width = 10, 0 is
        // inside and 10 is outside; a zero or negative size contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

namespace Mathf {
constexpr float Clamp(float v, float lo, float hi) {
    // Needs lo <= hi. A NaN fails both comparisons and comes back as NaN.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    // A t outside 0..1 stops at an end: Lerp(10, 20, 1.5) is 20, where LerpUnclamped gives 25.
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Float equality up to rounding: within a millionth of the larger magnitude, and never closer
// than eight float epsilons, so values near zero compare sensibly too.
constexpr float Approximately(float a, float b) {
    const float d = a > b ? a - b : b - a;
    const float ma = a < 0 ? -a : a;
    const float mb = b < 0 ? -b : b;
    const float scale = 1e-6f * (ma > mb ? ma : mb);
    const float floor = 8 * 1.1920929e-7f;
    return d < (scale > floor ? scale : floor);
}
constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
constexpr float Rad2Deg = 180.0f / 3.14159265358979f;
}  // namespace Mathf

}  // namespace Engine

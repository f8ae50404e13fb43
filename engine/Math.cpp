/*
 * Converts between Euler angles in degrees and quaternions, combines rotations and applies them to
 * vectors, with the formulas written out per component and unit quaternions assumed.
 */
#include "engine/Math.h"

namespace Engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Z, then X, then Y, as the usual engine convention.
    float cx = std::cos(xDeg * Mathf::Deg2Rad / 2), sx = std::sin(xDeg * Mathf::Deg2Rad / 2);
    float cy = std::cos(yDeg * Mathf::Deg2Rad / 2), sy = std::sin(yDeg * Mathf::Deg2Rad / 2);
    float cz = std::cos(zDeg * Mathf::Deg2Rad / 2), sz = std::sin(zDeg * Mathf::Deg2Rad / 2);
    Quaternion q;
    // The product Y * X * Z multiplied out. For (0, 0, 90) it leaves w = z = 0.707 and x = y = 0.
    q.w = cy * cx * cz + sy * sx * sz;
    q.x = cy * sx * cz + sy * cx * sz;
    q.y = sy * cx * cz - cy * sx * sz;
    q.z = cy * cx * sz - sy * sx * cz;
    return q;
}

Vector3 Quaternion::EulerAngles() const {
    // Brings negative angles into the positive turn: -90 becomes 270.
    auto norm = [](float deg) {
        float d = std::fmod(deg, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    float sinx = 2 * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN, so it is pinned to 90
    // degrees with the sign kept.
    float ex = std::fabs(sinx) >= 1 ? std::copysign(90.0f, sinx) : std::asin(sinx) * Mathf::Rad2Deg;
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * Mathf::Rad2Deg;
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * Mathf::Rad2Deg;
    return {norm(ex), norm(ey), norm(ez)};
}

// Order matters: a * b rotates by b first, then by a.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// For 90 degrees about z, (1, 0, 0) has k = 0 and uv = 0, leaving 2 * w * cy = 1 in y: (0, 1, 0).
Vector3 Quaternion::Rotate(const Vector3& v) const {
    // q v q* expanded: (w^2 - u.u) v + 2 (u.v) u + 2 w (u x v), with u = (x, y, z).
    const float uu = x * x + y * y + z * z, uv = x * v.x + y * v.y + z * v.z, k = w * w - uu;
    const float cx = y * v.z - z * v.y, cy = z * v.x - x * v.z, cz = x * v.y - y * v.x;
    return {k * v.x + 2 * uv * x + 2 * w * cx, k * v.y + 2 * uv * y + 2 * w * cy,
            k * v.z + 2 * uv * z + 2 * w * cz};
}

}  // namespace Engine

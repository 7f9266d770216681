/*
 * Does the quaternion arithmetic that turns nodes: building a rotation, composing two, applying
 * one to a vector and reading back the turn about z.
 */
#include "engine/Math.h"

#include <numbers>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // A zero axis has no direction, and going on would divide by zero.
    if (len == 0) return Identity();
    // Half the angle in radians: 90 degrees gives pi/4, so a turn about z has z and w both near
    // 0.707.
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0) return Identity();
    return {x / len, y / len, z / len, w / len};
}

float Quaternion::ZDegrees() const {
    const float sinz = 2.0f * (w * z + x * y);
    const float cosz = 1.0f - 2.0f * (y * y + z * z);
    // The result lies within -180 to 180, so a turn of 270 degrees reads as -90.
    return std::atan2(sinz, cosz) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace engine

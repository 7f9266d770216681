/*
 * Holds small types that are passed by value and compared exactly, so two results that differ only
 * by rounding are unequal. A Vector2 turns into a Vector3 with z at zero without a cast, and xy()
 * drops z again, which lets flat positions pass through the 3D arithmetic. The default values
 * matter to callers: vectors start at zero, a quaternion as no rotation and a colour as opaque
 * white.
 */
#pragma once
// Small value types of the world and the interface: vectors, rotations, colours, rectangles.
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr bool operator==(Vector2, Vector2) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector2 xy() const { return {x, y}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    // Multiplies component by component, as scales combine; it is neither a dot nor a cross
    // product.
    friend constexpr Vector3 operator*(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr bool operator==(Vector3, Vector3) = default;
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

// Unit quaternion; the identity is no rotation.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static constexpr Quaternion Identity() { return {}; }
    // The product applies b first and then a, so a parent's rotation goes on the left.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    // Needs a unit quaternion: the formula does not divide by the length, so any other length
    // distorts the vector.
    Vector3 Rotate(Vector3 v) const;
    Quaternion Normalized() const;
    // Rotation about the z axis in degrees, the one angle a 2D game turns by.
    float ZDegrees() const;
    // A quaternion and its negation turn things the same way but compare unequal.
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Color, Color) = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// x, y is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// t is not clamped: Lerp(10, 20, 1.5) gives 25.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace engine

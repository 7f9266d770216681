#pragma once
// A drawing primitive described by its signed distance: negative inside, positive outside, in
// pixels. Coverage comes from the distance, so every edge is anti-aliased the same way.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace assets {

// Pixel coordinates of a canvas: x to the right, y down, pixel (i, j) centred on (i + 0.5, j + 0.5).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;
};

struct Bounds {
    float minX = 0.f;
    float minY = 0.f;
    float maxX = 0.f;
    float maxY = 0.f;
};

class Shape {
  public:
    static constexpr std::size_t kMaxCorners = 12;

    static Shape Disc(Vec2 centre, float radius);
    // An outline circle: the band of this thickness centred on the radius.
    static Shape Ring(Vec2 centre, float radius, float thickness);
    // A rectangle with rounded corners, turned by degrees (clockwise on screen).
    static Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0.f, float degrees = 0.f);
    // A thick line with round ends.
    static Shape Capsule(Vec2 from, Vec2 to, float radius);
    // Any simple polygon, convex or not, grown by the rounding radius.
    static Shape Polygon(std::span<const Vec2> corners, float rounding = 0.f);
    static Shape Polygon(std::initializer_list<Vec2> corners, float rounding = 0.f);
    // A part of a ring with round ends, from one angle to the other going clockwise on screen;
    // angles in degrees from the +x axis.
    static Shape Arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees);

    float Distance(Vec2 p) const;
    // A box that holds every point with a distance below zero.
    Bounds Extent() const;

  private:
    enum class Kind { Disc, Ring, Box, Capsule, Polygon, Arc };

    float PolygonDistance(Vec2 p) const;
    float ArcDistance(Vec2 p) const;

    Kind kind_ = Kind::Disc;
    Vec2 a_;             // centre, or the start of a capsule
    Vec2 b_;             // half size of a box, the end of a capsule or the start of an arc
    float radius_ = 0.f; // radius, corner radius or rounding
    float width_ = 0.f;  // half thickness of rings and arcs
    float cos_ = 1.f;
    float sin_ = 0.f;
    float spanDegrees_ = 0.f;
    std::array<Vec2, kMaxCorners> corners_{}; // of a polygon; the first is the end of an arc
    std::size_t cornerCount_ = 0;
};

} // namespace assets

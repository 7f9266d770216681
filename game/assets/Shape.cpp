/*
 * Builds shapes through named factories and answers two questions about them: how far a point is
 * from the edge, and which box encloses the shape. Each factory fills only the fields its kind
 * uses, and Distance and Extent switch on that kind to read the same fields back, so a new kind
 * needs a case in both. Canvas scans only the extent and turns distances into coverage, so an
 * extent that is too small would crop the shape.
 */
#include "game/assets/Shape.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace assets {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
Vec2 Minus(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = Minus(p, a);
    const Vec2 ba = Minus(b, a);
    const float lengthSquared = Dot(ba, ba);
    // The projection of p onto the line is clamped to the segment, so beyond an end the distance
    // is to that end point. A zero-length segment takes h = 0, which makes a capsule with equal
    // ends a disc.
    const float h = lengthSquared > 0.f ? std::min(std::max(Dot(pa, ba) / lengthSquared, 0.f), 1.f) : 0.f;
    return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    const float r = degrees * kRadiansPerDegree;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

} // namespace

Shape Shape::Disc(Vec2 centre, float radius) {
    Shape s;
    s.kind_ = Kind::Disc;
    s.a_ = centre;
    s.radius_ = radius;
    return s;
}

Shape Shape::Ring(Vec2 centre, float radius, float thickness) {
    Shape s;
    s.kind_ = Kind::Ring;
    s.a_ = centre;
    s.radius_ = radius;
    s.width_ = thickness * 0.5f;
    return s;
}

Shape Shape::Box(Vec2 centre, Vec2 halfSize, float cornerRadius, float degrees) {
    Shape s;
    s.kind_ = Kind::Box;
    s.a_ = centre;
    s.b_ = halfSize;
    // Capped at the shorter half side: a half size of 10 by 4 with radius 6 gets radius 4, hence
    // fully round short ends.
    s.radius_ = std::min({cornerRadius, halfSize.x, halfSize.y});
    s.cos_ = std::cos(degrees * kRadiansPerDegree);
    s.sin_ = std::sin(degrees * kRadiansPerDegree);
    return s;
}

Shape Shape::Capsule(Vec2 from, Vec2 to, float radius) {
    Shape s;
    s.kind_ = Kind::Capsule;
    s.a_ = from;
    s.b_ = to;
    s.radius_ = radius;
    return s;
}

Shape Shape::Polygon(std::initializer_list<Vec2> corners, float rounding) {
    return Polygon(std::span<const Vec2>(corners.begin(), corners.size()), rounding);
}

Shape Shape::Polygon(std::span<const Vec2> corners, float rounding) {
    assert(corners.size() >= 3 && corners.size() <= kMaxCorners);
    Shape s;
    s.kind_ = Kind::Polygon;
    s.radius_ = rounding;
    // The assert is gone under NDEBUG; this clamp then still keeps the copy inside the array,
    // dropping surplus corners.
    s.cornerCount_ = std::min(corners.size(), kMaxCorners);
    std::copy_n(corners.begin(), s.cornerCount_, s.corners_.begin());
    return s;
}

Shape Shape::Arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees) {
    Shape s;
    s.kind_ = Kind::Arc;
    s.a_ = centre;
    s.radius_ = radius;
    s.width_ = thickness * 0.5f;
    // Angles are not wrapped: 350 to 370 spans 20 degrees across the +x axis, while 350 to 10
    // clamps to zero.
    s.spanDegrees_ = std::clamp(toDegrees - fromDegrees, 0.f, 360.f);
    s.b_ = OnCircle(centre, radius, fromDegrees);
    s.corners_[0] = OnCircle(centre, radius, toDegrees);
    return s;
}

float Shape::Distance(Vec2 p) const {
    switch (kind_) {
    case Kind::Disc:
        return Length(Minus(p, a_)) - radius_;
    case Kind::Ring:
        return std::abs(Length(Minus(p, a_)) - radius_) - width_;
    case Kind::Box: {
        const Vec2 d = Minus(p, a_);
        // Into the box's own frame, where it is axis aligned.
        const Vec2 local{d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_};
        // Folds all four corners into one and measures from the box shrunk by the radius. With
        // half size (10, 4) and radius 2, local (11, 6) gives q = (3, 4), so 5 - 2 = 3 outside;
        // the centre gives q = (-8, -2), so -2 - 2 = -4.
        const Vec2 q{std::abs(local.x) - b_.x + radius_, std::abs(local.y) - b_.y + radius_};
        const float outside = Length({std::max(q.x, 0.f), std::max(q.y, 0.f)});
        return outside + std::min(std::max(q.x, q.y), 0.f) - radius_;
    }
    case Kind::Capsule:
        return SegmentDistance(p, a_, b_) - radius_;
    case Kind::Polygon:
        return PolygonDistance(p) - radius_;
    case Kind::Arc:
        return ArcDistance(p);
    }
    return 1e9f;
}

// The nearest edge gives the distance; the even-odd crossing count along a ray gives the sign.
float Shape::PolygonDistance(Vec2 p) const {
    float nearest = 1e30f;
    bool inside = false;
    // Starting j at the last corner includes the closing edge.
    for (std::size_t i = 0, j = cornerCount_ - 1; i < cornerCount_; j = i++) {
        const Vec2 vi = corners_[i];
        const Vec2 vj = corners_[j];
        nearest = std::min(nearest, SegmentDistance(p, vi, vj));
        // One strict comparison per end counts a corner on the ray once, and it rejects horizontal
        // edges before the division by their zero height.
        const bool crosses = (vi.y > p.y) != (vj.y > p.y);
        if (crosses && p.x < (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// Whether p lies within the arc's angles follows from which side of the two end rays it is on,
// which spares an arctangent per pixel.
float Shape::ArcDistance(Vec2 p) const {
    const Vec2 d = Minus(p, a_);
    const Vec2 start = Minus(b_, a_);
    const Vec2 end = Minus(corners_[0], a_);
    // Cross products; with y down, a positive one means clockwise. For 0 to 270 degrees, a point
    // at 200 fails afterStart but passes beforeEnd, so spans above 180 need either test, not both.
    const bool afterStart = start.x * d.y - start.y * d.x >= 0.f;
    const bool beforeEnd = d.x * end.y - d.y * end.x >= 0.f;
    const bool within =
        spanDegrees_ >= 360.f || (spanDegrees_ <= 180.f ? afterStart && beforeEnd : afterStart || beforeEnd);
    if (within) return std::abs(Length(d) - radius_) - width_;
    // Beyond the ends the nearest point of the centre line is one of the two end points.
    return std::min(Length(Minus(p, b_)), Length(Minus(p, corners_[0]))) - width_;
}

Bounds Shape::Extent() const {
    switch (kind_) {
    case Kind::Disc:
    case Kind::Ring:
    case Kind::Arc: {
        // A disc leaves width_ at zero; an arc takes the box of its whole ring, larger than needed
        // but never too small.
        const float r = radius_ + width_;
        return {a_.x - r, a_.y - r, a_.x + r, a_.y + r};
    }
    case Kind::Box: {
        // Half extents of the turned rectangle: 10 by 4 at 90 degrees becomes 4 by 10. Corner
        // rounding only removes area, so it is ignored.
        const float rx = std::abs(b_.x * cos_) + std::abs(b_.y * sin_);
        const float ry = std::abs(b_.x * sin_) + std::abs(b_.y * cos_);
        return {a_.x - rx, a_.y - ry, a_.x + rx, a_.y + ry};
    }
    case Kind::Capsule:
        return {std::min(a_.x, b_.x) - radius_, std::min(a_.y, b_.y) - radius_,
                std::max(a_.x, b_.x) + radius_, std::max(a_.y, b_.y) + radius_};
    case Kind::Polygon: {
        Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
        for (std::size_t i = 0; i < cornerCount_; ++i) {
            b = {std::min(b.minX, corners_[i].x), std::min(b.minY, corners_[i].y),
                 std::max(b.maxX, corners_[i].x), std::max(b.maxY, corners_[i].y)};
        }
        return {b.minX - radius_, b.minY - radius_, b.maxX + radius_, b.maxY + radius_};
    }
    }
    return {};
}

} // namespace assets

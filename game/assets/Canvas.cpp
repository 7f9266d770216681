#include "game/assets/Canvas.h"

#include <cmath>

namespace assets {

Canvas::Canvas(int width, int height, float backgroundShade)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), background_(backgroundShade),
      alpha_(static_cast<std::size_t>(width_) * height_, 0.f),
      shade_(static_cast<std::size_t>(width_) * height_, 0.f) {}

// Only the pixels of the shape's extent, plus the one-pixel edge ramp, can change. Distances are
// true distances, so one look at a tile's centre tells whether the whole tile is clear of the
// edge: then it is skipped, or covered without looking at each pixel.
template <class Blend> void Canvas::Visit(const Shape& shape, const Blend& blend) {
    constexpr int kTile = 8;
    const Bounds b = shape.Extent();
    // Clamped while still float: a far-off shape must not overflow the conversion to int.
    const auto column = [&](float x) { return static_cast<int>(std::clamp(x, 0.f, float(width_))); };
    const auto row = [&](float y) { return static_cast<int>(std::clamp(y, 0.f, float(height_))); };
    const int x0 = column(std::floor(b.minX - 1.f));
    const int y0 = row(std::floor(b.minY - 1.f));
    const int x1 = column(std::ceil(b.maxX + 1.f));
    const int y1 = row(std::ceil(b.maxY + 1.f));
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            const int ex = std::min(tx + kTile, x1);
            const int ey = std::min(ty + kTile, y1);
            const float halfDiagonal = 0.5f * std::sqrt(float((ex - tx) * (ex - tx) + (ey - ty) * (ey - ty)));
            const float d = shape.Distance({0.5f * (tx + ex), 0.5f * (ty + ey)});
            if (d - halfDiagonal >= 0.5f) continue;
            const bool inside = d + halfDiagonal <= -0.5f;
            for (int y = ty; y < ey; ++y) {
                for (int x = tx; x < ex; ++x) {
                    const float cover = inside ? 1.f : Coverage(shape.Distance({x + 0.5f, y + 0.5f}));
                    if (cover > 0.f) blend(Index(x, y), cover);
                }
            }
        }
    }
}

void Canvas::Paint(const Shape& shape, float shade) {
    Visit(shape, [&](std::size_t i, float cover) {
        alpha_[i] = cover + alpha_[i] * (1.f - cover);
        shade_[i] = shade * cover + shade_[i] * (1.f - cover);
    });
}

void Canvas::Cut(const Shape& shape) {
    Visit(shape, [&](std::size_t i, float cover) {
        alpha_[i] *= 1.f - cover;
        shade_[i] *= 1.f - cover;
    });
}

engine::Image Canvas::ToImage() const {
    engine::Image image{.width = width_, .height = height_, .rgba = {}};
    image.rgba.resize(alpha_.size() * 4);
    // Plain pointers: a store through a byte pointer could alias anything, and the compiler would
    // otherwise reload the vectors' storage after every byte.
    const float* alpha = alpha_.data();
    const float* shade = shade_.data();
    std::uint8_t* out = image.rgba.data();
    const std::size_t count = alpha_.size();
    const auto byte = [](float v) { return static_cast<std::uint8_t>(Unit(v) * 255.f + 0.5f); };
    // Below this a pixel rounds to fully transparent and takes the background shade.
    constexpr float kClear = 0.5f / 255.f;
    for (std::size_t i = 0; i < count; ++i, out += 4) {
        const float a = alpha[i];
        const std::uint8_t grey = byte(a < kClear ? background_ : shade[i] / std::max(a, kClear));
        out[0] = grey;
        out[1] = grey;
        out[2] = grey;
        out[3] = byte(a);
    }
    return image;
}

} // namespace assets

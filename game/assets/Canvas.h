#pragma once
// A greyscale picture with coverage, painted shape by shape. Shade is kept premultiplied so
// painting one shape over another blends the way the finished image will.
#include "game/assets/Shape.h"
#include "engine/Media.h"

#include <algorithm>
#include <vector>

namespace assets {

// What a per-pixel shader returns: grey level and opacity, both 0..1.
struct Texel {
    float shade = 1.f;
    float alpha = 0.f;
};

class Canvas {
  public:
    // Pixels no shape covers keep the background shade, so filtering at the edge of a shape
    // does not bleed a foreign colour into it.
    Canvas(int width, int height, float backgroundShade = 1.f);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Centre() const { return {width_ * 0.5f, height_ * 0.5f}; }

    // Lays the shape over what is there.
    void Paint(const Shape& shape, float shade = 1.f);
    // Makes the shape's area transparent again.
    void Cut(const Shape& shape);

    // Sets every pixel from a function of the pixel centre.
    template <class Shader> void ShadeAll(const Shader& shader) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Texel t = shader(Vec2{x + 0.5f, y + 0.5f});
                const std::size_t i = Index(x, y);
                alpha_[i] = Unit(t.alpha);
                shade_[i] = Unit(t.shade) * alpha_[i];
            }
        }
    }

    engine::Image ToImage() const;

    // Coverage of a pixel by a shape at this signed distance: a one-pixel ramp across the edge.
    static float Coverage(float distance) { return Unit(0.5f - distance); }
    // Clamps to 0..1 in the form the compiler turns into min and max instructions, not branches.
    static float Unit(float v) { return std::min(std::max(v, 0.f), 1.f); }

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    template <class Blend> void Visit(const Shape& shape, const Blend& blend);

    int width_;
    int height_;
    float background_;
    std::vector<float> alpha_;
    std::vector<float> shade_; // premultiplied by alpha
};

} // namespace assets

#include "game/assets/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/assets/ArtLibrary.h"

namespace assets {
namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// The picture's pixel at (u, v), 0..1 across it, filtered between its four nearest pixels.
Rgba Sample(const engine::Image& image, float u, float v) {
    const float x = std::clamp(u * image.width - 0.5f, 0.f, image.width - 1.f);
    const float y = std::clamp(v * image.height - 0.5f, 0.f, image.height - 1.f);
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    const float fx = x - x0, fy = y - y0;
    Rgba out;
    const auto add = [&](int px, int py, float weight) {
        const std::uint8_t* p = &image.rgba[(std::size_t(py) * image.width + px) * 4];
        out.r += p[0] / 255.f * weight;
        out.g += p[1] / 255.f * weight;
        out.b += p[2] / 255.f * weight;
        out.a += p[3] / 255.f * weight;
    };
    add(x0, y0, (1 - fx) * (1 - fy));
    add(x1, y0, fx * (1 - fy));
    add(x0, y1, (1 - fx) * fy);
    add(x1, y1, fx * fy);
    return out;
}

class Picture {
  public:
    Picture(int size, engine::Color fill)
        : size_(size), pixels_(std::size_t(size) * size, {fill.r, fill.g, fill.b, 1}) {}

    // Light adds to what is there, as the game's glows do.
    void AddLight(const engine::Image& art, float x, float y, float side, engine::Color colour) {
        Visit(x, y, side, [&](Rgba& p, float u, float v) {
            const Rgba s = Sample(art, u, v);
            p.r += colour.r * colour.a * s.r * s.a;
            p.g += colour.g * colour.a * s.g * s.a;
            p.b += colour.b * colour.a * s.b * s.a;
        });
    }
    // A tinted picture laid over what is there.
    void Lay(const engine::Image& art, float x, float y, float side, engine::Color colour) {
        Visit(x, y, side, [&](Rgba& p, float u, float v) {
            const Rgba s = Sample(art, u, v);
            p.r = p.r * (1 - s.a) + colour.r * s.r * s.a;
            p.g = p.g * (1 - s.a) + colour.g * s.g * s.a;
            p.b = p.b * (1 - s.a) + colour.b * s.b * s.a;
        });
    }

    engine::Image ToImage() const {
        engine::Image image{.width = size_, .height = size_, .rgba = {}};
        image.rgba.reserve(pixels_.size() * 4);
        const auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        for (const Rgba& p : pixels_)
            image.rgba.insert(image.rgba.end(), {byte(p.r), byte(p.g), byte(p.b), 255});
        return image;
    }

  private:
    // Every pixel of the square `side` across with its top left at (x, y), with where it falls in it.
    template <class Blend> void Visit(float x, float y, float side, const Blend& blend) {
        const int x0 = std::max(0, int(std::floor(x))), x1 = std::min(size_, int(std::ceil(x + side)));
        const int y0 = std::max(0, int(std::floor(y))), y1 = std::min(size_, int(std::ceil(y + side)));
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px)
                blend(pixels_[std::size_t(py) * size_ + px], (px + 0.5f - x) / side, (py + 0.5f - y) / side);
    }

    int size_;
    std::vector<Rgba> pixels_;
};

} // namespace

engine::Image AppIcon::Make(int size, engine::Color lamp, engine::Color night) {
    const engine::Image glow = ArtLibrary::Make(Art::Glow);
    const engine::Image block = ArtLibrary::Make(Art::Block);
    Picture icon(size, night);
    // A 2 x 2 piece whose corners reach 40 % of the side from the centre (inside the round cut).
    const float cell = size * 0.28f;
    const float left = size * 0.5f - cell;
    icon.AddLight(glow, size * 0.04f, size * 0.04f, size * 0.92f, lamp.WithAlpha(0.9f));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            icon.Lay(block, left + column * cell, left + row * cell, cell, lamp);
    return icon.ToImage();
}

} // namespace assets

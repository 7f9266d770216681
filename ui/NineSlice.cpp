#include "ui/NineSlice.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace lampfall {
namespace {
constexpr float kSeamOverlap = 4; // canvas units: a pixel of a window 480 pixels high
} // namespace

void NineSlice::ModifyMesh(engine::UIMesh& mesh) {
    // An image is one quad: bottom-left, bottom-right, top-right, top-left.
    if (mesh.vertices.size() != 4) return;
    const engine::UIVertex low = mesh.vertices[0], high = mesh.vertices[2];
    const engine::Color colour = low.color;
    const auto cuts = [](float a, float b, float inset) {
        return std::array<float, 4>{a, a + inset, b - inset, b};
    };
    const float width = high.position.x - low.position.x, height = high.position.y - low.position.y;
    const float bx = std::min(border, width / 2), by = std::min(border, height / 2);
    const auto xs = cuts(low.position.x, high.position.x, bx);
    const auto ys = cuts(low.position.y, high.position.y, by);
    const auto us = cuts(low.uv.x, high.uv.x, (high.uv.x - low.uv.x) * textureBorder);
    const auto vs = cuts(low.uv.y, high.uv.y, (high.uv.y - low.uv.y) * textureBorder);

    // Each piece of an opaque panel reaches a little into its right and upper neighbours: the
    // software renderer rounds each piece to pixels on its own, which can leave a hairline between
    // two. A translucent panel would show that strip drawn twice as a line, so its pieces only meet.
    // (While an opaque panel fades, the strip reads a shade stronger for the moment of the fade.)
    const float overlap = colour.a >= 1 ? kSeamOverlap : 0.0f;
    const auto reach = [overlap](std::size_t i) { return i < 2 ? overlap : 0.0f; };
    mesh.Clear();
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            mesh.AddQuad({xs[column], ys[row], xs[column + 1] - xs[column] + reach(column),
                          ys[row + 1] - ys[row] + reach(row)},
                         colour,
                         {us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]});
}

} // namespace lampfall

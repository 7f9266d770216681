#include "game/ui/NineSlice.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/Hash.h"

namespace lampfall {

std::optional<std::uint64_t> NineSlice::InputsKey() const {
    return engine::Hash().Add(border).Add(textureBorder).value();
}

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

    // One grid of 4 x 4 corners that the nine pieces share: neighbours meet on the same edge, so no
    // pixel is left between them nor drawn twice, and a fading panel blends once everywhere.
    mesh.Clear();
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < 4; ++column)
            mesh.vertices.push_back({{xs[column], ys[row]}, colour, {us[column], vs[row]}});
    const auto corner = [](std::size_t column, std::size_t row) {
        return static_cast<int>(row * 4 + column);
    };
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column) {
            const int bl = corner(column, row), br = corner(column + 1, row),
                      tr = corner(column + 1, row + 1), tl = corner(column, row + 1);
            for (int i : {bl, br, tr, bl, tr, tl})
                mesh.indices.push_back(i);
        }
}

} // namespace lampfall

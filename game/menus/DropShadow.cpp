#include "game/menus/DropShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/Hash.h"

namespace lampfall {
namespace {

// Clamped to [0, 1] and rounded to the nearest step, halves to even.
int Byte(float v) {
    return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255));
}

float FromByte(int b) {
    return static_cast<float>(b) / 255;
}

} // namespace

engine::Color DropShadow::CopyColor() const {
    const int alpha = Byte(shadowColor.a) / std::max(iterations, 1);
    return {FromByte(Byte(shadowColor.r)), FromByte(Byte(shadowColor.g)), FromByte(Byte(shadowColor.b)),
            FromByte(alpha)};
}

std::optional<std::uint64_t> DropShadow::InputsKey() const {
    return engine::Hash()
        .Add(isActiveAndEnabled())
        .Add(shadowColor)
        .Add(shadowDistance)
        .Add(iterations)
        .Add(shadowSpread)
        .value();
}

// The copies keep the graphic's indexed triangles: the same triangles in the same order as a flat
// list would give, and the renderer still recognises its quads.
void DropShadow::ModifyMesh(engine::UIMesh& mesh) {
    if (!isActiveAndEnabled() || iterations <= 0) return;
    const engine::UIMesh graphic = mesh;
    const engine::Color colour = CopyColor();
    const int n = static_cast<int>(graphic.vertices.size());
    mesh.Clear();
    for (int i = 0; i <= iterations; ++i) {
        const bool original = i == iterations;
        const float f = static_cast<float>(i) / static_cast<float>(iterations);
        for (const engine::UIVertex& v : graphic.vertices)
            mesh.vertices.push_back(original ? v : ShadowVertex(v, f, colour));
        for (int index : graphic.indices)
            mesh.indices.push_back(index + i * n);
    }
}

engine::UIVertex DropShadow::ShadowVertex(const engine::UIVertex& v, float f, engine::Color colour) const {
    engine::UIVertex s = v;
    s.position.x = v.position.x * (1 + shadowSpread.x * 0.01f * f) + shadowDistance.x * f;
    s.position.y = v.position.y * (1 + shadowSpread.y * 0.01f * f) + shadowDistance.y * f;
    s.color = colour;
    return s;
}

} // namespace lampfall

#pragma once
#include "engine/Math.h"
#include "engine/UIMesh.h"

namespace lampfall {

// A soft, spread shadow under an interface graphic: faint copies of its triangles, each a step
// further along `shadowDistance` and grown a step further by `shadowSpread`, with the graphic on top.
class DropShadow : public engine::ComponentOf<DropShadow, engine::UIMeshEffect> {
public:
    engine::Color shadowColor{0, 0, 0, 0.5f};
    engine::Vector2 shadowDistance{1, -1}; // in the graphic's own units
    bool m_UseGraphicAlpha = true;         // kept for the scene; the shadow does not depend on it
    int iterations = 5;
    engine::Vector2 shadowSpread{1, 1}; // percent, per axis, about the graphic's pivot

    // A new value changes InputsKey, so it shows from the next frame.
    engine::Color effectColor() const { return shadowColor; }
    void effectColor(engine::Color value) { shadowColor = value; }
    engine::Vector2 EffectDistance() const { return shadowDistance; }
    void EffectDistance(engine::Vector2 value) { shadowDistance = value; }
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool value) { m_UseGraphicAlpha = value; }
    int Iterations() const { return iterations; }
    void Iterations(int value) { iterations = value; }
    engine::Vector2 ShadowSpread() const { return shadowSpread; }
    void ShadowSpread(engine::Vector2 value) { shadowSpread = value; }

    void ModifyMesh(engine::UIMesh& mesh) override;
    std::optional<std::uint64_t> InputsKey() const override;

    // The colour every copy carries: the shadow colour in 8-bit steps, its alpha shared out over the
    // copies. Only meaningful for one copy or more.
    engine::Color CopyColor() const;

private:
    engine::UIVertex ShadowVertex(const engine::UIVertex& v, float f, engine::Color colour) const;
};

} // namespace lampfall

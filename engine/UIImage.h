#pragma once
#include "engine/Media.h"
#include "engine/UIGraphic.h"

namespace engine {

// A picture filling its rectangle, tinted by its colour; without a texture a plain rectangle.
class UIImage : public ComponentOf<UIImage, UIGraphic> {
public:
    TextureId texture = kNoTexture;
    bool preserveAspect = false;

    void PopulateMesh(UIMesh& mesh) const override;
};

} // namespace engine

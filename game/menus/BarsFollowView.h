#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace lampfall {

// On a camera kept at its shape by AspectUtility: the bars beside its view take the view's own
// colour every frame, so a view whose colour changes (the intro's, fading towards the menu's)
// never shows as a lighter rectangle between darker bars.
class BarsFollowView : public engine::ComponentOf<BarsFollowView> {
  public:
    engine::Ref<engine::Camera> view;

    void Update() override;
};

} // namespace lampfall

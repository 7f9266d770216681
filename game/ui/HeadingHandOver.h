#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace lampfall {

// On a pop-up whose heading drops into the place of a heading already on screen (the game-over
// pop-up's over the lock panel's): the one on screen steps aside while the pop-up shows, so the
// words never show twice, even for the frames of the drop.
class HeadingHandOver : public engine::ComponentOf<HeadingHandOver> {
  public:
    engine::Ref<engine::GameObject> replaced;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lampfall

#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIText.h"

namespace lampfall {

// The level of the game, kept for the whole run and shown on the HUD.
class Levels : public engine::ComponentOf<Levels> {
  public:
    static int lvl;
    engine::Ref<engine::UIText> lvlText;

    void Start() override { lvl = 1; }
    void Update() override;
};

} // namespace lampfall

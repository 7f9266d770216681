#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIText.h"

namespace lampfall {

// The rows cleared in the game, kept for the whole run and shown on the HUD.
class Lines : public engine::ComponentOf<Lines> {
  public:
    static int lines;
    engine::Ref<engine::UIText> lineText;

    void Start() override { lines = 0; }
    void Update() override;
};

} // namespace lampfall

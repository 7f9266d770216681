#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UIText.h"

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

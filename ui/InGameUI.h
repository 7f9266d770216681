#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UIText.h"

namespace lampfall {

// The heads-up display of a game in progress. The score labels work now; the earned-lamps notice,
// the combo flash and the coin notice arrive with the HUD work, and until then their calls show
// nothing.
class InGameUI : public engine::ComponentOf<InGameUI> {
  public:
    engine::Ref<engine::UIText> score;
    engine::Ref<engine::UIText> highScore;

    void UpdateScoreUI();
    void EarnLightAnimation(int count);
    void ComboAnimation();
};

} // namespace lampfall

#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"

namespace lampfall {

// The heads-up display of a game in progress: the score labels, the lamp counter and three short
// notices (the lamps earned by a clear, the combo flash, the coin notice). The notices run on real
// time, so they play out while the game is paused.
class InGameUI : public engine::ComponentOf<InGameUI> {
  public:
    static constexpr float kLampNoticeDrop = 140; // the earned-lamps notice falls this far into place
    static constexpr float kCoinNoticeDrop = 20;
    static constexpr float kCoinTextBounce = 8;

    engine::Ref<engine::UIText> score;
    engine::Ref<engine::UIText> highScore;
    engine::Ref<engine::GameObject> gameOverPopUp;
    engine::Ref<engine::UIRect> CoinBlock; // with a fade mask
    engine::Ref<engine::UIRect> CoinBlockText;
    engine::Ref<engine::UIRect> LightBulbText;          // the lamp counter, a text label
    engine::Ref<engine::UIText> LightBulbTextAnimation; // "+n", inactive when idle
    engine::Ref<engine::UIImage> ComboImage;

    void UpdateScoreUI();
    void EarnLightAnimation(int count);
    // Four rows or more at once: the image flashes to alpha 0.3 and fades to clear.
    void ComboAnimation();
    void EarnCoinAnimation();

    // The earned-lamps notice: "+count" drops into place over the lamp counter and fades in and out;
    // then the counter shows the stored lamps, which the scoring has already raised.
    engine::Sequence EarnLight(int count);
    // The coin notice rises in, its text bounces once, and it sinks out again.
    engine::Sequence EarnCoin();

  private:
    int combosFlashed_ = 0; // the flash that hides the image when its fade ends is the last one
};

} // namespace lampfall

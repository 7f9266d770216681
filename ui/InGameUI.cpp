/*
 * Copies the current and best scores from the score manager into whichever labels are set; without
 * a manager the labels keep their old text.
 */
#include "ui/InGameUI.h"

#include <string>

#include "core/Managers.h"
#include "core/ScoreManager.h"

namespace lampfall {

void InGameUI::UpdateScoreUI() {
    const ScoreManager* scores = Managers::Score();
    if (!scores) return;
    if (score) score->text = std::to_string(scores->currentScore);
    if (highScore) highScore->text = std::to_string(scores->highScore);
}

void InGameUI::EarnLightAnimation(int count) {
    (void)count;
}

void InGameUI::ComboAnimation() {}

} // namespace lampfall

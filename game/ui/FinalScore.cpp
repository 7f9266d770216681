/*
 * Copies the current and high scores into two labels on enabling; later score changes don't reach
 * them until the next showing.
 */
#include "game/ui/FinalScore.h"

#include <string>

#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"

namespace lampfall {

void FinalScore::OnEnable() {
    const ScoreManager& scores = *Managers::Score();
    score->text = std::to_string(scores.currentScore);
    best->text = std::to_string(scores.highScore);
}

} // namespace lampfall

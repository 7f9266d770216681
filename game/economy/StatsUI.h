#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIText.h"

namespace lampfall {

// The statistics pop-up. Each time it opens it folds the game in progress into the stored
// statistics (the game over does the same at the end) and shows them.
class StatsUI : public engine::ComponentOf<StatsUI> {
  public:
    engine::Ref<engine::UIText> highScore;
    engine::Ref<engine::UIText> totalScore;
    engine::Ref<engine::UIText> timeSpent;
    engine::Ref<engine::UIText> numberOfGames;
    engine::Ref<engine::UIText> maxLine;
    engine::Ref<engine::UIText> maxLevel;

    void OnEnable() override;

    // The clear button: zeroes the stored statistics; closing the pause pop-up then reloads the game.
    void ClearStats();
    void RefreshText();

  private:
    // The elapsed time is added at every opening, not remembered: two openings in one game add it
    // twice, and the game over adds it once more. Once the statistics are cleared nothing is added.
    void BringUpToDate();
};

} // namespace lampfall

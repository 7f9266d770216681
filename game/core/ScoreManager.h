#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UIText.h"

namespace lampfall {

// The score of the game and the best score: cleared rows become points, lamps and lines, and a
// growing threshold of points raises the level, and with it the speed.
class ScoreManager : public engine::ComponentOf<ScoreManager> {
  public:
    static constexpr int kFirstLevelScore = 1200;
    static constexpr int kFirstLevelStep = 2400;
    static constexpr int kLevelStepGrowth = 1200;

    int currentScore = 0;
    int highScore = 0;
    static bool isFast; // no rule reads it
    static bool reset;  // asks the spawner to restore the normal speed on its next frame
    int lvlScore = kFirstLevelScore;
    int PlusLvlScore = kFirstLevelStep;
    engine::Ref<engine::UIText> LvlTxt; // the level label, flashed white at a level-up
    engine::Color startLvlColor;

    void Awake() override;
    void OnDisable() override { currentScore = 0; }

    // A clear of `lines` rows worth `scoreIncreaseAmount` points.
    void OnScore(int scoreIncreaseAmount, int lines);
    // A new best is stored at once, during the game.
    void CheckHighScore();
    engine::Sequence LevelUp();
    void ResetScore();
    void ResetGame();

  private:
    static void ShowScores();
};

} // namespace lampfall

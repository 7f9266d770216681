/*
 * Turns cleared rows into points, lamps and line counts, and keeps the best score and the level
 * threshold. OnScore is the entry: it updates the stored and running totals, refreshes the HUD and
 * starts LevelUp once the threshold is reached. LevelUp speeds up the spawner's templates, while
 * ResetGame leaves a static flag that the spawner picks up in its own Update.
 */
#include "game/core/ScoreManager.h"

#include "game/audio/AudioManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/Saturating.h"
#include "game/core/SpawnManager.h"
#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"

namespace lampfall {

using engine::Preferences;

bool ScoreManager::isFast = false;
bool ScoreManager::reset = false;

namespace {
constexpr float kLevelFlashSeconds = 3.0f;
constexpr double kLevelStepDelaySeconds = 1.0;

InGameUI* Hud() {
    UIManager* ui = Managers::UI();
    return ui ? ui->inGameUI.get() : nullptr;
}

// Reads, adds and writes back; a total at the 32-bit maximum stays there.
void AddToStored(Preferences& prefs, const PrefKey<int>& key, int amount) {
    prefs.Set(key, SaturatingAdd(Stored(prefs, key), amount));
}
} // namespace

// The label's colour is taken before any flash, because LevelUp fades back to it and the label
// itself may be mid-fade by then.
void ScoreManager::Awake() {
    if (LvlTxt) startLvlColor = LvlTxt->color;
    highScore = world().prefs().Get(prefkeys::HighScore);
    ShowScores();
}

void ScoreManager::ShowScores() {
    if (InGameUI* hud = Hud()) hud->UpdateScoreUI();
}

void ScoreManager::OnScore(int scoreIncreaseAmount, int lines) {
    Preferences& prefs = world().prefs();
    const Preferences::Batch together(prefs); // the lamps, best and total of one pass
    AddToStored(prefs, prefkeys::Lamps, lines); // one lamp per row
    if (InGameUI* hud = Hud()) hud->EarnLightAnimation(lines);
    Lines::lines = SaturatingAdd(Lines::lines, lines);
    currentScore = SaturatingAdd(currentScore, scoreIncreaseAmount);
    // Runs after the points are added and before the display, so a new best shows at once.
    CheckHighScore();
    ShowScores();
    AddToStored(prefs, prefkeys::TotalScore, scoreIncreaseAmount);
    // Reaching the threshold exactly counts: ten rows at 120 points make 1200 and raise the level.
    if (currentScore >= lvlScore) StartSequence(LevelUp());
}

void ScoreManager::CheckHighScore() {
    if (currentScore <= highScore) return;
    highScore = currentScore;
    world().prefs().Set(prefkeys::HighScore, highScore);
}

// The threshold moves before the wait, so a clear during that second is measured against the new
// one. The step grows after it: 1200 + 2400 gives 3600, the step becomes 3600, and the next
// threshold is 7200.
engine::Sequence ScoreManager::LevelUp() {
    lvlScore = SaturatingAdd(lvlScore, PlusLvlScore);
    if (engine::UIText* label = LvlTxt.get()) {
        label->color = engine::Color::White();
        engine::Ref<engine::UIText> flashed = label;
        world().tweens().To<engine::Color>(
            *label, [flashed] { return flashed->color; }, [flashed](engine::Color c) { flashed->color = c; },
            startLvlColor, kLevelFlashSeconds);
    }
    Levels::lvl = SaturatingAdd(Levels::lvl, 1);
    Managers::Spawner()->Fast();
    if (AudioManager* audio = Managers::Audio()) audio->PlayLvlUpSound();
    co_await engine::wait::Seconds(kLevelStepDelaySeconds);
    PlusLvlScore = SaturatingAdd(PlusLvlScore, kLevelStepGrowth);
}

void ScoreManager::ResetScore() {
    highScore = world().prefs().Get(prefkeys::HighScore);
    ShowScores();
}

void ScoreManager::ResetGame() {
    currentScore = 0;
    lvlScore = kFirstLevelScore;
    PlusLvlScore = kFirstLevelStep;
    ShowScores();
    Lines::lines = 0;
    Levels::lvl = 1;
    reset = true;
}

} // namespace lampfall

/*
 * Activation folds the finished game's counters into the stored preferences, adding up time and
 * games and keeping the best lines and level, then opens the pop-up.
 */
#include "game/core/GameOverState.h"

#include "game/core/GameManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/Saturating.h"
#include "game/core/ScoreManager.h"
#include "game/core/Timer.h"
#include "game/economy/PrefKeys.h"
#include "engine/World.h"
#include "engine/Preferences.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {

void GameOverState::OnActivate() {
    engine::Preferences& prefs = world().prefs();
    {
        // One commit for the whole record: a crash never counts a game's time without the game.
        const engine::Preferences::Batch together(prefs);
        prefs.Set(prefkeys::TimeSpent, Stored(prefs, prefkeys::TimeSpent) + Timer::timespend);
        // A best is written only when beaten: 12 lines against a stored 15 leave 15.
        if (Lines::lines > prefs.Get(prefkeys::MaxLines)) prefs.Set(prefkeys::MaxLines, Lines::lines);
        if (Levels::lvl > prefs.Get(prefkeys::MaxLevel)) prefs.Set(prefkeys::MaxLevel, Levels::lvl);
        Managers::Game()->isGameActive = false;
        // Written without a comparison, unlike the two bests above: the score manager's value is
        // taken as it stands.
        prefs.Set(prefkeys::HighScore, Managers::Score()->highScore);
        prefs.Set(prefkeys::NumberOfGames, SaturatingAdd(prefs.Get(prefkeys::NumberOfGames), 1));
    }
    // The batch has gone out of scope here, so the pop-up opens after the record is written.
    if (UIManager* ui = Managers::UI(); ui && ui->popUps) ui->popUps->ActivateGameOverPopUp();
}

} // namespace lampfall

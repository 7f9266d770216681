/*
 * Closes a finished game: adds its time to the stored total, raises the stored bests, counts the
 * game, then brings up the game-over pop-up.
 */
#include "core/GameOverState.h"

#include "core/GameManager.h"
#include "core/Levels.h"
#include "core/Lines.h"
#include "core/Managers.h"
#include "core/Saturating.h"
#include "core/ScoreManager.h"
#include "core/Timer.h"
#include "economy/PrefKeys.h"
#include "platform/Preferences.h"
#include "ui/PopUp.h"
#include "ui/UIManager.h"

namespace lampfall {

void GameOverState::OnActivate() {
    engine::Preferences& prefs = engine::Preferences::Current();
    {
        // One commit for the whole record: a crash never counts a game's time without the game.
        const engine::Preferences::Batch together(prefs);
        prefs.SetFloat(prefkeys::TimeSpent.name, StoredFloat(prefkeys::TimeSpent) + Timer::timespend);
        // A best is rewritten only when this game beats it; an equal result leaves the stored
        // value untouched.
        if (Lines::lines > prefs.GetInt(prefkeys::MaxLines.name))
            prefs.SetInt(prefkeys::MaxLines.name, Lines::lines);
        if (Levels::lvl > prefs.GetInt(prefkeys::MaxLevel.name))
            prefs.SetInt(prefkeys::MaxLevel.name, Levels::lvl);
        Managers::Game()->isGameActive = false;
        prefs.SetInt(prefkeys::HighScore.name, Managers::Score()->highScore);
        prefs.SetInt(prefkeys::NumberOfGames.name,
                     SaturatingAdd(prefs.GetInt(prefkeys::NumberOfGames.name), 1));
    }
    // Runs after the batch's scope has ended, so the record does not depend on a UI: without a
    // manager or pop-ups only this step is skipped.
    if (UIManager* ui = Managers::UI(); ui && ui->popUps) ui->popUps->ActivateGameOverPopUp();
}

} // namespace lampfall

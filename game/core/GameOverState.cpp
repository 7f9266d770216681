#include "game/core/GameOverState.h"

#include "game/core/GameManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/Saturating.h"
#include "game/core/ScoreManager.h"
#include "game/core/Timer.h"
#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {

void GameOverState::OnActivate() {
    engine::Preferences& prefs = engine::Preferences::Current();
    {
        // One commit for the whole record: a crash never counts a game's time without the game.
        const engine::Preferences::Batch together(prefs);
        prefs.SetFloat(prefkeys::TimeSpent.name, StoredFloat(prefkeys::TimeSpent) + Timer::timespend);
        if (Lines::lines > prefs.GetInt(prefkeys::MaxLines.name))
            prefs.SetInt(prefkeys::MaxLines.name, Lines::lines);
        if (Levels::lvl > prefs.GetInt(prefkeys::MaxLevel.name))
            prefs.SetInt(prefkeys::MaxLevel.name, Levels::lvl);
        Managers::Game()->isGameActive = false;
        prefs.SetInt(prefkeys::HighScore.name, Managers::Score()->highScore);
        prefs.SetInt(prefkeys::NumberOfGames.name,
                     SaturatingAdd(prefs.GetInt(prefkeys::NumberOfGames.name), 1));
    }
    if (UIManager* ui = Managers::UI(); ui && ui->popUps) ui->popUps->ActivateGameOverPopUp();
}

} // namespace lampfall

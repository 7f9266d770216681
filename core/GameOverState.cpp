#include "core/GameOverState.h"

#include "core/GameManager.h"
#include "core/Levels.h"
#include "core/Lines.h"
#include "core/Managers.h"
#include "core/Saturating.h"
#include "core/ScoreManager.h"
#include "core/Timer.h"
#include "platform/Preferences.h"
#include "ui/PopUp.h"
#include "ui/UIManager.h"

namespace lampfall {

void GameOverState::OnActivate() {
    engine::Preferences& prefs = engine::Preferences::Current();
    prefs.SetFloat("timeSpent", prefs.GetFloat("timeSpent") + Timer::timespend);
    if (Lines::lines > prefs.GetInt("MaxLines")) prefs.SetInt("MaxLines", Lines::lines);
    if (Levels::lvl > prefs.GetInt("MaxLevel")) prefs.SetInt("MaxLevel", Levels::lvl);
    Managers::Game()->isGameActive = false;
    prefs.SetInt("highScore", Managers::Score()->highScore);
    prefs.SetInt("numberOfGames", SaturatingAdd(prefs.GetInt("numberOfGames"), 1));
    if (UIManager* ui = Managers::UI(); ui && ui->popUps) ui->popUps->ActivateGameOverPopUp();
}

} // namespace lampfall

/*
 * Stops the clock and plays an entrance when the pop-up is enabled, and on the way out puts the
 * shared game state back to its starting values. Both exits run ResetFinishedGame before
 * ClearBoardWithClick; one then hides this pop-up, while the other marks the game inactive and
 * hides Settings. That state is spread over the managers and static fields of the timer, line,
 * level and score classes.
 */
#include "game/ui/GameOverPopUp.h"

#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/GridManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/core/Timer.h"
#include "engine/FadeMask.h"
#include "game/ui/InGameUI.h"
#include "game/ui/InterfaceTweens.h"
#include "game/ui/UIManager.h"

namespace lampfall {

using engine::Ease;
using engine::GameObject;

void GameOverPopUp::OnEnable() {
    Timer::timespend = 0;
    Timer::usingTimer = false;
    StartSequence(Entrance());
}

engine::Sequence GameOverPopUp::Entrance() {
    uitween::ImageFadeIn(*panel, 0.2f);
    GameObject& masked = panel->gameObject();
    masked.GetComponent<engine::FadeMask>()->alpha = 0;
    uitween::Mask(masked, 0, 1, 0.2f);
    GameObject& heading = gameOverText->gameObject();
    const float headingY = heading.node().localPosition.y;
    // From a resting y of 300, the heading starts at 340 and falls back to 300.
    heading.node().localPosition.y = headingY + kHeadingDrop;
    uitween::MoveY(heading, headingY, 0.2f, Ease::OutCubic);
    // Cleared before the wait, so the row stays invisible until its own fade starts.
    buttons->gameObject().GetComponent<engine::FadeMask>()->alpha = 0;

    co_await engine::wait::RealSeconds(kButtonsDelaySeconds);
    GameObject& row = buttons->gameObject();
    uitween::Mask(row, 0, 1, 0.2f);
    uitween::Rise(row, 0.8f, kButtonsRise);
}

void GameOverPopUp::BackToMainMenu() {
    ResetFinishedGame();
    ClearBoardWithClick();
    gameObject().SetActive(false);
}

void GameOverPopUp::BackToMainMenuSettings() {
    ResetFinishedGame();
    Managers::Game()->isGameActive = false;
    ClearBoardWithClick();
    Settings->SetActive(false);
}

void GameOverPopUp::ResetFinishedGame() {
    Managers::Grid()->dontTouch = false;
    timer->text = "00:00";
    Timer::timespend = 0;
    Timer::timeStamp = 0;
    Managers::Score()->currentScore = 0;
    // Called after the score is zeroed, since it copies the score into the label.
    Managers::UI()->inGameUI->UpdateScoreUI();
    Lines::lines = 0;
    Levels::lvl = 1;
    ScoreManager::reset = true;
}

void GameOverPopUp::ClearBoardWithClick() {
    Managers::Grid()->ClearBoard();
    Managers::Audio()->PlayUIClick();
}

} // namespace lampfall

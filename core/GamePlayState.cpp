/*
 * Drives play: entering hides the UI panel and notes the clock, each update lets the current piece
 * fall, and leaving adds the time spent to the player's stats.
 */
#include "core/GamePlayState.h"

#include "core/GameManager.h"
#include "core/Managers.h"
#include "core/ShapeMovementController.h"
#include "core/TetrisShape.h"
#include "economy/PlayerStats.h"
#include "menus/CameraManager.h"
#include "platform/World.h"
#include "ui/UIManager.h"

namespace lampfall {

void GamePlayState::OnActivate() {
    if (UIManager* ui = Managers::UI(); ui && ui->panel) ui->panel->SetActive(false);
    // Holds the start time until OnDeactivate subtracts it: entered at 10 s and left at 25 s adds
    // 15.
    gamePlayDuration = static_cast<float>(world().time().time);
    Managers::Cam()->ZoomIn();
}

void GamePlayState::OnDeactivate() {
    PlayerStats* stats = Managers::Game()->stats;
    if (stats) stats->timeSpent += static_cast<float>(world().time().time) - gamePlayDuration;
}

void GamePlayState::OnUpdate() {
    if (TetrisShape* piece = Managers::Game()->currentShape.get()) piece->movementController->FreeFall();
}

} // namespace lampfall

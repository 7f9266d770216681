/*
 * Drives play through other objects: the piece's own controller makes the fall attempt, and the
 * time between activation and deactivation goes into the shared statistics.
 */
#include "game/core/GamePlayState.h"

#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/TetrisShape.h"
#include "game/economy/PlayerStats.h"
#include "game/menus/CameraManager.h"
#include "engine/World.h"
#include "game/ui/UIManager.h"

namespace lampfall {

void GamePlayState::OnActivate() {
    if (UIManager* ui = Managers::UI(); ui && ui->panel) ui->panel->SetActive(false);
    // This holds a starting moment, not a length: activated at 12 s and left at 72 s, the state
    // adds 60 s.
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

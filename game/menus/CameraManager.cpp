/*
 * Moves a camera's orthographic size between two values and spawns the first piece once the
 * playing size is reached. ZoomIn gets to SpawnFirstPiece directly when the size already matches,
 * or else through the tween's completion and the StartGamePlay sequence. Both zooms read `main` at
 * once, so it must be set before either is called.
 */
#include "game/menus/CameraManager.h"

#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SpawnManager.h"
#include "game/menus/CameraShake.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace lampfall {

void CameraManager::Awake() {
    if (main) shaker = main->gameObject().GetComponent<CameraShake>();
}

void CameraManager::ZoomIn() {
    if (main->orthographicSize != _inGameSize) {
        ZoomTo(_inGameSize, true);
        return;
    }
    SpawnFirstPiece();
}

void CameraManager::ZoomOut() {
    if (main->orthographicSize != _mainMenuSize) ZoomTo(_mainMenuSize, false);
}

// On game time, so a pause holds the zoom.
void CameraManager::ZoomTo(float size, bool thenStartPlay) {
    engine::Ref<engine::Camera> camera = main;
    engine::Tween& zoom = world().tweens().To<float>(
        *camera, [camera] { return camera->orthographicSize; },
        [camera](float s) { camera->orthographicSize = s; }, size, kZoomSeconds);
    zoom.SetEase(engine::Ease::OutCubic);
    if (!thenStartPlay) return;
    engine::Ref<CameraManager> self = this;
    // The tween animates the camera, not this component, so the component may be gone when it
    // completes.
    zoom.OnComplete([self] {
        if (self) self->StartSequence(self->StartGamePlay());
    });
}

engine::Sequence CameraManager::StartGamePlay() {
    co_await engine::wait::EndOfFrame();
    // If a game became active before the frame ended, no further first piece is added.
    if (Managers::Game()->isGameActive) co_return;
    SpawnFirstPiece();
}

// Drawn on its own, whatever kind the preview shows.
void CameraManager::SpawnFirstPiece() {
    SpawnManager* spawner = Managers::Spawner();
    spawner->Spawn(world().random().Range(0, spawner->range));
    Managers::Game()->isGameActive = true;
}

} // namespace lampfall

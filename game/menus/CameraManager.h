#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace lampfall {

class CameraShake;

// Zooms the game camera between the menu view and the playing view, and starts play once the zoom
// into the playing view is over: nothing else spawns a game's first piece.
class CameraManager : public engine::ComponentOf<CameraManager> {
  public:
    static constexpr float kZoomSeconds = 1.0f;

    engine::Ref<engine::Camera> main;
    float _mainMenuSize = 13.5f;
    float _inGameSize = 10.55f;
    engine::Ref<CameraShake> shaker;

    void Awake() override;

    // To the playing size, then play starts; at the playing size already, play starts at once.
    void ZoomIn();
    void ZoomOut();
    engine::Sequence StartGamePlay();

  private:
    void ZoomTo(float size, bool thenStartPlay);
    void SpawnFirstPiece();
};

} // namespace lampfall

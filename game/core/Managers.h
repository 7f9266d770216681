#pragma once
#include "engine/Component.h"
#include "engine/PerWorld.h"
#include "engine/Ref.h"

namespace lampfall {

class GameManager;
class UIManager;
class AudioManager;
class ScoreManager;
class PlayerInputManager;
class AnalyticsManager;
class CameraManager;
class GridManager;
class SpawnManager;
class ColorManager;
class LightManager;

// The registry through which every component reaches the eleven managers of the game scene. The
// slots are the world's (the accessors read those of the world in use) and outlive the scene: once
// its managers are gone they read none, until the next load of the game scene fills them again.
// The scene makes the registry its first component, so the slots are filled before any other
// component wakes.
class Managers : public engine::ComponentOf<Managers> {
  public:
    static GameManager* Game();
    static UIManager* UI();
    static AudioManager* Audio();
    static ScoreManager* Score();
    static PlayerInputManager* Input();
    static AnalyticsManager* Anal();
    static CameraManager* Cam();
    static GridManager* Grid();
    static SpawnManager* Spawner();
    static ColorManager* Palette();
    static LightManager* Light();

    // Looks up each manager on this object; a missing one leaves its slot empty.
    void Awake() override;

  private:
    struct Slots {
        engine::Ref<GameManager> _gameManager;
        engine::Ref<UIManager> _uiManager;
        engine::Ref<AudioManager> _audioManager;
        engine::Ref<ScoreManager> _scoreManager;
        engine::Ref<PlayerInputManager> _inputManager;
        engine::Ref<AnalyticsManager> _analyticManager;
        engine::Ref<CameraManager> _cameraManager;
        engine::Ref<GridManager> _gridManager;
        engine::Ref<SpawnManager> _spawnManager;
        engine::Ref<ColorManager> _colorManager;
        engine::Ref<LightManager> _lightManager;
    };
    static const engine::PerWorld<Slots> slots_;
};

} // namespace lampfall

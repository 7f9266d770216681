#include "game/core/Managers.h"

#include "game/ads/AnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ColorManager.h"
#include "game/core/GameManager.h"
#include "game/core/GridManager.h"
#include "game/core/ScoreManager.h"
#include "game/core/SpawnManager.h"
#include "game/input/PlayerInputManager.h"
#include "game/light/LightManager.h"
#include "game/menus/CameraManager.h"
#include "engine/GameObject.h"
#include "game/ui/UIManager.h"

namespace lampfall {

engine::Ref<GameManager> Managers::_gameManager;
engine::Ref<UIManager> Managers::_uiManager;
engine::Ref<AudioManager> Managers::_audioManager;
engine::Ref<ScoreManager> Managers::_scoreManager;
engine::Ref<PlayerInputManager> Managers::_inputManager;
engine::Ref<AnalyticsManager> Managers::_analyticManager;
engine::Ref<CameraManager> Managers::_cameraManager;
engine::Ref<GridManager> Managers::_gridManager;
engine::Ref<SpawnManager> Managers::_spawnManager;
engine::Ref<ColorManager> Managers::_colorManager;
engine::Ref<LightManager> Managers::_lightManager;

GameManager* Managers::Game() {
    return _gameManager.get();
}
UIManager* Managers::UI() {
    return _uiManager.get();
}
AudioManager* Managers::Audio() {
    return _audioManager.get();
}
ScoreManager* Managers::Score() {
    return _scoreManager.get();
}
PlayerInputManager* Managers::Input() {
    return _inputManager.get();
}
AnalyticsManager* Managers::Anal() {
    return _analyticManager.get();
}
CameraManager* Managers::Cam() {
    return _cameraManager.get();
}
GridManager* Managers::Grid() {
    return _gridManager.get();
}
SpawnManager* Managers::Spawner() {
    return _spawnManager.get();
}
ColorManager* Managers::Palette() {
    return _colorManager.get();
}
LightManager* Managers::Light() {
    return _lightManager.get();
}

void Managers::Awake() {
    const engine::GameObject& self = gameObject();
    _gameManager = self.GetComponent<GameManager>();
    _uiManager = self.GetComponent<UIManager>();
    _audioManager = self.GetComponent<AudioManager>();
    _scoreManager = self.GetComponent<ScoreManager>();
    _inputManager = self.GetComponent<PlayerInputManager>();
    _analyticManager = self.GetComponent<AnalyticsManager>();
    _cameraManager = self.GetComponent<CameraManager>();
    _gridManager = self.GetComponent<GridManager>();
    _spawnManager = self.GetComponent<SpawnManager>();
    _colorManager = self.GetComponent<ColorManager>();
    _lightManager = self.GetComponent<LightManager>();
}

} // namespace lampfall

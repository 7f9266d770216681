/*
 * Keeps one set of manager references per world and hands them out through static accessors, so
 * components reach each other without holding references. Awake fills the set from the components
 * on its own object, and the accessors read the set of the world in use. An accessor returns null
 * while its slot is empty.
 */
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

// The const covers the per-world table, not the slots: Awake gets a writable set from it through
// Of.
const engine::PerWorld<Managers::Slots> Managers::slots_;

GameManager* Managers::Game() {
    return slots_.Read()._gameManager.get();
}
UIManager* Managers::UI() {
    return slots_.Read()._uiManager.get();
}
AudioManager* Managers::Audio() {
    return slots_.Read()._audioManager.get();
}
ScoreManager* Managers::Score() {
    return slots_.Read()._scoreManager.get();
}
PlayerInputManager* Managers::Input() {
    return slots_.Read()._inputManager.get();
}
AnalyticsManager* Managers::Anal() {
    return slots_.Read()._analyticManager.get();
}
CameraManager* Managers::Cam() {
    return slots_.Read()._cameraManager.get();
}
GridManager* Managers::Grid() {
    return slots_.Read()._gridManager.get();
}
SpawnManager* Managers::Spawner() {
    return slots_.Read()._spawnManager.get();
}
ColorManager* Managers::Palette() {
    return slots_.Read()._colorManager.get();
}
LightManager* Managers::Light() {
    return slots_.Read()._lightManager.get();
}

// Writes to the slots of this object's own world, whichever world is in use. The grid, spawn and
// movement code dereferences Game, Grid, Spawner and Score without a null test, so those four
// managers must sit on this object.
void Managers::Awake() {
    const engine::GameObject& self = gameObject();
    Slots& slots = slots_.Of(world());
    slots._gameManager = self.GetComponent<GameManager>();
    slots._uiManager = self.GetComponent<UIManager>();
    slots._audioManager = self.GetComponent<AudioManager>();
    slots._scoreManager = self.GetComponent<ScoreManager>();
    slots._inputManager = self.GetComponent<PlayerInputManager>();
    slots._analyticManager = self.GetComponent<AnalyticsManager>();
    slots._cameraManager = self.GetComponent<CameraManager>();
    slots._gridManager = self.GetComponent<GridManager>();
    slots._spawnManager = self.GetComponent<SpawnManager>();
    slots._colorManager = self.GetComponent<ColorManager>();
    slots._lightManager = self.GetComponent<LightManager>();
}

} // namespace lampfall

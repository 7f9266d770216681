#pragma once
// The steps the scene builders take alike: the main camera, the registry's sound sources, the
// interface canvas.
#include "engine/Math.h"
#include "engine/Media.h"
#include "game/assets/SoundLibrary.h"

namespace engine {
class Camera;
class GameObject;
class World;
} // namespace engine

namespace lampfall {

class AudioManager;

namespace scene {

constexpr engine::ClipId Clip(assets::Sound sound) {
    return static_cast<engine::ClipId>(sound);
}

// Tagged "MainCamera", orthographic, `size` half the visible height; on a window that is not 9:16
// the bars beside the view are in its background colour.
engine::Camera& MainCamera(engine::World& w, engine::Vector3 at, float size, engine::Color background);

// The audio manager's three sources, under the registry: the game's sounds, the clicks and notices of
// the interface, and the level-up sound.
void AudioSources(engine::World& w, engine::GameObject& registry, AudioManager& audio);

// The interface's canvas, on which the heads-up display, the panels and the pop-ups are laid out.
engine::GameObject& InterfaceCanvas(engine::World& w);

} // namespace scene
} // namespace lampfall

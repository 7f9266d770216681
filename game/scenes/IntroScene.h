#pragma once
namespace engine {
class World;
}

namespace lampfall {

// The first scene: the game-controller logo of generated shapes and the name, assembled by `Intro`,
// which then opens the menu.
void RegisterIntroScene(engine::World& world);

} // namespace lampfall

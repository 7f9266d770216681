#pragma once
namespace engine {
class World;
}

namespace lampfall {

// A small start screen that stands at build index 1 until the menu arrives: a row of glowing lamps,
// one of them failing, the name, and a play button that opens the game scene.
void RegisterStartScene(engine::World& world);

} // namespace lampfall

#pragma once
namespace engine {
class World;
}

namespace lampfall {

// A small start screen that stands at build indices 0 and 1 until the intro and the menu arrive: a
// row of glowing lamps, one of them failing, the name, and a play button that opens the game scene.
void RegisterStartScene(engine::World& world);

} // namespace lampfall

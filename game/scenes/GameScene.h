#pragma once

namespace engine {
class World;
}

namespace lampfall {

struct GameSceneSettings {
    // The camera starts at the menu's size and zooms into the playing view before play begins.
    float cameraStartSize = 13.5f;
};

// Registers the game scene at build index 2 and makes the piece and preview templates it copies.
// Call once per world.
void RegisterGameScene(engine::World& world, GameSceneSettings settings = {});

} // namespace lampfall

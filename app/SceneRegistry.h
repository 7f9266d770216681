#pragma once
namespace engine {
class World;
}

namespace lampfall {

class StateDump;

// Every scene of the build, by build index, and the state sections the game adds to the dump.
void RegisterScenes(engine::World& world, StateDump& dump);
bool HasScene(const engine::World& world, int buildIndex);

} // namespace lampfall

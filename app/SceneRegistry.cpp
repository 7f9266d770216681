#include "app/SceneRegistry.h"

#include "app/StateDump.h"
#include "platform/World.h"
#include "scenes/StartScene.h"

namespace lampfall {

void RegisterScenes(engine::World& world, StateDump& dump) {
    (void)dump;
    RegisterStartScene(world);
}

bool HasScene(const engine::World& world, int buildIndex) { return world.HasScene(buildIndex); }

} // namespace lampfall

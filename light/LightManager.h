#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace lampfall {

// Decides which block's light fails and when. A landing raises `select` while no cycle runs; the
// failure cycle that answers it (picking a random locked, shining block, then pausing) arrives
// with the light work. Stopping the cycle works now, since clearing rows and the game-over sweep
// stop it.
class LightManager : public engine::ComponentOf<LightManager> {
  public:
    bool wasSelected = false;
    bool select = false;
    std::vector<std::int32_t> time; // pauses between failures, whole seconds

    void Start() override;
    void StopSelect();
};

} // namespace lampfall

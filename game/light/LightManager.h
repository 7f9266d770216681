#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace lampfall {

// Decides which block's light fails and when. A landing raises `select` while no cycle runs; the
// next update starts the failure cycle: a random locked, shining block fails, a pause drawn from
// `time` passes, the next one fails, and so on while the game is played and candidates remain.
class LightManager : public engine::ComponentOf<LightManager> {
  public:
    bool wasSelected = false;       // a cycle has been started and not stopped since
    bool select = false;            // a landing asks for a cycle
    std::vector<std::int32_t> time; // pauses between failures, whole seconds; empty: one failure a cycle

    void Start() override;
    void Update() override;

    // Makes one random candidate fail; with none left on the board it stops the cycle instead.
    void SelectBlock();
    void StopSelect();
    // A random column, 0 to 9, and a random row, 0 to 13, from the world's generator.
    int x();
    int y();

  private:
    engine::Sequence Select();
};

} // namespace lampfall

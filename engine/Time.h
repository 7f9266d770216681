#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// When a step that nothing waits for is due: a window can sleep as long as it likes.
inline constexpr double kNeverDue = std::numeric_limits<double>::infinity();

// The clocks of a run. Game time advances by the real frame time multiplied by the time scale.
struct Time {
    static constexpr double kMaxDelta = 1.0 / 3.0;
    static constexpr double kDefaultDelta = 1.0 / 60.0;

    double time = 0;         // game time since the run started
    double realTime = 0;     // real time since the run started
    float deltaTime = 0;     // game time of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;     // global; survives scene loads
    std::uint64_t frameCount = 0;
};

} // namespace engine

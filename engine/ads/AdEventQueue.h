#pragma once
// Where the advertising network leaves what happened, for the main loop to hand on. A real
// network answers from threads of its own, so posting takes a lock; the handlers run only when
// the main thread takes the events, at one point of its frame.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/ads/AdTypes.h"

namespace engine {

enum class AdEventKind : std::uint8_t {
    Initialized,
    Loaded,
    FailedToLoad,
    Opening,
    FailedToShow,
    EarnedReward,
    Closed,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdId ad;                             // none for Initialized
    AdFailure error;                     // FailedToLoad, FailedToShow
    AdReward reward;                     // EarnedReward
    std::function<void()> onInitialized; // Initialized
};

class AdEventQueue {
  public:
    // Any thread.
    void Post(AdEvent event);
    // Everything posted so far, oldest first; what is posted meanwhile waits for the next call.
    std::vector<AdEvent> TakeAll();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<AdEvent> events_;
};

} // namespace engine

/*
 * Posts append to one vector under a mutex, and TakeAll swaps it out whole, so handlers run
 * unlocked and may post again.
 */
#include "engine/ads/AdEventQueue.h"

namespace engine {

void AdEventQueue::Post(AdEvent event) {
    const std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

std::vector<AdEvent> AdEventQueue::TakeAll() {
    std::vector<AdEvent> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(events_);
    return taken;
}

bool AdEventQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return events_.empty();
}

} // namespace engine

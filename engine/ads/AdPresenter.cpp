#include "engine/ads/AdPresenter.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ads/AdNetwork.h"

namespace engine {

AdPresenter::AdPresenter(World& world) : world_(world) {}

bool AdPresenter::covering() const {
    const AdNetwork* network = AdNetwork::IfAny();
    return network && network->covering();
}

bool AdPresenter::RunFrame(double realDelta) {
    AdNetwork& network = AdNetwork::Current();
    // The same frame time the world would count.
    const double seconds = std::clamp(realDelta, 0.0, Time::kMaxDelta);
    if (network.covering()) {
        // The player is looking at the advert: what they press is meant for it.
        world_.input().BeginFrame();
        network.TakeInput(world_.input());
    }
    network.Advance(seconds);
    network.DeliverEvents();
    Suspend(network.covering());
    if (network.covering()) {
        world_.time().realTime += seconds;
        ++coveredFrames_;
        return false;
    }
    world_.RunFrame(realDelta);
    return true;
}

void AdPresenter::Suspend(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    world_.audio().SetPaused(suspended);
}

} // namespace engine

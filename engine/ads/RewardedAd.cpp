/*
 * Takes the reward event itself and leaves the rest to the full-screen handling.
 */
#include "engine/ads/RewardedAd.h"

namespace engine {

void RewardedAd::DeliverOwn(const AdEvent& event) {
    if (event.kind == AdEventKind::EarnedReward) return Call(OnEarnedReward, event.reward);
    FullScreenAd::DeliverOwn(event);
}

} // namespace engine

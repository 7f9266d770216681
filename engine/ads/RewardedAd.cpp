#include "engine/ads/RewardedAd.h"

namespace engine {

void RewardedAd::Deliver(const AdEvent& event) {
    if (event.kind == AdEventKind::EarnedReward) return Call(OnEarnedReward, event.reward);
    FullScreenAd::Deliver(event);
}

} // namespace engine

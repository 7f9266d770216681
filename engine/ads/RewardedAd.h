#pragma once
// A full-screen advert the player chooses to watch for a reward. The reward is earned only by
// watching it to the end: OnEarnedReward comes then, before OnClosed; closed early, it does not.
#include <functional>
#include <string_view>

#include "engine/ads/FullScreenAd.h"

namespace engine {

class RewardedAd final : public FullScreenAd {
  public:
    RewardedAd(AdNetwork& network, std::string_view adUnitId)
        : FullScreenAd(network, AdKind::Rewarded, adUnitId) {}

    std::function<void(const AdReward&)> OnEarnedReward;

  private:
    void DeliverOwn(const AdEvent& event) override;
};

} // namespace engine

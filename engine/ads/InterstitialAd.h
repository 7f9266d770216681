#pragma once
// A full-screen advert shown at a natural break of the game.
#include <string_view>

#include "engine/ads/FullScreenAd.h"

namespace engine {

class InterstitialAd final : public FullScreenAd {
  public:
    InterstitialAd(AdNetwork& network, std::string_view adUnitId)
        : FullScreenAd(network, AdKind::Interstitial, adUnitId) {}
};

} // namespace engine

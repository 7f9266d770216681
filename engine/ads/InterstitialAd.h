#pragma once
// A full-screen advert shown at a natural break of the game.
#include <string_view>

#include "engine/ads/FullScreenAd.h"

namespace engine {

class InterstitialAd final : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string_view adUnitId) : FullScreenAd(AdKind::Interstitial, adUnitId) {}
};

} // namespace engine

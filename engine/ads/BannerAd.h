#pragma once
// A banner: a strip the platform draws over the game at the top or bottom of the screen. Once
// loaded it shows by itself, until hidden or destroyed.
#include <functional>
#include <string_view>

#include "engine/ads/AdObject.h"
#include "engine/ads/AdTypes.h"

namespace engine {

class BannerAd final : public AdObject {
  public:
    BannerAd(AdNetwork& network, std::string_view adUnitId, BannerSize size, BannerEdge edge);

    void Hide();

    BannerSize size() const { return size_; }
    BannerEdge edge() const { return edge_; }

  private:
    void DeliverOwn(const AdEvent&) override {}

    BannerSize size_;
    BannerEdge edge_;
};

} // namespace engine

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

    std::function<void()> OnLoaded;
    std::function<void(const AdFailure&)> OnFailedToLoad;

    void Load(const AdLoadRequest& request = {});
    bool IsLoaded() const;
    void Show();
    void Hide();
    void Destroy();

    BannerSize size() const { return size_; }
    BannerEdge edge() const { return edge_; }

  private:
    void Deliver(const AdEvent& event) override;

    BannerSize size_;
    BannerEdge edge_;
};

} // namespace engine

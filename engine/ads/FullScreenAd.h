#pragma once
// A full-screen advert (interstitial or rewarded): load it, ask whether it is loaded, show it
// once, destroy it. Its events come through the handlers below, each on the main thread at the
// network's delivery point (see AdNetwork.h), never from inside Load or Show.
#include <functional>
#include <string_view>

#include "engine/ads/AdObject.h"
#include "engine/ads/AdTypes.h"

namespace engine {

class FullScreenAd : public AdObject {
  public:
    std::function<void()> OnOpening; // it covers the game from now on
    std::function<void(const AdFailure&)> OnFailedToShow;
    std::function<void()> OnClosed; // the game is back on the screen


  protected:
    FullScreenAd(AdNetwork& network, AdKind kind, std::string_view adUnitId);
    void DeliverOwn(const AdEvent& event) override;
};

} // namespace engine

#pragma once
// What the SDK objects (InterstitialAd, RewardedAd, BannerAd) share: their advert's place in the
// table of the network they were made under (cut off once that network is gone), and a safe way
// to run their handlers.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdTypes.h"

namespace engine {

class AdNetwork;

class AdObject {
  public:
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    const std::string& adUnitId() const { return unit_; }
    AdKind kind() const { return kind_; }

    std::function<void()> OnLoaded;
    std::function<void(const AdFailure&)> OnFailedToLoad;

    // A load already under way goes on and answers once.
    void Load(const AdLoadRequest& request = {});
    bool IsLoaded() const;
    // A full-screen advert not loaded, or another advert on the screen: OnFailedToShow follows.
    void Show();
    // Receives nothing more; taken off the screen if it is on it.
    void Destroy();

  protected:
    AdObject(AdNetwork& network, AdKind kind, std::string_view adUnitId, BannerSize size = {},
             BannerEdge edge = BannerEdge::Top);
    // Gone without a Destroy: the same as a Destroy, then the network forgets the advert.
    virtual ~AdObject();

    void RequestHide();

    // Runs the handler through a copy: a handler may destroy the object it belongs to (replacing
    // an advert from its own closed handler does), and a handler must not be destroyed while it
    // runs. After the call the object may be gone, so nothing of it may be touched.
    template <class F, class... A> static void Call(const F& handler, A&&... args) {
        if (!handler) return;
        F copy = handler;
        copy(std::forward<A>(args)...);
    }

  private:
    friend class AdNetwork;
    // Every advert answers its loads; the events that only some kinds have go on to their own.
    void Deliver(const AdEvent& event);
    virtual void DeliverOwn(const AdEvent& event) = 0;

    AdKind kind_;
    std::string unit_;
    AdNetwork* network_; // the network it was made under, none once that network is gone
    AdId id_;
};

} // namespace engine

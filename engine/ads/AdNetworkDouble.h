#pragma once
// A network for tests, in which the test decides everything: which load is filled or fails and
// when, and when the advert asked for opens, pays its reward, closes or fails to show. Nothing
// happens by itself, and, as with any network, the events reach the handlers only at the next
// delivery (the network's Step in the program's frame, or DeliverEvents()).
//
//   auto& ads = world.SetAdverts(std::make_unique<engine::AdNetworkDouble>());
//   ... the game asks for a rewarded advert ...
//   ads.FillLoad(engine::AdKind::Rewarded);   // OnLoaded next delivery; the game shows it
//   ads.OpenAdvert(); ads.EarnReward(); ads.CloseAdvert();
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace engine {

class AdNetworkDouble final : public AdNetwork {
  public:
    struct Request {
        AdId ad;
        AdKind kind = AdKind::Interstitial;
        std::string unit;
    };

    // Loads asked for and not answered yet, oldest first.
    const std::vector<Request>& pendingLoads() const { return loads_; }
    bool HasPendingLoad(AdKind kind) const;
    // Answers the oldest pending load of this kind. False when there is none.
    bool FillLoad(AdKind kind);
    bool FailLoad(AdKind kind, AdFailure error = {AdFailureKind::NoFill, "no fill (test)"});

    // The show the game asked for, until the test opens it or fails it.
    std::optional<Request> pendingShow() const;
    // The advert asked for covers the screen: OnOpening. `length` is what its countdown shows,
    // `reward` what it pays if the test lets it earn its reward.
    bool OpenAdvert(double length = 5, AdReward reward = {.type = "coins", .amount = 150});
    bool FailShow(AdFailure error = {AdFailureKind::ShowFailed, "show failed (test)"});
    // The advert on the screen: its reward (a rewarded one only, once), its close.
    bool EarnReward();
    bool CloseAdvert();

  private:
    void LoadRequested(AdId ad) override;
    void ShowRequested(AdId ad) override;
    void Forgotten(AdId ad) override;
    bool AnswerLoad(AdKind kind, std::optional<AdFailure> failure);

    std::vector<Request> loads_;
};

} // namespace engine

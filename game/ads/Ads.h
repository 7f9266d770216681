#pragma once
#include "game/ads/AdSlot.h"
#include "engine/Component.h"
#include "engine/PerWorld.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace lampfall {

// The ad controller: a banner at the top for the whole run, one interstitial kept loaded for the
// natural breaks (paced by AdsTimer), and a rewarded advert on the player's request that pays
// 150 coins once watched. One per run, on the object tagged "Ads", kept across scene loads; other
// parts reach it through Instance. Every handler runs on the main thread, between two frames.
class Ads : public engine::ComponentOf<Ads> {
  public:
    static constexpr int kReward = 150;
    static constexpr double kReturnLaterSeconds = 2;
    static constexpr int kMaxRetryDoublings = 6; // retries level off at 64 s
    // The banner's place: the game keeps this strip for it from the start, loaded or not.
    static constexpr engine::BannerSize kBannerSize = engine::BannerSize::FullWidth();
    static constexpr engine::BannerEdge kBannerEdge = engine::BannerEdge::Top;

    static const engine::PerWorld<engine::Ref<Ads>> Instance; // the world's controller
    static int ADCount;
    int i = 0; // follows ADCount; nothing reads it
    int interstitialRetryAttempt = 0;
    int interstitialShowFailures = 0; // failed shows since the last one that opened
    int bannerRetryAttempt = 0;       // banner load failures since the last successful load
    AdSlot<engine::InterstitialAd> interstitialAd;
    AdSlot<engine::RewardedAd> rewardVideoAd;
    AdSlot<engine::BannerAd> bannerAd;
    bool interstitialShowing = false;
    float timescale = 1;

    // Game seconds before the next load after this many failures in a row: 2, 4, ... 64. Failed
    // shows and the banner's loads back off the same way.
    static float RetryDelay(int failures);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // At a natural break: shows the interstitial if the pacing allows and one is loaded.
    void DisplayInterstitial();
    // The more-money pop-up's advert button: loads a rewarded advert and shows it once loaded.
    void RequestVideo();
    void DisplayRevardVideo();
    // Shows the return-later notice for a while, with its sound.
    void Return();
    void RequestBanner();
    void RequestInterstitial();

  private:
    void SubscribeInterstitial(engine::InterstitialAd& ad);
    void InterstitialLoaded();
    void InterstitialFailedToLoad();
    void InterstitialOpening();
    void InterstitialFailedToShow();
    void InterstitialClosed();

    void LoadBanner();
    void BannerFailedToLoad();

    void SubscribeRewarded(engine::RewardedAd& ad);
    void RewardedLoaded();
    void RewardedFailedToLoad();
    void RewardedOpening();
    void RewardedFailedToShow();
    void RewardedEarned();
    void RewardedClosed();

    void StopWaiting();
    engine::Sequence ShowReturnLater();
};

} // namespace lampfall

#include "game/ads/Ads.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "game/ads/AdsTimer.h"
#include "game/audio/AudioManager.h"
#include "game/core/Managers.h"
#include "game/economy/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdUnits.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {
namespace {

using engine::Log;

// The controller outlives the game scene: an answer that arrives after the player has left it
// (a rewarded load still under way on the way home) finds no pop-ups, and leaves them be.
PopUp* PopUps() {
    UIManager* ui = Managers::UI();
    return ui ? ui->popUps.get() : nullptr;
}

void SetReturnLaterVisible(bool visible) {
    if (PopUp* p = PopUps(); p && p->ReturnLater) p->ReturnLater->SetActive(visible);
}

void PleaseWait(bool wait) {
    if (PopUp* p = PopUps()) p->PleaseWait(wait);
}

// Saturates rather than overflowing a store someone has edited to the brim.
int AddCoins(int coins, int reward) {
    return coins > std::numeric_limits<int>::max() - reward ? std::numeric_limits<int>::max()
                                                            : coins + reward;
}

} // namespace

const engine::PerWorld<engine::Ref<Ads>> Ads::Instance;
int Ads::ADCount = 0;

float Ads::RetryDelay(int failures) {
    return std::exp2(static_cast<float>(std::min(kMaxRetryDoublings, failures)));
}

void Ads::Awake() {
    engine::World& w = world();
    if (w.FindGameObjectsWithTag("Ads").size() > 1) {
        w.Destroy(gameObject());
        return;
    }
    w.DontDestroyOnLoad(gameObject());
    Log::Write("DontDestroyOnLoad");
    Instance.Of(w) = this;
}

void Ads::Start() {
    world().adverts().Initialize([] {});
    RequestInterstitial();
    RequestBanner();
}

void Ads::Update() {
    i = ADCount;
}

// The adverts carry handlers bound to this controller: they go with it.
void Ads::OnDestroy() {
    interstitialAd.Drop();
    rewardVideoAd.Drop();
    bannerAd.Drop();
}

// ---------------------------------------------------------------- interstitial

void Ads::RequestInterstitial() {
    if (interstitialAd) interstitialAd->Destroy();
    auto& ad = interstitialAd.Replace(
        std::make_unique<engine::InterstitialAd>(world().adverts(), engine::AdUnits::kInterstitial));
    SubscribeInterstitial(ad);
    ad.Load(engine::AdLoadRequest{});
}

void Ads::SubscribeInterstitial(engine::InterstitialAd& ad) {
    ad.OnLoaded = [this] { InterstitialLoaded(); };
    ad.OnFailedToLoad = [this](const engine::AdFailure&) { InterstitialFailedToLoad(); };
    ad.OnOpening = [this] { InterstitialOpening(); };
    ad.OnFailedToShow = [this](const engine::AdFailure&) { InterstitialFailedToShow(); };
    ad.OnClosed = [this] { InterstitialClosed(); };
}

void Ads::InterstitialLoaded() {
    Log::Write("Interstitial loaded");
    interstitialRetryAttempt = 0;
}

// Retried later and later, on game time: a paused game does not keep asking.
void Ads::InterstitialFailedToLoad() {
    ++interstitialRetryAttempt;
    interstitialShowing = false;
    Invoke([this] { RequestInterstitial(); }, RetryDelay(interstitialRetryAttempt));
}

void Ads::InterstitialOpening() {
    interstitialShowing = true;
    interstitialShowFailures = 0;
    timescale = world().time().timeScale;
}

// A failed show has used the advert up and no close follows, so nothing else would ever replace
// it: a new one is asked for at once, then later and later while shows keep failing. The game
// never left the screen, so its time scale stays as it is.
void Ads::InterstitialFailedToShow() {
    interstitialShowing = false;
    ++interstitialShowFailures;
    if (interstitialShowFailures == 1)
        RequestInterstitial();
    else
        Invoke([this] { RequestInterstitial(); }, RetryDelay(interstitialShowFailures - 1));
}

// Replaces the advert from inside its own handler: the SDK runs handlers through a copy.
void Ads::InterstitialClosed() {
    interstitialShowing = false;
    world().time().timeScale = timescale;
    AdsTimer::Reset();
    RequestInterstitial();
}

void Ads::DisplayInterstitial() {
    if (!AdsTimer::Finished || !interstitialAd || !interstitialAd->IsLoaded()) return;
    interstitialAd->Show();
    Log::Write("Show interstitial");
}

// ---------------------------------------------------------------- banner

void Ads::RequestBanner() {
    if (bannerAd) return;
    auto& banner = bannerAd.Replace(std::make_unique<engine::BannerAd>(
        world().adverts(), engine::AdUnits::kBanner, kBannerSize, kBannerEdge));
    banner.OnLoaded = [this] { bannerRetryAttempt = 0; };
    banner.OnFailedToLoad = [this](const engine::AdFailure&) { BannerFailedToLoad(); };
    LoadBanner();
}

void Ads::LoadBanner() {
    if (bannerAd) bannerAd->Load(engine::AdLoadRequest{});
}

// The same banner asks again, as the interstitial does, or a run could go without one.
void Ads::BannerFailedToLoad() {
    ++bannerRetryAttempt;
    Invoke([this] { LoadBanner(); }, RetryDelay(bannerRetryAttempt));
}

// ---------------------------------------------------------------- rewarded

void Ads::RequestVideo() {
    auto& ad = rewardVideoAd.Replace(
        std::make_unique<engine::RewardedAd>(world().adverts(), engine::AdUnits::kRewarded));
    SubscribeRewarded(ad);
    PleaseWait(true);
    Log::Write("Revarded Ad Requested");
    SetReturnLaterVisible(false);
    ad.Load(engine::AdLoadRequest{});
}

void Ads::SubscribeRewarded(engine::RewardedAd& ad) {
    ad.OnLoaded = [this] { RewardedLoaded(); };
    ad.OnFailedToLoad = [this](const engine::AdFailure&) { RewardedFailedToLoad(); };
    ad.OnOpening = [this] { RewardedOpening(); };
    ad.OnFailedToShow = [this](const engine::AdFailure&) { RewardedFailedToShow(); };
    // The game pays its own amount, whatever the network says the advert is worth.
    ad.OnEarnedReward = [this](const engine::AdReward&) { RewardedEarned(); };
    ad.OnClosed = [this] { RewardedClosed(); };
}

void Ads::DisplayRevardVideo() {
    if (!rewardVideoAd || !rewardVideoAd->IsLoaded()) return;
    Log::Write("Revarded Ad Showing");
    rewardVideoAd->Show();
}

void Ads::StopWaiting() {
    PleaseWait(false);
    StopAllSequences();
}

void Ads::RewardedLoaded() {
    Log::Write("Revarded Ad Loaded");
    DisplayRevardVideo();
    StopWaiting();
}

void Ads::RewardedFailedToLoad() {
    Log::Write("Revarded Ad Failed to load");
    StopWaiting();
    Return();
}

void Ads::RewardedOpening() {
    Log::Write("Revarded Ad Opening");
    StopWaiting();
    timescale = world().time().timeScale;
}

void Ads::RewardedFailedToShow() {
    Log::Write("Revarded Ad Failed to show");
    StopWaiting();
    Return();
}

void Ads::RewardedEarned() {
    engine::Preferences& prefs = world().prefs();
    prefs.Set(prefkeys::Money, AddCoins(Stored(prefs, prefkeys::Money), kReward));
}

void Ads::RewardedClosed() {
    Log::Write("HandleRewardedAdClosed event received");
    world().time().timeScale = timescale;
}

// ---------------------------------------------------------------- return later

void Ads::Return() {
    StopAllSequences();
    SetReturnLaterVisible(false);
    StartSequence(ShowReturnLater());
    if (AudioManager* audio = Managers::Audio()) audio->PlayReturnLater();
}

// A second failure stops this and starts it afresh: the notice stays its full time.
engine::Sequence Ads::ShowReturnLater() {
    SetReturnLaterVisible(true);
    co_await engine::wait::RealSeconds(kReturnLaterSeconds);
    SetReturnLaterVisible(false);
}

} // namespace lampfall

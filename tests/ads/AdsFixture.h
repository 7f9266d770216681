#pragma once
// The real game scene with the advert controller on a test network: the test decides when a load
// fills or fails and when an advert opens, pays and closes. Frames run as the program runs them,
// the network's events first, then the game's frame unless an advert covers it.
#include "tests/ui/InterfaceFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "game/ads/Ads.h"
#include "game/ads/AdsTimer.h"
#include "engine/ads/AdNetworkDouble.h"
#include "game/scenes/ObjectNames.h"

namespace names = lampfall::names;

namespace adstest {

using engine::AdKind;
inline constexpr int kSecond = lampfalltest::kFramesPerSecond;

// Given to the world before the scene is built, so that the controller's adverts use it.
struct TestNetwork {
    TestNetwork() {
        lampfall::AdsTimer::Timer = 0;
        lampfall::AdsTimer::Finished = false;
        engine::Log::StartCapture();
    }
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;
    void GiveTo(engine::World& world) {
        network = &world.SetAdverts(std::make_unique<engine::AdNetworkDouble>());
    }
    engine::AdNetworkDouble* network = nullptr;
};

struct AdsGame : TestNetwork, lampfalltest::UiGame {
    // The controller starts in the first frame: its interstitial and banner are asked for.
    explicit AdsGame(const std::function<void(engine::Preferences&)>& beforeLoad = {})
        : UiGame(beforeLoad, [this](engine::World& w) { GiveTo(w); }) {
        Step();
    }

    engine::AdNetworkDouble& ads() { return *network; }
    lampfall::Ads& controller() { return *lampfall::Ads::Instance; }

    void Step(int frames = 1) { run.StepBesideAdverts(frames); }
    void WaitReal(double seconds) {
        const double end = world.time().realTime + seconds - 1e-9;
        while (world.time().realTime < end)
            Step();
    }
    // A press and release on the object: the click lands in the second frame.
    void Press(const std::string& name) {
        ASSERT_TRUE(run.Click(name)) << name;
        Step(2);
    }
    void PlayUntilActive() {
        for (int i = 0; i < 4 * kSecond && !game().isGameActive; ++i)
            Step();
        ASSERT_TRUE(game().isGameActive);
    }

    // The interstitial asked for at the start is in, and the pacing has run out.
    void InterstitialDue() {
        ASSERT_TRUE(ads().FillLoad(AdKind::Interstitial));
        Step();
        lampfall::AdsTimer::Timer = lampfall::AdsTimer::kInterval;
        Step();
        ASSERT_TRUE(lampfall::AdsTimer::Finished);
    }
    // Fails the oldest load of this kind; the game seconds, one frame at a time, until the
    // controller asks again (70 s at the most).
    double FailAndTimeTheRetry(AdKind kind) {
        EXPECT_TRUE(ads().FailLoad(kind));
        const double failedAt = world.time().time;
        for (int i = 0; i < 70 * kSecond && !ads().HasPendingLoad(kind); ++i)
            Step();
        return world.time().time - failedAt;
    }
    bool ShowAsked(AdKind kind) {
        const auto show = ads().pendingShow();
        return show && show->kind == kind;
    }

    // The more-money pop-up from the shop, then its advert button.
    void AskForRewardedAdvert() {
        Press(names::kShopButton);
        Press(names::kMoreCoinsButton);
        WaitReal(1.1);
        Press(names::kAdsButton);
    }
    // A rewarded advert asked for, loaded and on the screen.
    void OpenRewardedAdvert() {
        AskForRewardedAdvert();
        ASSERT_TRUE(ads().FillLoad(AdKind::Rewarded));
        Step();
        ASSERT_TRUE(ShowAsked(AdKind::Rewarded));
        ASSERT_TRUE(ads().OpenAdvert());
        Step();
    }

    bool NoticeVisible() { return popUps().ReturnLater->activeSelf(); }
    std::vector<std::string> Logged() { return engine::Log::TakeCaptured(); }
};

inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace adstest

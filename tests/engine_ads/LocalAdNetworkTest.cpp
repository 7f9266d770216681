// The local network: loads that answer after their delay, filled or not by the settings; adverts
// that run for their length; modes that decide every outcome; a generator of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdTestSupport.h"
#include "engine/ads/AdUnits.h"
#include "engine/ads/LocalAdNetwork.h"

namespace {

using namespace engine;
using adtest::EventLog;
using adtest::InstalledNetwork;
using adtest::Lines;

// At this step 30 frames are half a second and 120 are two seconds; the frame counts in the tests
// below are derived from it.
constexpr double kFrame = 1.0 / 60;

struct LocalNetwork : testing::Test {
    // Held by pointer so that Use can replace the network within a test.
    std::unique_ptr<InstalledNetwork<LocalAdNetwork>> ads;
    EventLog log;

    void Use(LocalAdSettings settings, std::uint32_t seed = 1) {
        // Drops the old network before the new one is built, so the two never exist together.
        // Adverts hold on to the network they were made with, so they must be gone before Use is
        // called again.
        ads.reset();
        ads = std::make_unique<InstalledNetwork<LocalAdNetwork>>(settings, seed);
    }
    // The first star goes through the unique_ptr, the second through the wrapper's operator.
    LocalAdNetwork& network() { return **ads; }
    // One frame of the program as far as the network goes.
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            // Time passes first and the events are delivered after it, so an answer that falls due
            // in this frame reaches its handler in this frame.
            network().Advance(seconds);
            network().DeliverEvents();
        }
    }
    void PressBack() {
        Input input;
        input.Queue({.type = InputEvent::Type::KeyDown, .key = Key::Escape, .finger = 0, .position = {}});
        // BeginFrame turns the queued event into a key that went down in this frame; without it
        // the network would see no press. The resulting close is still queued after TakeInput and
        // needs a DeliverEvents.
        input.BeginFrame();
        network().TakeInput(input);
    }
};

struct LoadCase {
    const char* name;
    LocalAdSettings settings;
    std::string_view unit;
    // The one line expected in the event log; "loaded" also decides what IsLoaded has to say.
    const char* event;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

struct LoadOutcome : LocalNetwork, testing::WithParamInterface<LoadCase> {};

TEST_P(LoadOutcome, ComesAfterTheLoadDelayAsTheSettingsSay) {
    LocalAdSettings settings = GetParam().settings;
    // Overrides the case's own delay so that all cases share the same count: 0.5 seconds is 30
    // frames, 29 of them reach about 0.483, and the thirtieth brings the answer.
    settings.loadDelay = 0.5;
    Use(settings);
    InterstitialAd ad(**ads, GetParam().unit);
    log.Watch(ad);
    ad.Load();
    Frames(29);
    // Looks at the log without emptying it, unlike Take, so an early answer would still be there
    // for the next check.
    EXPECT_EQ(log.lines(), Lines{}) << "answered before the delay";
    Frames(1);
    EXPECT_EQ(log.Take(), Lines{GetParam().event});
    EXPECT_EQ(ad.IsLoaded(), std::string_view(GetParam().event) == "loaded");
}

// The modes win over the fill rate, and the unit is checked even in fill mode. The check asks
// whether the network serves the id, not whether it suits the kind of advert, so an interstitial
// loads with the banner's id.
INSTANTIATE_TEST_SUITE_P(
    Settings, LoadOutcome,
    testing::Values(
        LoadCase{"fill mode", {.mode = AdMode::Fill}, AdUnits::kInterstitial, "loaded"},
        LoadCase{"nofill mode", {.mode = AdMode::NoFill}, AdUnits::kInterstitial, "failed to load: no fill"},
        LoadCase{"watch mode", {.mode = AdMode::Watch}, AdUnits::kInterstitial, "loaded"},
        LoadCase{"failshow mode still fills", {.mode = AdMode::FailShow}, AdUnits::kInterstitial, "loaded"},
        LoadCase{"rate 1", {.fillRate = 1}, AdUnits::kInterstitial, "loaded"},
        LoadCase{"rate 0", {.fillRate = 0}, AdUnits::kInterstitial, "failed to load: no fill"},
        LoadCase{"a mode overrules the rate",
                 {.fillRate = 0, .mode = AdMode::Fill},
                 AdUnits::kInterstitial,
                 "loaded"},
        LoadCase{"unknown unit",
                 {.mode = AdMode::Fill},
                 "ca-somebody-else/123",
                 "failed to load: unknown ad unit"},
        LoadCase{"a unit of another kind is still one of ours",
                 {.mode = AdMode::Fill},
                 AdUnits::kBanner,
                 "loaded"}));

TEST_F(LocalNetwork, AnUnknownUnitIdIsNamedInTheReasonWithTheIdsTheNetworkServes) {
    Use({.mode = AdMode::Fill});
    RewardedAd ad(**ads, "typo/rewarded");
    log.Watch(ad);
    ad.Load();
    // One second, which is longer than the default load delay that applies here.
    Frames(60);
    ASSERT_EQ(log.Take(), Lines{"failed to load: unknown ad unit"});
    // The log lines hold just the kind of failure; the full text comes from the last error the log
    // kept.
    const std::string message = log.lastError().message;
    EXPECT_NE(message.find("'typo/rewarded'"), std::string::npos) << message;
    // Listing the served ids in the message lets someone with a mistyped id find the right one.
    for (const std::string& unit : AdUnits::All())
        EXPECT_NE(message.find(unit), std::string::npos) << message;
}

TEST_F(LocalNetwork, ALoadWithoutDelayAnswersInTheNextFrameNotInsideTheCall) {
    Use({.loadDelay = 0, .mode = AdMode::Fill});
    InterstitialAd ad(**ads, AdUnits::kInterstitial);
    log.Watch(ad);
    ad.Load();
    // Delivering without advancing shows that even a zero delay waits for time to be stepped. A
    // caller can therefore finish setting up after Load without a handler running in the middle of
    // it.
    network().DeliverEvents();
    EXPECT_EQ(log.lines(), Lines{});
    Frames(1);
    EXPECT_EQ(log.Take(), Lines{"loaded"});
}

struct ShowCase {
    const char* name;
    // Decides how the show goes: whether it opens at all, and whether it then closes early, at its
    // end or on the player's press.
    AdMode mode;
    AdKind kind;
    // After the opening frame: frames run, and whether the player presses back then.
    int frames;
    bool pressBack;
    // Listed in the order they must arrive, so a reward after the close would fail.
    Lines events; // after the opening frame's
    bool covering;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

struct ShowPlay : LocalNetwork, testing::WithParamInterface<ShowCase> {};

TEST_P(ShowPlay, GivesTheEventsInOrder) {
    const ShowCase& c = GetParam();
    // A length of 2 seconds is 120 frames, which is why the cases use 119 and 120 to stand on
    // either side of the end.
    Use({.loadDelay = 0, .advertLength = 2, .mode = c.mode});
    std::unique_ptr<FullScreenAd> ad;
    if (c.kind == AdKind::Rewarded) {
        auto rewarded = std::make_unique<RewardedAd>(**ads, AdUnits::kRewarded);
        // Watched before the move to the base pointer: the overload is chosen by the static type,
        // and the one for FullScreenAd does not record rewards.
        log.Watch(*rewarded);
        ad = std::move(rewarded);
    } else {
        ad = std::make_unique<InterstitialAd>(**ads, AdUnits::kInterstitial);
        log.Watch(*ad);
    }
    ad->Load();
    Frames(1);
    ASSERT_EQ(log.Take(), Lines{"loaded"});
    ad->Show();
    // The opening frame. The advert's time starts at zero here, so the frames counted by the case
    // are all viewing time.
    Frames(1);
    if (c.mode == AdMode::FailShow) {
        EXPECT_EQ(log.Take(), Lines{"failed to show: show failed"});
        EXPECT_FALSE(network().covering());
        // A failed show leaves nothing on the screen, so the rest of the sequence does not apply.
        return;
    }
    EXPECT_EQ(log.Take(), Lines{"opening"});
    EXPECT_TRUE(network().covering());
    Frames(c.frames);
    // The press comes after the counted frames and no time passes with it. At 119 frames it
    // therefore still counts as before the end, and at 120 the reward has already been given.
    if (c.pressBack) PressBack();
    // Brings the close caused by the press. Without a press it has nothing new to deliver.
    network().DeliverEvents();
    EXPECT_EQ(log.Take(), c.events);
    EXPECT_EQ(network().covering(), c.covering);
}

// The 600 frames of the waiting case are ten seconds, five times the advert's length, and the
// reward must still come once. In that mode the advert stays until the player closes it, while in
// watch mode it closes by itself.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShowPlay,
    testing::Values(
        ShowCase{"watch: reward at the end, then closed",
                 AdMode::Watch,
                 AdKind::Rewarded,
                 120,
                 false,
                 {"reward coins 150", "closed"},
                 false},
        ShowCase{
            "watch: nothing a frame before the end", AdMode::Watch, AdKind::Rewarded, 119, false, {}, true},
        ShowCase{"watch: an interstitial closes at its end",
                 AdMode::Watch,
                 AdKind::Interstitial,
                 120,
                 false,
                 {"closed"},
                 false},
        ShowCase{"closeearly: closed the frame after it opened",
                 AdMode::CloseEarly,
                 AdKind::Rewarded,
                 1,
                 false,
                 {"closed"},
                 false},
        ShowCase{"failshow", AdMode::FailShow, AdKind::Rewarded, 0, false, {}, false},
        ShowCase{"fill: the player waits, the advert stays",
                 AdMode::Fill,
                 AdKind::Rewarded,
                 600,
                 false,
                 {"reward coins 150"},
                 true},
        ShowCase{"fill: closed after the end keeps the reward",
                 AdMode::Fill,
                 AdKind::Rewarded,
                 120,
                 true,
                 {"reward coins 150", "closed"},
                 false},
        ShowCase{
            "fill: closed early, no reward", AdMode::Fill, AdKind::Rewarded, 119, true, {"closed"}, false}));

TEST_F(LocalNetwork, ChancesRepeatWithTheSeedAndFollowTheRates) {
    const auto outcomes = [&](std::uint32_t seed, double fillRate) {
        // A new network for each run, so the generator starts again from the seed and the earlier
        // runs have no influence.
        Use({.fillRate = fillRate, .loadDelay = 0}, seed);
        std::string filled;
        for (int i = 0; i < 64; ++i) {
            // A fresh advert per round, destroyed at the end of it, so each round makes one
            // independent load.
            InterstitialAd ad(**ads, AdUnits::kInterstitial);
            ad.Load();
            Frames(1);
            filled += ad.IsLoaded() ? 'x' : '.';
        }
        return filled;
    };
    // Kept as a string of 64 marks rather than a count, so two runs have to agree load by load and
    // not just in total.
    const std::string half = outcomes(7, 0.5);
    EXPECT_EQ(outcomes(7, 0.5), half);
    EXPECT_NE(outcomes(8, 0.5), half);
    const auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), 'x'); };
    // Half of 64 is 32 with a standard deviation of 4, so the limits lie four deviations away on
    // each side. With a fixed seed the result does not vary between runs.
    EXPECT_GT(count(half), 16) << half;
    EXPECT_LT(count(half), 48) << half;
    // At the ends of the range chance plays no part: a rate of 1 fills all 64 loads and a rate of
    // 0 fills none.
    EXPECT_EQ(count(outcomes(7, 1)), 64);
    EXPECT_EQ(count(outcomes(7, 0)), 0);
}

TEST_F(LocalNetwork, TheDefaultsFillMostLoadsAndFailNowAndThen) {
    Use({});
    int filled = 0, shown = 0, failedShows = 0;
    for (int i = 0; i < 200; ++i) {
        InterstitialAd ad(**ads, AdUnits::kInterstitial);
        ad.OnFailedToShow = [&](const AdFailure&) { ++failedShows; };
        ad.OnOpening = [&] { ++shown; };
        ad.Load();
        // One second per load, enough for the default delay to run out before the result is read.
        Frames(60);
        if (!ad.IsLoaded()) continue;
        ++filled;
        ad.Show();
        Frames(1);
        // Takes an opened advert off the screen, so it does not stand in the way of the next
        // round's show.
        ad.Destroy();
    }
    // More than 80% of the 200 loads fill, but not all of them, so a game run with the defaults
    // meets failures too.
    EXPECT_GT(filled, 160);
    EXPECT_LT(filled, 200);
    EXPECT_GT(failedShows, 0);
    // More than five openings for each failed show, so fewer than one show in six fails.
    EXPECT_GT(shown, failedShows * 5);
}

TEST_F(LocalNetwork, NewSettingsDecideTheLoadsThatAnswerAfterThem) {
    Use({.loadDelay = 1, .mode = AdMode::Fill});
    InterstitialAd ad(**ads, AdUnits::kInterstitial);
    log.Watch(ad);
    ad.Load();
    // Half of the one-second delay: the load is under way but not yet answered when the settings
    // change.
    Frames(30);
    // A copy, so changing it has no effect until SetSettings hands it back.
    LocalAdSettings settings = network().settings();
    ASSERT_TRUE(settings.Set("mode", "nofill"));
    network().SetSettings(settings);
    Frames(30);
    // The outcome is decided when the load answers and not when it is asked for; the fill mode in
    // force at Load no longer counts.
    EXPECT_EQ(log.Take(), Lines{"failed to load: no fill"});
}

TEST_F(LocalNetwork, TheBannerLoadsAfterTheDelayAndIsThenOnTheScreen) {
    Use({.loadDelay = 1, .mode = AdMode::Fill});
    BannerAd banner(**ads, AdUnits::kBanner, BannerSize::FullWidth(), BannerEdge::Top);
    log.Watch(banner);
    banner.Load();
    Frames(59);
    // At 59 frames the second is not yet over, and a banner that is still loading takes no place
    // on the screen.
    EXPECT_FALSE(network().banner());
    Frames(1);
    EXPECT_EQ(log.Take(), Lines{"loaded"});
    // Loading is enough for a banner: no Show call is needed, unlike for the full-screen adverts.
    ASSERT_TRUE(network().banner());
    EXPECT_EQ(network().banner()->unit, AdUnits::kBanner);
}

TEST_F(LocalNetwork, TheCountdownRunsOnTheFramesRealTime) {
    Use({.loadDelay = 0, .advertLength = 5, .mode = AdMode::Fill});
    RewardedAd ad(**ads, AdUnits::kRewarded);
    ad.Load();
    Frames(1);
    ad.Show();
    Frames(1);
    ASSERT_TRUE(network().shown());
    // The frame that opens the advert takes nothing off the countdown.
    EXPECT_DOUBLE_EQ(network().shown()->secondsLeft(), 5);
    // Ten long frames of a quarter second take 2.5 from the 5. Counting frames instead of time
    // would give a different result, and 0.25 is exact in binary, so the sum has no rounding
    // error.
    Frames(10, 0.25);
    EXPECT_DOUBLE_EQ(network().shown()->secondsLeft(), 2.5);
    EXPECT_EQ(network().shown()->unit, AdUnits::kRewarded);
    EXPECT_EQ(network().shown()->reward, (AdReward{.type = "coins", .amount = 150}));
}

} // namespace

// A window that sleeps while nothing moves asks the network when it next has something to do: each
// of its steps comes in time for a loop that sleeps until then.
TEST_F(LocalNetwork, SaysWhenItsNextStepIsDueSoThatASleepingWindowWakesForIt) {
    Use({.loadDelay = 0.75, .advertLength = 2, .mode = AdMode::Watch});
    EXPECT_EQ(network().SecondsUntilDue(), kNeverDue) << "nothing asked for";
    InterstitialAd ad(network(), AdUnits::kInterstitial);
    log.Watch(ad);
    ad.Load();
    // A quarter of a second out of 0.75 leaves the 0.5 checked next.
    Frames(1, 0.25);
    EXPECT_DOUBLE_EQ(network().SecondsUntilDue(), 0.5) << "the load answers after its delay";
    // Sleeps for exactly the time the network named. The load must be answered in this one step; a
    // wait reported too short would leave it pending.
    Frames(1, network().SecondsUntilDue());
    EXPECT_EQ(network().SecondsUntilDue(), kNeverDue) << "answered and delivered";
    EXPECT_EQ(log.Take(), Lines{"loaded"});
    ad.Show();
    // Zero means that the window must not sleep at all, or the advert would open only at its next
    // wake-up.
    EXPECT_EQ(network().SecondsUntilDue(), 0) << "a show asked for opens in the next frame";
    Frames(1);
    // The countdown moves with time, so the window has to keep drawing until the advert is gone.
    EXPECT_EQ(network().SecondsUntilDue(), 0) << "an advert on the screen runs every frame";
}

// What the game may rely on from any network: when events come, what is-loaded says, what a show
// leads to, and that a destroyed or dropped advert hears nothing more. Driven through the double,
// where the test decides every answer.
#include <gtest/gtest.h>

#include <thread>

#include "AdTestSupport.h"
#include "engine/World.h"
#include "engine/ads/AdNetworkDouble.h"
#include "engine/ads/AdUnits.h"

namespace {

using namespace engine;
using adtest::EventLog;
using adtest::InstalledNetwork;
using adtest::Lines;

// Each test has three parts: the advert asks, the double answers, and a delivery hands the
// resulting events to the handlers. Checks placed between the last two show what the game may not
// know yet.
struct AdContract : testing::Test {
    InstalledNetwork<AdNetworkDouble> ads;
    EventLog log;

    void Deliver() { ads->DeliverEvents(); }
    // Loaded, as the game sees it: the loaded event delivered.
    void Loaded(FullScreenAd& ad) {
        // Returns void because the ASSERT macros need it. They leave this helper alone, not the
        // test that called it.
        ad.Load();
        ASSERT_TRUE(ads->FillLoad(ad.kind()));
        Deliver();
        ASSERT_TRUE(ad.IsLoaded());
    }
};

// Loading, opening and closing are each checked before and after a delivery. Reading lines leaves
// the log as it is, while Take empties it, so every later check sees only new events.
TEST_F(AdContract, EveryEventWaitsForTheDeliveryPointAndIsLoadedForTheLoadedEvent) {
    InterstitialAd ad(*ads, AdUnits::kInterstitial);
    log.Watch(ad);
    ad.Load();
    ASSERT_TRUE(ads->FillLoad(AdKind::Interstitial));
    EXPECT_EQ(log.lines(), Lines{});
    EXPECT_FALSE(ad.IsLoaded()) << "loaded before the game was told";
    Deliver();
    EXPECT_EQ(log.Take(), Lines{"loaded"});
    EXPECT_TRUE(ad.IsLoaded());

    ad.Show();
    ASSERT_TRUE(ads->OpenAdvert());
    EXPECT_EQ(log.lines(), Lines{});
    Deliver();
    EXPECT_EQ(log.Take(), Lines{"opening"});
    ASSERT_TRUE(ads->CloseAdvert());
    EXPECT_EQ(log.lines(), Lines{});
    Deliver();
    EXPECT_EQ(log.Take(), Lines{"closed"});
}

struct ShowCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases may not capture anything. It returns
    // whether the network took every step.
    bool (*play)(AdNetworkDouble&); // what the network does with the advert the game showed
    Lines events;
    bool coveringAfter;
};

// Found by the test framework through the type's namespace; without it a failing case would be
// shown as raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

struct RewardedShow : AdContract, testing::WithParamInterface<ShowCase> {};

TEST_P(RewardedShow, EventsComeInTheOrderTheGameReliesOn) {
    RewardedAd ad(*ads, AdUnits::kRewarded);
    log.Watch(ad);
    Loaded(ad);
    // Throws away the loaded event, which is not part of the show.
    log.Take();
    ad.Show();
    EXPECT_TRUE(GetParam().play(*ads));
    // The events of the whole play are handed over in one delivery, so this also checks that the
    // queue keeps their order.
    Deliver();
    EXPECT_EQ(log.Take(), GetParam().events);
    EXPECT_EQ(ads->covering(), GetParam().coveringAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, RewardedShow,
    testing::Values(
        ShowCase{"watched",
                 [](AdNetworkDouble& n) { return n.OpenAdvert() && n.EarnReward() && n.CloseAdvert(); },
                 {"opening", "reward coins 150", "closed"},
                 false},
        ShowCase{"closed early",
                 [](AdNetworkDouble& n) { return n.OpenAdvert() && n.CloseAdvert(); },
                 {"opening", "closed"},
                 false},
        ShowCase{"failed to show",
                 [](AdNetworkDouble& n) { return n.FailShow(); },
                 {"failed to show: show failed"},
                 false},
        ShowCase{"still on the screen", [](AdNetworkDouble& n) { return n.OpenAdvert(); }, {"opening"}, true},
        // a second reward for the same advert is refused
        ShowCase{"rewarded once",
                 [](AdNetworkDouble& n) {
                     // The chain stops at the first step that goes wrong, so the refused reward is
                     // negated to let the advert close. One reward line in the events confirms
                     // that the refusal left nothing in the queue.
                     return n.OpenAdvert() && n.EarnReward() && !n.EarnReward() && n.CloseAdvert();
                 },
                 {"opening", "reward coins 150", "closed"},
                 false}));

// The same steps as in the watched case up to the reward; the kind of advert is what makes the
// difference.
TEST_F(AdContract, AnInterstitialEarnsNoReward) {
    InterstitialAd ad(*ads, AdUnits::kInterstitial);
    Loaded(ad);
    ad.Show();
    ASSERT_TRUE(ads->OpenAdvert());
    EXPECT_FALSE(ads->EarnReward());
}

// The first show has no load behind it; the second comes after the answer but before its delivery.
// Both are refused, and their events keep their places around the loaded event.
TEST_F(AdContract, AShowBeforeTheLoadedEventFailsToShow) {
    InterstitialAd ad(*ads, AdUnits::kInterstitial);
    log.Watch(ad);
    ad.Show();
    ad.Load();
    ASSERT_TRUE(ads->FillLoad(AdKind::Interstitial));
    ad.Show(); // answered, but the game has not been told
    // A refused show must leave nothing waiting that the network could open later.
    EXPECT_FALSE(ads->pendingShow());
    Deliver();
    EXPECT_EQ(log.Take(), (Lines{"failed to show: not loaded", "loaded", "failed to show: not loaded"}));
}

TEST_F(AdContract, AShownAdvertIsUsedUp) {
    InterstitialAd ad(*ads, AdUnits::kInterstitial);
    log.Watch(ad);
    Loaded(ad);
    log.Take();
    ad.Show();
    // Used up by the call to Show itself, before the advert has opened. The second show therefore
    // fails even though the screen is free again, until a new load is made.
    EXPECT_FALSE(ad.IsLoaded());
    ASSERT_TRUE(ads->OpenAdvert());
    ASSERT_TRUE(ads->CloseAdvert());
    ad.Show();
    Deliver();
    EXPECT_EQ(log.Take(), (Lines{"opening", "closed", "failed to show: not loaded"}));
}

TEST_F(AdContract, OnlyOneAdvertCoversTheScreen) {
    InterstitialAd first(*ads, AdUnits::kInterstitial);
    RewardedAd second(*ads, AdUnits::kRewarded);
    // Both adverts write to one log, so each gets a label.
    log.Watch(first, "first");
    log.Watch(second, "second");
    Loaded(first);
    Loaded(second);
    log.Take();
    first.Show();
    // Refused although the first advert is still waiting to open: a pending show already claims
    // the screen. That is why the refusal comes before "first opening" in the log.
    second.Show();
    ASSERT_TRUE(ads->OpenAdvert());
    Deliver();
    EXPECT_EQ(log.Take(), (Lines{"second failed to show: another advert showing", "first opening"}));
    EXPECT_TRUE(second.IsLoaded()) << "a refused show does not use the advert up";
}

// Destroys one advert with its loaded event in the queue and another while it is on the screen.
TEST_F(AdContract, ADestroyedAdvertHearsNothingMoreAndLeavesTheScreen) {
    InterstitialAd waiting(*ads, AdUnits::kInterstitial);
    log.Watch(waiting);
    waiting.Load();
    ASSERT_TRUE(ads->FillLoad(AdKind::Interstitial));
    waiting.Destroy(); // its loaded event is already queued
    Deliver();
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_FALSE(waiting.IsLoaded());
    // A destroyed advert cannot be used again: the load is ignored and no request reaches the
    // network.
    waiting.Load();
    EXPECT_FALSE(ads->HasPendingLoad(AdKind::Interstitial));

    InterstitialAd shown(*ads, AdUnits::kInterstitial);
    log.Watch(shown);
    Loaded(shown);
    shown.Show();
    ASSERT_TRUE(ads->OpenAdvert());
    // The screen is freed at once, without a delivery. The opening event was still in the queue
    // and is dropped, and no closed event follows, so the log holds just the earlier "loaded".
    shown.Destroy();
    EXPECT_FALSE(ads->covering());
    Deliver();
    EXPECT_EQ(log.Take(), Lines{"loaded"});
}

// The two adverts are dropped at different stages: the first has an answer in the queue, the
// second a request nobody has answered.
TEST_F(AdContract, AnAdvertWhoseObjectIsGoneHearsNothingAndItsPendingLoadIsForgotten) {
    auto ad = std::make_unique<RewardedAd>(*ads, AdUnits::kRewarded);
    log.Watch(*ad);
    ad->Load();
    ASSERT_TRUE(ads->FillLoad(AdKind::Rewarded));
    auto next = std::make_unique<RewardedAd>(*ads, AdUnits::kRewarded);
    next->Load();
    // Dropped without a destroy, as the game drops the rewarded advert of an earlier request.
    ad.reset();
    next.reset();
    Deliver();
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_FALSE(ads->HasPendingLoad(AdKind::Rewarded));
    // A new advert may take the freed place in the table; the old events still find nothing.
    RewardedAd fresh(*ads, AdUnits::kRewarded);
    // Watched so that a stray event would show: if the old loaded event found this advert, the log
    // would not be empty.
    log.Watch(fresh);
    Deliver();
    EXPECT_EQ(log.Take(), Lines{});
}

// The interstitial's closed handler destroys the advert it belongs to and makes the next one.
TEST_F(AdContract, AHandlerMayReplaceTheAdvertItBelongsTo) {
    std::unique_ptr<InterstitialAd> current;
    int replaced = 0;
    // A lambda cannot name itself, so it is passed to itself as an argument. The handler keeps a
    // copy of it for the next round.
    const auto request = [&](auto& self) -> void {
        // There is nothing to destroy on the first call.
        if (current) current->Destroy();
        current = std::make_unique<InterstitialAd>(*ads, AdUnits::kInterstitial);
        current->OnClosed = [&, self] {
            ++replaced;
            self(self);
        };
        current->Load();
    };
    request(request);
    ASSERT_TRUE(ads->FillLoad(AdKind::Interstitial));
    Deliver();
    current->Show();
    ASSERT_TRUE(ads->OpenAdvert());
    ASSERT_TRUE(ads->CloseAdvert());
    // While the closed handler runs, the advert it was set on is destroyed and freed, so the
    // delivery may not rely on that advert once it has called the handler.
    Deliver();
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(ads->HasPendingLoad(AdKind::Interstitial)) << "the next advert is loading";
}

TEST_F(AdContract, InitializationCompletesAtTheNextDeliveryOnTheMainThread) {
    std::thread::id ranOn;
    // A real network finishes starting on a thread of its own.
    std::thread network([&] { ads->Initialize([&] { ranOn = std::this_thread::get_id(); }); });
    // Waiting for the thread first means Initialize has returned, so the checks below show that
    // completion waits for the delivery and not for the thread.
    network.join();
    EXPECT_FALSE(ads->initialized());
    // A default thread id stands for no thread, so this says that the callback has not run.
    EXPECT_EQ(ranOn, std::thread::id());
    Deliver();
    EXPECT_TRUE(ads->initialized());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The old advert still exists but its calls lead nowhere: a load or show must neither fail hard
// nor end up at the network that took over.
TEST_F(AdContract, ANewNetworkCutsOffTheAdvertsOfTheOldOne) {
    engine::World world;
    world.SetAdverts(std::make_unique<AdNetworkDouble>());
    InterstitialAd old(world.adverts(), AdUnits::kInterstitial);
    AdNetworkDouble& replacement = world.SetAdverts(std::make_unique<AdNetworkDouble>());
    old.Load();
    EXPECT_TRUE(replacement.pendingLoads().empty());
    EXPECT_FALSE(old.IsLoaded());
    old.Show();
    EXPECT_FALSE(replacement.pendingShow());
}

TEST_F(AdContract, TheBannerShowsOnceLoadedUntilHiddenOrDestroyed) {
    BannerAd banner(*ads, AdUnits::kBanner, BannerSize::FullWidth(), BannerEdge::Top);
    log.Watch(banner);
    banner.Load();
    ASSERT_TRUE(ads->FillLoad(AdKind::Banner));
    // The network has answered, but as with the other adverts nothing changes before the delivery.
    // After it the banner appears without a call to Show.
    EXPECT_FALSE(ads->banner());
    Deliver();
    EXPECT_EQ(log.Take(), Lines{"loaded"});
    ASSERT_TRUE(ads->banner());
    EXPECT_EQ(ads->banner()->unit, AdUnits::kBanner);
    EXPECT_EQ(ads->banner()->size, BannerSize::FullWidth());
    EXPECT_EQ(ads->banner()->edge, BannerEdge::Top);
    banner.Hide();
    EXPECT_FALSE(ads->banner());
    // Hiding keeps the loaded banner, so it comes back without another load or delivery.
    banner.Show();
    EXPECT_TRUE(ads->banner());
    banner.Destroy();
    EXPECT_FALSE(ads->banner());
}

// Both banners are loaded and neither is hidden, but one is on the screen at a time. The one
// covered is not lost: it returns as soon as the later one is hidden.
TEST_F(AdContract, TheBannerLoadedLastIsTheOneOnTheScreen) {
    BannerAd top(*ads, AdUnits::kBanner, BannerSize::FullWidth(), BannerEdge::Top);
    BannerAd bottom(*ads, AdUnits::kBanner, BannerSize::Points(320, 50), BannerEdge::Bottom);
    bottom.Load();
    top.Load();
    ASSERT_TRUE(ads->FillLoad(AdKind::Banner)); // bottom's
    ASSERT_TRUE(ads->FillLoad(AdKind::Banner));
    Deliver();
    ASSERT_TRUE(ads->banner());
    EXPECT_EQ(ads->banner()->edge, BannerEdge::Top);
    top.Hide();
    ASSERT_TRUE(ads->banner());
    EXPECT_EQ(ads->banner()->edge, BannerEdge::Bottom);
}

// The failure is an event like the others and reaches the game at the delivery, with the reason in
// its text.
TEST_F(AdContract, AFailedBannerLoadShowsNothing) {
    BannerAd banner(*ads, AdUnits::kBanner, BannerSize::FullWidth(), BannerEdge::Top);
    log.Watch(banner);
    banner.Load();
    ASSERT_TRUE(ads->FailLoad(AdKind::Banner));
    Deliver();
    EXPECT_EQ(log.Take(), Lines{"failed to load: no fill"});
    EXPECT_FALSE(ads->banner());
}

} // namespace

// The program's frame with adverts: while one covers the screen the game is suspended (no frame,
// sound paused, real time passing), the player's input goes to the advert, and the handlers run
// between two frames of the game.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ads/AdLayout.h"
#include "engine/ads/AdNetworkDouble.h"
#include "engine/ads/AdUnits.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
// Set on the input in the fixture's constructor and passed to AdLayout by CloseControl, so a
// simulated tap lands where the advert's control is laid out. Both uses must keep the same size.
constexpr int kWidth = 540, kHeight = 960;

// What the game saw of its frames.
struct GameWatcher : ComponentOf<GameWatcher> {
    // Counts the game frames that really ran. The tests compare it before and after a cover to
    // show that none ran in between.
    int updates = 0;
    int backKeys = 0;
    // Summed per frame, so one finger held for three game frames adds three. The tests care only
    // whether it is zero.
    int touchesSeen = 0;
    // Zero stands for "not recorded yet", which works because the game's first frame already has
    // number 1.
    std::uint64_t firstFrameAfterClose = 0;
    // Points at a local variable of the test that sets it, so game frames may run only while that
    // test body is active.
    bool* closedFlag = nullptr;
    void Update() override {
        ++updates;
        const Input& in = world().input();
        if (in.GetKeyDown(Key::Escape)) ++backKeys;
        touchesSeen += in.touchCount();
        if (closedFlag && *closedFlag && !firstFrameAfterClose)
            firstFrameAfterClose = world().time().frameCount;
    }
};

// Member order matters here: the advert is declared last and destroyed first, while the world and
// the network it refers to still exist.
struct Presenter : testing::Test {
    World world;
    // The world owns the network; this pointer just lets the tests decide when a load fills, an
    // advert opens or a close happens.
    AdNetworkDouble* ads = &world.SetAdverts(std::make_unique<AdNetworkDouble>());
    HeadlessRunner input{world, kFrame};
    GameWatcher& game = world.CreateObject("game").AddComponent<GameWatcher>();
    std::unique_ptr<RewardedAd> advert = std::make_unique<RewardedAd>(*ads, AdUnits::kRewarded);

    Presenter() { input.SetScreenSize(kWidth, kHeight); }

    // One frame as the program runs it; true when the game's frame ran.
    bool Frame() {
        // The cover is read after the step, so the frame in which an advert opens already reports
        // false, and the one that handles its close reports true.
        input.StepBesideAdverts();
        return !world.covered();
    }
    bool covering() const { return ads->covering(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Loaded, shown and covering the screen.
    void Cover() {
        // Costs one game frame and one covered frame: the filled load is delivered in the first,
        // and the opening takes effect in the second. Tests that count frames have to include
        // both.
        advert->Load();
        ASSERT_TRUE(ads->FillLoad(AdKind::Rewarded));
        Frame();
        ASSERT_TRUE(advert->IsLoaded());
        advert->Show();
        ASSERT_TRUE(ads->OpenAdvert());
        EXPECT_FALSE(Frame());
        ASSERT_TRUE(covering());
    }
    Vector2 CloseControl() const { return AdLayout::FullScreen(kWidth, kHeight).close.Center(); }
};

TEST_F(Presenter, ACoveringAdvertSuspendsTheGameWhileRealTimePasses) {
    Frames(3);
    ASSERT_EQ(game.updates, 3);
    Cover();
    // Taken after Cover, so these values already hold its game frame and its covered frame.
    // Whatever changes from here on comes from the 120 frames below.
    const int updates = game.updates;
    const std::uint64_t frames = world.time().frameCount;
    const double realTime = world.time().realTime, gameTime = world.time().time;
    EXPECT_TRUE(world.recorder().paused());

    Frames(120);
    EXPECT_EQ(game.updates, updates) << "a game frame ran under the advert";
    EXPECT_EQ(world.time().frameCount, frames);
    EXPECT_EQ(world.time().time, gameTime);
    // The 120 frames add 2 seconds of real time while the game's own time stands still.
    EXPECT_NEAR(world.time().realTime, realTime + 120 * kFrame, 1e-9);
    // 121 rather than 120, because the covered frame inside Cover counts towards the advert as
    // well.
    EXPECT_NEAR(ads->shown()->elapsed, 121 * kFrame, 1e-9) << "the covered frames count for the advert";
    EXPECT_TRUE(world.recorder().paused());
    EXPECT_EQ(world.coveredFrames(), 121u);

    ASSERT_TRUE(ads->CloseAdvert());
    // The close takes effect at the start of this step, so the game gets its frame in the same
    // step and no empty frame lies between.
    EXPECT_TRUE(Frame());
    EXPECT_EQ(game.updates, updates + 1);
    EXPECT_FALSE(world.recorder().paused());
}

TEST_F(Presenter, HandlersRunBetweenFramesAndTheGameGoesOnInTheFrameAfterTheClose) {
    bool showing = false, closed = false;
    // Frame numbers seen by the handlers. They are compared with the number the watcher stores in
    // Update, which shows on which side of a game frame each handler ran.
    std::uint64_t openedAt = 0, closedAt = 0;
    advert->OnOpening = [&] {
        showing = true;
        openedAt = world.time().frameCount;
        // Idle means that no phase of the world's frame is under way, so a handler cannot change
        // objects in the middle of an update.
        EXPECT_EQ(world.phase(), FramePhase::Idle);
    };
    advert->OnClosed = [&] {
        showing = false;
        closed = true;
        closedAt = world.time().frameCount;
        EXPECT_EQ(world.phase(), FramePhase::Idle);
    };
    game.closedFlag = &closed;
    // Two frames here and one in Cover make three, so the opening sees 3. The ten covered frames
    // leave the count alone, the close still sees 3, and the next game frame is number 4.
    Frames(2);
    Cover();
    EXPECT_TRUE(showing);
    EXPECT_EQ(openedAt, 3u) << "opening comes after the game's last frame";
    Frames(10);
    ads->CloseAdvert();
    Frame();
    EXPECT_FALSE(showing);
    EXPECT_EQ(closedAt, 3u);
    EXPECT_EQ(game.firstFrameAfterClose, 4u) << "the first game frame after the close sees it closed";
}

struct InputCase {
    const char* name;
    // A plain function pointer, so the cases' lambdas cannot capture; the close control's centre
    // is handed in because it comes from the fixture.
    void (*act)(HeadlessRunner&, Vector2 closeControl);
    // Frames run after the input before the cover is checked.
    int frames;
    bool closes;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

struct AdvertInput : Presenter, testing::WithParamInterface<InputCase> {};

TEST_P(AdvertInput, ClosesTheAdvertOnlyThroughItsControls) {
    Cover();
    // The input is given between two frames, so the frames after it are the first to see it.
    GetParam().act(input, CloseControl());
    Frames(GetParam().frames);
    EXPECT_EQ(covering(), !GetParam().closes);
    // What the advert took never reaches the game, even in the frames after.
    Frames(3);
    EXPECT_EQ(game.backKeys, 0);
    // While the advert stays, no game frame runs and the touch count could not grow anyway. After
    // a close the three extra frames do run, and a leaked touch would show up in them.
    if (GetParam().closes) {
        EXPECT_EQ(game.touchesSeen, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, AdvertInput,
    testing::Values(InputCase{"a click on the close control",
                              [](HeadlessRunner& in, Vector2 c) {
                                  in.TouchDown(c);
                                  in.TouchUp(c);
                              },
                              2, true},
                    InputCase{"the back key", [](HeadlessRunner& in, Vector2) { in.PressKey(Key::Escape); },
                              1, true},
                    InputCase{"a press on the control without its release yet",
                              [](HeadlessRunner& in, Vector2 c) { in.TouchDown(c); }, 3, false},
                    InputCase{"a tap elsewhere",
                              [](HeadlessRunner& in, Vector2) {
                                  // The middle of the screen, (270, 480), is well away from the
                                  // control in the top right corner.
                                  in.TouchDown({kWidth / 2.0f, kHeight / 2.0f});
                                  in.TouchUp({kWidth / 2.0f, kHeight / 2.0f});
                              },
                              3, false},
                    InputCase{"pressed on the control, released off it",
                              [](HeadlessRunner& in, Vector2 c) {
                                  in.TouchDown(c);
                                  // 200 pixels left and down from the corner, since y grows
                                  // upwards here. The finger was on the control at the press but
                                  // has left it at the release.
                                  in.TouchMove({c.x - 200, c.y - 200});
                                  in.TouchUp({c.x - 200, c.y - 200});
                              },
                              4, false},
                    InputCase{"pressed elsewhere, released on the control",
                              [](HeadlessRunner& in, Vector2 c) {
                                  // The mirrored case: the release is on the control, but a press
                                  // that began elsewhere must not close the advert.
                                  in.TouchDown({c.x - 200, c.y - 200});
                                  in.TouchMove(c);
                                  in.TouchUp(c);
                              },
                              4, false}));

TEST_F(Presenter, ARewardedAdvertClosedByThePlayerBeforeItsEndPaysNothing) {
    int rewards = 0;
    advert->OnEarnedReward = [&](const AdReward&) { ++rewards; };
    Cover();
    input.PressKey(Key::Escape);
    Frame();
    EXPECT_FALSE(covering());
    // The close has already emptied the screen, so the double refuses the reward instead of
    // queueing it.
    EXPECT_FALSE(ads->EarnReward()) << "no advert on the screen to earn a reward from";
    // Gives a reward event queued by mistake the time to reach the handler before the count is
    // checked.
    Frames(2);
    EXPECT_EQ(rewards, 0);
}

TEST_F(Presenter, TheCloseControlHasAScriptNameWhileAnAdvertIsOnTheScreen) {
    // Without an advert on the screen the lookup gives no point, even for the right name.
    EXPECT_FALSE(ads->ControlCentre(AdNetwork::kCloseControl, kWidth, kHeight));
    Cover();
    EXPECT_EQ(ads->ControlCentre(AdNetwork::kCloseControl, kWidth, kHeight), CloseControl());
    EXPECT_FALSE(ads->ControlCentre("Play", kWidth, kHeight));
}

TEST(AdLayout, TheBannerSpansTheTopOfTheScreen) {
    // 540 * 50 / 320 is 84.375, expected as 84, and stays below the cap of 12% of 960, about 115.
    // The y of 876 puts the banner at the top because y starts at the bottom edge.
    const Rect portrait = AdLayout::Banner(BannerSize::FullWidth(), BannerEdge::Top, 540, 960);
    EXPECT_EQ(portrait, (Rect{0, 960 - 84, 540, 84})); // 50/320 of the width
    // The ratio alone would give 1920 * 50 / 320 = 300 pixels; the cap of 12% of 1000 brings it
    // down to 120.
    const Rect wide = AdLayout::Banner(BannerSize::FullWidth(), BannerEdge::Top, 1920, 1000);
    EXPECT_EQ(wide, (Rect{0, 1000 - 120, 1920, 120})) << "at most 12% of the height";
    // 720 pixels over 360 points is a scale of 2, so 320 by 50 points become 640 by 100 pixels.
    // Centring leaves (720 - 640) / 2 = 40 on each side.
    const Rect fixed = AdLayout::Banner(BannerSize::Points(320, 50), BannerEdge::Bottom, 720, 1280);
    EXPECT_EQ(fixed, (Rect{40, 0, 640, 100})) << "points of a 360-point-wide screen, centred";
}

TEST(AdLayout, TheCloseControlIsInTheTopRightCornerAndBigEnoughForAFinger) {
    // A portrait, a landscape and a very small screen. On the last one the minimum control size
    // still has to fit inside the edges and keep its centre in the upper right quarter, beyond
    // (60, 100).
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}, std::pair{120, 200}}) {
        const AdScreenLayout layout = AdLayout::FullScreen(w, h);
        const Rect close = layout.close;
        EXPECT_GE(close.width, AdLayout::kSmallestControl);
        EXPECT_GE(close.height, AdLayout::kSmallestControl);
        EXPECT_LE(close.x + close.width, float(w));
        EXPECT_LE(close.y + close.height, float(h));
        EXPECT_GT(close.Center().x, w / 2.0f);
        EXPECT_GT(close.Center().y, h / 2.0f);
        // The countdown must not lie over the point that a tap on the control aims at.
        EXPECT_FALSE(layout.countdown.Contains(close.Center()));
    }
}

} // namespace

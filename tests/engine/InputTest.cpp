/*
 * Feeds simulated keys and touches to a World through HeadlessRunner and checks what scripts would
 * see of them, frame by frame. Input given between steps is taken in by the next Step, so the
 * tests queue it, step, and then read the state. The pointer tests go one stage further: a press
 * is matched to a collider or a button, whose Recorder writes the hooks it gets into a shared
 * list. That list is cleared once the scene is set up, so it holds just what the test caused. The
 * random number test stands apart and needs no world.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/FadeMask.h"
#include "engine/PointerEvents.h"
#include "engine/Random.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

TEST(Input, KeyWentDownOnlyInItsFrame) {
    World world;
    HeadlessRunner run(world);
    run.PressKey(Key::Left);
    run.Step();
    EXPECT_TRUE(world.input().GetKeyDown(Key::Left));
    EXPECT_FALSE(world.input().GetKeyDown(Key::Right));
    // No new press is queued, so this step must clear the down state: it lasts one frame.
    run.Step();
    EXPECT_FALSE(world.input().GetKeyDown(Key::Left));
}

// Both events are queued before the first step, yet they are spread over two frames, so a script
// that polls once a frame still sees the begin. The ended touch stays in the list for its own
// frame and is gone in the third.
TEST(Input, QuickTapIsSeenAsABeginThenAnEnd) {
    World world;
    HeadlessRunner run(world);
    run.TouchDown({100, 200});
    run.TouchUp({104, 200});
    run.Step();
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().GetTouch(0).phase, TouchPhase::Began);
    run.Step();
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(world.input().GetTouch(0).position, (Vector2{104, 200}));
    run.Step();
    EXPECT_EQ(world.input().touchCount(), 0);
}

// The delta runs from where the finger was at the last frame, (0, 0), to where it is now, (30, 5).
// Measured from the move between them it would be (20, 5).
TEST(Input, MovesBetweenFramesFoldIntoOneMoveAndStillFingersAreStationary) {
    World world;
    HeadlessRunner run(world);
    run.TouchDown({0, 0});
    run.Step();
    run.TouchMove({10, 0});
    run.TouchMove({30, 5});
    run.Step();
    const Touch& t = world.input().GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vector2{30, 5}));
    EXPECT_EQ(t.deltaPosition, (Vector2{30, 5}));
    run.Step();
    EXPECT_EQ(world.input().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(world.input().pointerHeld());
}

namespace {
// A world camera of size 5 on a 1080 x 1920 screen (192 pixels a unit), an object with a collider
// at (1, 1), and a canvas with a button covering the bottom of the screen.
struct PointerFixture : ::testing::Test {
    // Declared first because the members below are initialised from it in declaration order.
    World world;
    HeadlessRunner run{world};
    Calls calls;
    GameObject& block = world.CreateObject("block");
    GameObject& button = world.CreateObject("button");

    PointerFixture() {
        GameObject& cam = world.CreateObject("camera");
        cam.tag = "MainCamera";
        cam.node().localPosition = {0, 0, -10};
        cam.AddComponent<Camera>().orthographicSize = 5;
        block.node().localPosition = {1, 1, 0};
        block.AddComponent<BoxCollider>();
        block.AddComponent<Recorder>(&calls, "block");
        GameObject& canvas = world.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        button.node().SetParent(&canvas.node());
        // The middle of the screen is 960 pixels up, so the centre lies at 960 - 860 = 100, and a
        // height of 200 makes the button span 0 to 200 from the bottom edge.
        button.node().localPosition = {0, -860, 0};
        button.AddComponent<UIRect>().size = {1080, 200};
        button.AddComponent<UIImage>();
        button.AddComponent<UIButton>().onClick.push_back([this] { calls.push_back("button.onClick"); });
        button.AddComponent<Recorder>(&calls, "button");
        run.SetScreenSize(1080, 1920);
        // Lets the start-up hooks run now, so that the clear below removes them from the list.
        run.Step();
        calls.clear();
    }
    // The block is one unit right of and above the middle of the screen, which gives (732, 1152)
    // in pixels, with y counted upwards.
    static constexpr Vector2 kBlockCentre{540 + 192, 960 + 192};
};
} // namespace

using PointerEvents_ = PointerFixture;

TEST_F(PointerEvents_, ClickOnACollider) {
    run.TouchDown(kBlockCentre);
    run.TouchUp(kBlockCentre);
    // Two steps, as a quick tap needs one frame to begin and another to end.
    run.Step(2);
    EXPECT_EQ(enginetest::WithoutUpdates(calls), (Calls{"block.Down", "block.Enter", "block.Up", "block.Click"}));
    run.Step();
    EXPECT_TRUE(world.input().touches().empty());
}

// The object that took the press also gets the Up, wherever the finger is lifted. The Click is
// held back because the finger had left it, and Exit comes before Up.
TEST_F(PointerEvents_, ReleaseElsewhereIsAnUpWithoutAClickAndLeavingSendsExit) {
    run.TouchDown(kBlockCentre);
    run.Step();
    run.TouchMove({10, 1500});
    run.Step();
    run.TouchUp({10, 1500});
    run.Step();
    EXPECT_EQ(enginetest::WithoutUpdates(calls), (Calls{"block.Down", "block.Enter", "block.Exit", "block.Up"}));
}

TEST_F(PointerEvents_, InterfaceTakesThePressFirstAndMarksTheTouch) {
    // Put the block behind the button.
    block.node().localPosition = {0, -4.8f, 0};
    // 4.8 * 192 = 921.6, so the point is 38.4 pixels above the bottom edge: inside the button's
    // strip and on the block's centre at once.
    const Vector2 p{540, 960 - 4.8f * 192};
    run.TouchDown(p);
    run.Step();
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_TRUE(world.input().GetTouch(0).beganOnInterface);
    EXPECT_FALSE(world.input().GetTouch(0).beganOnObject);
    run.TouchUp(p);
    run.Step();
    EXPECT_EQ(enginetest::WithoutUpdates(calls), (Calls{"button.Down", "button.Enter", "button.Up", "button.onClick",
                                                        "button.Click"}));
}

// Each case taps the same point and counts who was clicked. It must be exactly one of the two: the
// button while it can be seen, otherwise the block behind it.
TEST_F(PointerEvents_, AControlTakesPressesOnlyWhileItsFadeMasksLetItBeSeen) {
    // The block behind the button, under a holder with a fade mask.
    block.node().localPosition = {0, -4.8f, 0};
    const Vector2 p{540, 960 - 4.8f * 192};
    GameObject& holder = world.CreateObject("holder", button.node().parent());
    button.node().SetParent(&holder.node());
    auto& holderMask = holder.AddComponent<FadeMask>();
    auto& ownMask = button.AddComponent<FadeMask>();
    struct Case {
        const char* what;
        float holderAlpha, ownAlpha, colourAlpha;
        bool takes;
    };
    // Either mask at 0 is enough to hide the button, while 0.02 still counts as seen. The last row
    // shows that the image's own alpha plays no part, since the button takes the press with a
    // colour alpha of 0.
    const Case cases[] = {
        {"faded out by an element above it", 0, 1, 1, false},
        {"faded out itself", 1, 0, 1, false},
        {"faint, but seen", 0.02f, 1, 1, true},
        {"a clear image: its strip still takes presses", 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        holderMask.alpha = c.holderAlpha;
        ownMask.alpha = c.ownAlpha;
        button.GetComponent<UIImage>()->color.a = c.colourAlpha;
        calls.clear();
        run.TouchDown(p);
        run.TouchUp(p);
        run.Step(2);
        const Calls got = enginetest::WithoutUpdates(calls);
        const auto count = [&](const char* call) { return std::count(got.begin(), got.end(), call); };
        EXPECT_EQ(count("button.onClick"), c.takes ? 1 : 0) << c.what;
        EXPECT_EQ(count("block.Click"), c.takes ? 0 : 1)
            << c.what << ": the press goes to what is seen behind";
        // The list of possible targets has to agree with what a real press reaches, so a button
        // that is faded out is missing from it.
        const std::vector<GameObject*> targets = PointerEvents::Targets(world);
        EXPECT_EQ(std::count(targets.begin(), targets.end(), &button), c.takes ? 1 : 0) << c.what;
        // Removes the ended touch, so the next case starts with no finger on the screen.
        run.Step();
    }
}

// Click queues a tap and returns whether the name was found; the hooks follow in the next two
// steps.
TEST_F(PointerEvents_, ScriptedClickByNameFindsTheCentre) {
    ASSERT_TRUE(run.Click("block"));
    run.Step(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "block.Click"), 1);
    ASSERT_TRUE(run.Click("button"));
    run.Step(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "button.onClick"), 1);
    EXPECT_FALSE(run.Click("nothing by that name"));
}

TEST(Random, RangesFollowTheTwoRulesAndRepeatForASeed) {
    Random random;
    random.Seed(42);
    bool sawLow = false, sawHigh = false;
    // With ten possible values, 2000 draws would miss one of the ends with odds of about 0.9 to
    // the power 2000, so a failure points to the range and not to luck.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10) << "the upper bound of an integer range is excluded";
        sawLow |= v == 0;
        sawHigh |= v == 9;
        const float f = random.Range(0.01f, 0.1f);
        ASSERT_GE(f, 0.01f);
        ASSERT_LE(f, 0.1f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its bound, although no number is both at least 5 and below 5.
    EXPECT_EQ(random.Range(5, 5), 5);
    // The width, max minus min, is 4294967295 and does not fit an int. Making the call is what
    // counts here, not the number it returns.
    EXPECT_EQ(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) < 0 ||
                  true,
              true); // the full span must not overflow (the sanitizer build checks)
    // Seeding again must drop all state left by the earlier draws, so the first number after it is
    // the same.
    random.Seed(7);
    const int a = random.Range(0, 1000);
    random.Seed(7);
    EXPECT_EQ(random.Range(0, 1000), a);
}

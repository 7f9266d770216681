// SDL's events as the game receives them: pixels of the drawable with y up, the mouse as finger 0,
// touches from 1, one input path, keys, and the app's lifecycle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"
#include "engine/sdl/SdlEventInjector.h"
#include "engine/sdl/SdlEvents.h"
#include "engine/sdl/SdlVideo.h"

using namespace engine;
using Inject = SdlEventInjector;

namespace {

class SdlInput : public ::testing::Test {
protected:
    SdlInput() : video(SdlVideo::Open({.width = 540, .height = 960, .offscreen = true})), events(*video) {
        events.Poll(world); // whatever an earlier test left in SDL's queue
    }
    // The events pushed so far, taken as the next frame's input.
    SdlLifecycle Frame() {
        const SdlLifecycle life = events.Poll(world);
        world.input().BeginFrame();
        return life;
    }
    const Touch* TouchOf(int finger) { return world.input().FindTouch(finger); }

    World world;
    std::unique_ptr<SdlVideo> video;
    SdlEvents events;
};

TEST_F(SdlInput, TheLeftMouseButtonIsFingerZeroInPixelsFromTheBottomLeft) {
    Inject::MouseButton(10, 20, true);
    Frame();
    ASSERT_NE(TouchOf(0), nullptr);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(0)->position, (Vector2{10.5f, 939.5f}));
    EXPECT_EQ(world.input().screenWidth(), 540);

    Inject::MouseMotion(30, 40);
    Frame();
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(0)->position, (Vector2{30.5f, 919.5f}));

    Inject::MouseButton(30, 40, false);
    Frame();
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);

    Inject::MouseMotion(100, 0);
    Frame();
    EXPECT_EQ(world.input().touchCount(), 0) << "a mouse that is not pressed only points";
    EXPECT_EQ(world.input().pointerPosition(), (Vector2{100.5f, 959.5f}));
}

TEST_F(SdlInput, EventsSdlMakesFromTheOtherPathAreDropped) {
    Inject::MouseButton(10, 20, true, /*synthesized=*/true);
    Inject::MouseMotion(15, 20, true);
    Inject::Touch(Inject::Finger::Down, 5, 0.5f, 0.5f, /*synthesized=*/true);
    Frame();
    EXPECT_EQ(world.input().touchCount(), 0);
    EXPECT_FALSE(world.input().pointerKnown());
}

TEST_F(SdlInput, TouchesAreFingersFromOneInDrawablePixels) {
    Inject::Touch(Inject::Finger::Down, 777, 0.5f, 0.25f);
    Inject::Touch(Inject::Finger::Down, 888, 0.1f, 0.9f);
    Frame();
    ASSERT_NE(TouchOf(1), nullptr);
    ASSERT_NE(TouchOf(2), nullptr);
    EXPECT_EQ(TouchOf(1)->position, (Vector2{270, 720}));
    EXPECT_NEAR(TouchOf(2)->position.x, 54, 1e-3);
    EXPECT_NEAR(TouchOf(2)->position.y, 96, 1e-3);

    Inject::Touch(Inject::Finger::Up, 777, 0.5f, 0.25f);
    Inject::Touch(Inject::Finger::Move, 123, 0.5f, 0.5f); // a finger never seen to begin
    Frame();
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(world.input().touchCount(), 2);

    Inject::Touch(Inject::Finger::Down, 999, 0.2f, 0.2f);
    Frame();
    ASSERT_NE(TouchOf(1), nullptr) << "a lifted finger's number is given to the next one";
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Stationary);
}

TEST_F(SdlInput, KeysAndTheBackButtonReachTheGame) {
    Inject::KeyPress(Key::Left, true);
    Inject::KeyPress(Key::Left, false);
    Inject::KeyPress(Key::Enter, true);
    Frame();
    EXPECT_TRUE(world.input().GetKeyDown(Key::Left));
    EXPECT_TRUE(world.input().GetKey(Key::Enter));
    EXPECT_FALSE(world.input().GetKey(Key::Left));

    Inject::BackButton(true);
    Frame();
    EXPECT_TRUE(world.input().GetKeyDown(Key::Escape)) << "the phone's back key is Escape";
}

struct LifecycleCase {
    const char* name;
    void (*inject)();
    bool quit, suspend, hidden;
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class SdlLifecycleEvents : public SdlInput, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(SdlLifecycleEvents, AreReportedToTheLoop) {
    const LifecycleCase& c = GetParam();
    Inject::MouseButton(50, 50, true);
    Frame();
    c.inject();
    const SdlLifecycle life = Frame();
    EXPECT_EQ(life.quit, c.quit);
    EXPECT_EQ(life.suspend, c.suspend);
    EXPECT_EQ(life.hidden, c.hidden);
    if (c.suspend) {
        EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended) << "a press held into a suspend is ended";
    }
}

INSTANTIATE_TEST_SUITE_P(
    SdlEvents, SdlLifecycleEvents,
    ::testing::Values(LifecycleCase{"quit", [] { Inject::Quit(); }, true, false, false},
                      LifecycleCase{"window_closed", [] { Inject::WindowChange(Inject::Window::Close); },
                                    true, false, false},
                      LifecycleCase{"focus_lost", [] { Inject::WindowChange(Inject::Window::FocusLost); },
                                    false, true, false},
                      LifecycleCase{"minimised", [] { Inject::WindowChange(Inject::Window::Minimized); },
                                    false, true, true},
                      LifecycleCase{"to_the_background", [] { Inject::WillEnterBackground(); }, false, true,
                                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// A window that was covered, or whose pixels the system dropped, is to be shown again: the loop,
// which presents only frames that changed, is told, on a poll or after a wait.
TEST_F(SdlInput, AnExposedWindowIsReportedSoThatItIsPresentedAgain) {
    EXPECT_FALSE(Frame().exposed);
    Inject::WindowChange(Inject::Window::Exposed);
    EXPECT_TRUE(Frame().exposed);
    EXPECT_FALSE(Frame().exposed) << "news once, not a state";
    Inject::WindowChange(Inject::Window::Exposed);
    EXPECT_TRUE(events.WaitAndPoll(world, 0).exposed);
}

TEST_F(SdlInput, ARestoredWindowIsShownAgain) {
    Inject::WindowChange(Inject::Window::Minimized);
    EXPECT_TRUE(Frame().hidden);
    EXPECT_TRUE(events.WaitAndPoll(world, 0).hidden) << "still hidden with nothing new";
    Inject::WindowChange(Inject::Window::Restored);
    const SdlLifecycle life = events.WaitAndPoll(world, 0);
    EXPECT_TRUE(life.resumed);
    EXPECT_FALSE(life.hidden);
}

// A test program runs one game after another: the window of one that has ended may leave events in
// SDL's queue, and the next must not take them as its own (a hidden window would stop its frames).
TEST_F(SdlInput, EventsOfAWindowThatIsNotThisRunsAreNotItsNews) {
    const std::uint32_t gone = 4242;
    ASSERT_NE(video->windowId(), gone);
    Inject::WindowChange(Inject::Window::Minimized, gone);
    Inject::WindowChange(Inject::Window::Close, gone);
    const SdlLifecycle life = Frame();
    EXPECT_FALSE(life.hidden);
    EXPECT_FALSE(life.suspend);
    EXPECT_FALSE(life.quit);
    Inject::WindowChange(Inject::Window::Minimized, video->windowId());
    EXPECT_TRUE(Frame().hidden) << "its own window's are";
}

} // namespace

// A recording played in a window keeps the window's own input out of the game, not its lifecycle.
TEST_F(SdlInput, MutedInputHandsOnNoKeyMouseOrTouchButTheLifecycleStill) {
    events.SetInputMuted(true);
    Inject::KeyPress(Key::Left, true);
    Inject::MouseButton(10, 20, true);
    Inject::MouseMotion(30, 40);
    Inject::Touch(Inject::Finger::Down, 777, 0.5f, 0.25f);
    Inject::WindowChange(Inject::Window::FocusLost);
    const SdlLifecycle life = Frame();
    EXPECT_TRUE(life.suspend);
    EXPECT_FALSE(world.input().GetKeyDown(Key::Left));
    EXPECT_EQ(world.input().touchCount(), 0);
    EXPECT_FALSE(world.input().pointerKnown());

    events.SetInputMuted(false);
    Inject::KeyPress(Key::Left, false);
    Inject::KeyPress(Key::Left, true);
    Frame();
    EXPECT_TRUE(world.input().GetKeyDown(Key::Left));
}

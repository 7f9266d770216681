// A window sleeps between frames until the world says its next step is due. Every kind of step is
// shown here to wake such a loop in time: one the query missed would come only at the loop's
// longest sleep, or never.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestSleep = 0.25; // the window's

// A component whose step notes the real time it came at; its own Update may be due at a set time.
class Step : public ComponentOf<Step> {
public:
    std::optional<double> cameAt;
    double updateDueAt = kNeverDue; // real time
    bool updateRan = false;

    void Came() {
        if (!cameAt) cameAt = world().time().realTime;
    }
    void Update() override {
        if (world().time().realTime + 1e-9 >= updateDueAt) {
            Came();
            updateDueAt = kNeverDue;
        }
    }
    double SecondsUntilUpdateDue() const override { return updateDueAt - world().time().realTime; }
};

struct Source {
    std::string name;
    double timeScale;
    std::function<void(World&, Step&)> start;
    double comesAfter; // real seconds
    bool timed = true;
};

// As the window's loop: a frame, then a sleep until the world's next step (a frame at the least,
// the longest sleep at the most).
struct IdleLoop {
    World world;
    Step& step = world.CreateObject("step").AddComponent<Step>();
    int frames = 0;

    double Sleep() {
        const double due = world.SecondsUntilDue();
        return due <= kFrame ? kFrame : std::min(due, kLongestSleep);
    }
    void RunUntilStep(double limit) {
        while (!step.cameAt && world.time().realTime < limit) {
            world.RunFrame(Sleep());
            ++frames;
        }
    }
    // Frames until nothing is left to follow up.
    void Settle() {
        for (int i = 0; i < 10 && world.SecondsUntilDue() == 0; ++i)
            world.RunFrame(kFrame);
    }
};

Sequence WaitThen(Step& s, WaitKind kind, double seconds) {
    if (kind == WaitKind::Seconds) co_await wait::Seconds(seconds);
    if (kind == WaitKind::RealSeconds) co_await wait::RealSeconds(seconds);
    s.Came();
}

Sequence WaitFrames(Step& s, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await wait::NextFrame();
    s.Came();
}

} // namespace

TEST(Idle, EveryKindOfStepWakesTheSleepingLoopInTime) {
    const Source sources[] = {
        {"game-time wait", 1, [](World&, Step& s) { s.StartSequence(WaitThen(s, WaitKind::Seconds, 1.5)); }, 1.5},
        {"game-time wait at half speed", 0.5,
         [](World&, Step& s) { s.StartSequence(WaitThen(s, WaitKind::Seconds, 0.5)); }, 1.0},
        {"real-time wait in a pause", 0,
         [](World&, Step& s) { s.StartSequence(WaitThen(s, WaitKind::RealSeconds, 0.7)); }, 0.7},
        {"delayed call", 1, [](World&, Step& s) { s.Invoke([&s] { s.Came(); }, 0.9f); }, 0.9},
        {"frame waits", 1, [](World&, Step& s) { s.StartSequence(WaitFrames(s, 5)); }, 5 * kFrame, false},
        {"tween", 1,
         [](World& w, Step& s) {
             float value = 0;
             w.tweens()
                 .To<float>(s.gameObject(), [value] { return value; }, [](float) {}, 1.0f, 0.6f)
                 .OnComplete([&s] { s.Came(); });
         },
         0.6, false},
        {"real-time tween in a pause", 0,
         [](World& w, Step& s) {
             w.tweens()
                 .To<float>(s.gameObject(), [] { return 0.0f; }, [](float) {}, 1.0f, 0.4f)
                 .SetRealTime()
                 .OnComplete([&s] { s.Came(); });
         },
         0.4, false},
        {"a component's own update", 1, [](World& w, Step& s) { s.updateDueAt = w.time().realTime + 1.2; }, 1.2},
    };
    for (const Source& source : sources) {
        IdleLoop loop;
        loop.world.time().timeScale = static_cast<float>(source.timeScale);
        loop.Settle();
        const double startedAt = loop.world.time().realTime;
        source.start(loop.world, loop.step);
        loop.RunUntilStep(startedAt + source.comesAfter + 2);
        ASSERT_TRUE(loop.step.cameAt) << source.name;
        const double cameAfter = *loop.step.cameAt - startedAt;
        EXPECT_GE(cameAfter, source.comesAfter - 1e-6) << source.name;
        EXPECT_LE(cameAfter, source.comesAfter + kFrame + 1e-6) << source.name;
        // A timed wait is slept through rather than woken for every frame; what moves every frame
        // (a tween, frame waits) takes them all.
        const int framesAtTheRate = static_cast<int>(source.comesAfter / kFrame);
        if (source.timed) EXPECT_LT(loop.frames, framesAtTheRate / 4) << source.name;
        else EXPECT_GE(loop.frames, framesAtTheRate) << source.name;
    }
}

TEST(Idle, NothingWaitingOnTimeIsNeverDueAndAStoppedClockHoldsItsWaits) {
    struct Case {
        std::string name;
        std::function<void(World&, Step&)> start;
    };
    const Case cases[] = {
        {"nothing", [](World&, Step&) {}},
        {"game-time wait", [](World&, Step& s) { s.StartSequence(WaitThen(s, WaitKind::Seconds, 1)); }},
        {"delayed call", [](World&, Step& s) { s.Invoke([] {}, 1); }},
        {"game-time tween",
         [](World& w, Step& s) { w.tweens().To<float>(s.gameObject(), [] { return 0.0f; }, [](float) {}, 1.0f, 1); }},
    };
    for (const Case& c : cases) {
        IdleLoop loop;
        loop.world.time().timeScale = 0;
        loop.Settle();
        c.start(loop.world, loop.step);
        loop.world.RunFrame(kFrame); // the frame that saw it start
        loop.Settle();
        EXPECT_EQ(loop.world.SecondsUntilDue(), kNeverDue) << c.name;
    }
}

TEST(Idle, AFrameThatChangedSomethingIsFollowedByAnotherAndAHeldTouchKeepsFramesComing) {
    IdleLoop loop;
    loop.Settle();
    EXPECT_EQ(loop.world.SecondsUntilDue(), kNeverDue);
    // An object made between frames: the next frame's updates may take it up.
    loop.world.CreateObject("new");
    EXPECT_EQ(loop.world.SecondsUntilDue(), 0);
    loop.Settle();
    EXPECT_EQ(loop.world.SecondsUntilDue(), kNeverDue);
    loop.world.input().Queue({.type = InputEvent::Type::TouchDown, .key = Key::Count, .finger = 1, .position = {5, 5}});
    EXPECT_EQ(loop.world.SecondsUntilDue(), 0);
    for (int i = 0; i < 3; ++i) {
        loop.world.RunFrame(kFrame);
        EXPECT_EQ(loop.world.SecondsUntilDue(), 0) << "a finger is down, frame " << i;
    }
}

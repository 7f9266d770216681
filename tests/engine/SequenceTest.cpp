/*
 * Checks when coroutine sequences run, wait, resume and stop, counted in frames. StartSequence
 * runs the body up to its first wait, and later steps of the World resume it once the wait is
 * over. Unless a test sets another length, a step lasts a sixtieth of a second, so 60 steps make
 * one second. The sequences write into a shared list through the Script that owns them. Those
 * written as lambdas take what they need as parameters and capture nothing, because a coroutine
 * keeps its parameters while the captures would die with the temporary lambda.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;
using enginetest::Calls;

namespace {

// A component whose sequences write what they do into a list.
class Script : public ComponentOf<Script> {
public:
    // Not owned, and not checked by Note, so it has to be set before the first sequence starts.
    Calls* log = nullptr;
    void Note(std::string s) { log->push_back(std::move(s)); }
};

Sequence WaitGame(Script& s, double seconds) {
    s.Note("before");
    co_await wait::Seconds(seconds);
    s.Note("after@" + std::to_string(s.world().time().frameCount));
}

struct Fixture : ::testing::Test {
    World world;
    HeadlessRunner run{world};
    Calls log;
    // Has to come after world and log, since its initialiser uses both.
    Script& script = MakeScript();

    Script& MakeScript() {
        Script& s = world.CreateObject("owner").AddComponent<Script>();
        s.log = &log;
        return s;
    }
};

} // namespace

using SequenceTest = Fixture;

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
    script.StartSequence(WaitGame(script, 1));
    EXPECT_EQ(log, (Calls{"before"}));
}

// The wait starts at frame 1. After 59 more steps 59/60 of a second has passed and the sequence
// still waits; the 60th brings frame 61 and a full second.
TEST_F(SequenceTest, GameWaitResumesOnTheFirstFrameAtWhichTheTimeHasPassed) {
    run.Step(); // frame 1
    script.StartSequence(WaitGame(script, 1));
    run.Step(59);
    EXPECT_EQ(log.size(), 1u);
    run.Step();
    EXPECT_EQ(log, (Calls{"before", "after@61"}));
}

// A new wait is counted from the frame that resumed the sequence, not from the moment the last one
// fell due. A frame of 0.3 seconds therefore gives one tick, not three.
TEST_F(SequenceTest, LongFrameResumesOnceAndMakesUpNothing) {
    Sequence loop = [](Script& s) -> Sequence {
        for (;;) {
            co_await wait::Seconds(0.1);
            s.Note("tick");
        }
    }(script);
    script.StartSequence(std::move(loop));
    run.SetFrameSeconds(0.3); // three waits' worth in one frame
    run.Step();
    EXPECT_EQ(log, (Calls{"tick"}));
}

// The cap applies before the frame length is added to any clock, so even real time moves on by a
// third of a second and not by 5.
TEST_F(SequenceTest, DeltaIsCappedAtAThirdOfASecond) {
    world.RunFrame(5.0);
    EXPECT_DOUBLE_EQ(world.time().realTime, 1.0 / 3.0);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 3.0f);
}

TEST_F(SequenceTest, GameWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    script.StartSequence([](Script& s) -> Sequence {
        co_await wait::Seconds(0.5);
        s.Note("game");
    }(script));
    script.StartSequence([](Script& s) -> Sequence {
        co_await wait::RealSeconds(0.5);
        s.Note("real");
    }(script));
    world.time().timeScale = 0;
    // Two seconds of real time, four times what either wait needs, yet the game clock stays at 0.
    // The 30 steps below then give the game wait its half second.
    run.Step(120);
    EXPECT_EQ(log, (Calls{"real"}));
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    world.time().timeScale = 1;
    run.Step(30);
    EXPECT_EQ(log, (Calls{"real", "game"}));
}

TEST_F(SequenceTest, WhileWaitsAtLeastOneFrameThenUntilFalse) {
    bool hold = false;
    // The flag is passed by reference so that the sequence sees the changes the test makes later.
    script.StartSequence([](Script& s, const bool& h) -> Sequence {
        co_await wait::While([&h] { return h; });
        s.Note("released@" + std::to_string(s.world().time().frameCount));
    }(script, hold));
    EXPECT_TRUE(log.empty()) << "a false condition still waits for the next frame";
    run.Step();
    EXPECT_EQ(log, (Calls{"released@1"}));

    log.clear();
    hold = true;
    script.StartSequence([](Script& s, const bool& h) -> Sequence {
        co_await wait::While([&h] { return h; });
        s.Note("released@" + std::to_string(s.world().time().frameCount));
    }(script, hold));
    // These are frames 2 to 6, each finding the condition still true. Frame 7 is the first to see
    // it false.
    run.Step(5);
    EXPECT_TRUE(log.empty());
    hold = false;
    run.Step();
    EXPECT_EQ(log, (Calls{"released@7"}));
}

// The second wait ends within the same frame as the first, but later in it. The phase is written
// into the note, so a resume at the wrong point would show in the list.
TEST_F(SequenceTest, NextFrameAndEndOfFrame) {
    script.StartSequence([](Script& s) -> Sequence {
        co_await wait::NextFrame();
        s.Note("next@" + std::to_string(s.world().time().frameCount));
        co_await wait::EndOfFrame();
        s.Note("end@" + std::to_string(s.world().time().frameCount) +
               (s.world().phase() == FramePhase::EndOfFrame ? " after drawing" : " too early"));
    }(script));
    run.Step();
    EXPECT_EQ(log, (Calls{"next@1", "end@1 after drawing"}));
}

TEST_F(SequenceTest, NestedSequencesRunAsStepsOfTheCaller) {
    auto blink = [](Script& s, int n) -> Sequence {
        s.Note("blink" + std::to_string(n));
        co_await wait::Seconds(0.1);
        s.Note("unblink" + std::to_string(n));
    };
    auto instant = [](Script& s) -> Sequence {
        s.Note("instant");
        co_return;
    };
    // The two helpers are passed by value, so they live in the coroutine as long as it may still
    // call them.
    script.StartSequence([](Script& s, auto blink, auto instant) -> Sequence {
        co_await blink(s, 1);
        co_await instant(s);
        co_await blink(s, 2);
        s.Note("done");
    }(script, blink, instant));
    EXPECT_EQ(log, (Calls{"blink1"}));
    // 0.1 seconds is six frames. The instant sequence never waits, so the end of the first blink,
    // the instant step and the start of the second blink all fall into one frame.
    run.Step(6);
    EXPECT_EQ(log, (Calls{"blink1", "unblink1", "instant", "blink2"}));
    run.Step(6);
    EXPECT_EQ(log, (Calls{"blink1", "unblink1", "instant", "blink2", "unblink2", "done"}));
    EXPECT_EQ(world.runningSequences(), 0u);
}

TEST_F(SequenceTest, SequenceThatDestroysItsOwnObjectFinishesItsStepAndIsNotResumed) {
    script.StartSequence([](Script& s) -> Sequence {
        co_await wait::NextFrame();
        s.world().Destroy(s.gameObject());
        // Still uses the component after Destroy, so neither it nor the running coroutine may be
        // freed before this step is over.
        s.Note("rest of the step");
        co_await wait::NextFrame();
        s.Note("resumed after destroy");
    }(script));
    run.Step(3);
    EXPECT_EQ(log, (Calls{"rest of the step"}));
    EXPECT_EQ(world.runningSequences(), 0u);
}

// The first sequence is stopped before it was ever resumed, so "other" is never written. The
// second stops itself along with it: it runs on to its next wait and is then dropped.
TEST_F(SequenceTest, SequenceThatStopsItsComponentsSequencesFinishesItsStep) {
    script.StartSequence([](Script& s) -> Sequence {
        for (;;) {
            co_await wait::NextFrame();
            s.Note("other");
        }
    }(script));
    script.StartSequence([](Script& s) -> Sequence {
        s.StopAllSequences();
        s.Note("rest of the step");
        co_await wait::NextFrame();
        s.Note("resumed");
    }(script));
    run.Step(3);
    EXPECT_EQ(log, (Calls{"rest of the step"}));
}

TEST_F(SequenceTest, SequencesStopWhenTheirObjectIsDeactivatedAndCannotStartOnAnInactiveOne) {
    // The setting is static and would carry over into other tests, so it is put back at the end.
    Log::SetQuiet(true);
    script.StartSequence(WaitGame(script, 0.5));
    script.gameObject().SetActive(false);
    // Activating the object again does not bring its sequences back: twice the waiting time passes
    // below and nothing is written.
    script.gameObject().SetActive(true);
    run.Step(60);
    EXPECT_EQ(log, (Calls{"before"}));
    script.gameObject().SetActive(false);
    // The body does not even begin, so there is no second "before".
    script.StartSequence(WaitGame(script, 0.5));
    EXPECT_EQ(log, (Calls{"before"}));
    Log::SetQuiet(false);
}

// Half a second is 30 steps, so the call comes on the 30th and not on the 29th. The second call is
// still waiting when its owner is destroyed and is dropped with it.
TEST_F(SequenceTest, InvokeCallsAfterGameTimeUnlessTheOwnerIsGone) {
    int calls = 0;
    script.Invoke([&] { ++calls; }, 0.5f);
    run.Step(29);
    EXPECT_EQ(calls, 0);
    run.Step();
    EXPECT_EQ(calls, 1);
    script.Invoke([&] { ++calls; }, 0.5f);
    world.Destroy(script.gameObject());
    run.Step(60);
    EXPECT_EQ(calls, 1);
}

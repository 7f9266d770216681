// The game scene as a window that sleeps while nothing moves sees it: a falling piece moves every
// frame, and a paused game sleeps, waking in time for the interstitial's interval to end.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/AdsTimer.h"
#include "tests/core/GameFixture.h"

using namespace lampfalltest;

TEST(IdleGame, APieceFallsEveryFrameAndAPausedGameSleepsUntilTheAdvertIntervalEnds) {
    Game g;
    g.StartPlay();
    for (int i = 0; i < 10; ++i) {
        g.run.Step();
        ASSERT_EQ(g.world.SecondsUntilDue(), 0) << "a piece falls; frame " << i;
    }
    g.world.time().timeScale = 0;
    for (int i = 0; i < 10 && g.world.SecondsUntilDue() == 0; ++i)
        g.run.Step();
    ASSERT_GT(g.world.SecondsUntilDue(), 0) << "a paused game has nothing to do every frame";

    const double intervalEndsAt = g.world.time().realTime + lampfall::AdsTimer::kInterval - lampfall::AdsTimer::Timer;
    int frames = 0;
    while (!lampfall::AdsTimer::Finished && frames < 10000) {
        const double due = g.world.SecondsUntilDue();
        g.world.RunFrame(due <= kFrame ? kFrame : std::min(due, 0.25));
        ++frames;
    }
    ASSERT_TRUE(lampfall::AdsTimer::Finished);
    EXPECT_LE(g.world.time().realTime, intervalEndsAt + kFrame + 1e-6);
    EXPECT_LT(frames, 30 * 60 / 4) << "slept through the pause";
}

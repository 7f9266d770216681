/*
 * Checks the play clock: the count kept in Timer, the label made from it, and TimeUtil's text for
 * long times. In a frame the label is refreshed first and the game time added afterwards, so the
 * label needs one more step to agree with the count. The count is static, so it outlives a scene
 * and must be zeroed for a new game.
 */
#include "tests/core/GameFixture.h"

#include "game/core/TimeUtil.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
std::string ClockLabel(Game& g) {
    return g.world.Find(names::kClock)->GetComponent<engine::UIText>()->text;
}
} // namespace

TEST(Clock, TheLabelShowsMinutesAndSecondsThenHoursAndMinutes) {
    struct Case {
        float played;
        const char* label;
    };
    // Fractions are cut off, not rounded. From 3600 on the label drops seconds and padding: 3900 s
    // is one hour and five minutes, shown as 1:5.
    const Case cases[] = {{0, "00:00"},   {40, "00:40"},         {59.9f, "00:59"},   {60, "01:00"},
                          {187, "03:07"}, {720, "12:00"},        {3599.9f, "59:59"}, {3600, "1:0"},
                          {3900, "1:5"},  {36000 + 600, "10:10"}};
    Game g;
    g.run.Step();
    for (const Case& c : cases) {
        Timer::timespend = c.played;
        g.run.Step();
        EXPECT_EQ(ClockLabel(g), c.label) << c.played;
    }
}

TEST(Clock, RunsOnGameTimeAndTheLabelLagsOneFrame) {
    Game g;
    g.run.Step(); // the clock starts in the first frame and counts that frame already
    EXPECT_EQ(ClockLabel(g), "00:00");
    // Hold the first piece in the air so the unattended game outlives the minute.
    g.run.Step(2 * kFramesPerSecond);
    ASSERT_NE(g.piece(), nullptr);
    g.piece()->transitionInterval = 1e9f;
    // The steps add up to 1 + 2 + 58 seconds of frames less one frame, counting the single first
    // step as one frame: exactly 60 seconds' worth.
    g.run.Step(58 * kFramesPerSecond - 1);
    EXPECT_FLOAT_EQ(Timer::timespend, 60.0f);
    EXPECT_EQ(ClockLabel(g), "00:59") << "refreshed before the frame's time is added";
    g.run.Step();
    EXPECT_EQ(ClockLabel(g), "01:00");
}

TEST(Clock, StandsStillWhilePausedAndGoesOnFromTheSameValue) {
    Game g;
    g.run.Step(10 * kFramesPerSecond);
    g.world.time().timeScale = 0;
    g.run.Step(); // the lagging label catches up with the count
    const float played = Timer::timespend;
    const std::string label = ClockLabel(g);
    g.run.Step(5 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(Timer::timespend, played);
    EXPECT_EQ(ClockLabel(g), label);
    g.world.time().timeScale = 1;
    g.run.Step();
    EXPECT_FLOAT_EQ(Timer::timespend, played + static_cast<float>(kFrame));
}

TEST(Clock, SettingARunningClockChangesNothing) {
    Game g;
    g.run.Step(kFramesPerSecond);
    Timer& timer = *g.world.FindObjectOfType<Timer>();
    const float stamp = Timer::timeStamp;
    timer.SetTimer(25);
    EXPECT_EQ(Timer::timeStamp, stamp);
    EXPECT_TRUE(Timer::usingTimer);
    // No frame runs between this call and the checks, so the reset has to refresh the label
    // itself.
    timer.ResetTimer();
    EXPECT_EQ(Timer::timespend, 0);
    EXPECT_EQ(ClockLabel(g), "00:00");
}

TEST(Clock, ANewGameStartsItsClockAtZero) {
    Game g;
    g.run.Step(5 * kFramesPerSecond);
    Timer::timespend = 0; // as every way into a new game does
    g.world.LoadScene(kGameScene);
    g.run.Step(2);
    EXPECT_EQ(ClockLabel(g), "00:00");
    EXPECT_EQ(Timer::timeStamp, 0);
}

TEST(TimeUtil, StoredTimeAsHoursMinutesAndSecondsWithHoursPastADay) {
    struct Case {
        float seconds;
        const char* text;
    };
    // A fraction is dropped unless it reaches the next second when rounded to milliseconds:
    // 59.9995 becomes a full minute, 59.9994 stays at 59.
    const Case cases[] = {{0, "00:00:00"},        {59, "00:00:59"},     {3725.4f, "01:02:05"},
                          {90061, "25:01:01"},    {86400, "24:00:00"},  {59.9995f, "00:01:00"},
                          {59.9994f, "00:00:59"}, {359999, "99:59:59"}, {360000, "100:00:00"},
                          {3600002, "1000:00:02"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtil::SecondsToHMS(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(TimeUtil::SecondsToHMS(1e30f), "2500000000:00:00")
        << "far beyond any time played, and no overflow";
}

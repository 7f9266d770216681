/*
 * Checks a component that steps an image through a list of colours at a set interval. Begin fills
 * in the list and the interval before activating the object, then steps once, so a test takes over
 * after Start has run. From there the tests watch the image's colour and the number of running
 * sequences.
 */
#include "game/menus/SwithColorBackgroundAnimation.h"
#include "EffectsFixture.h"

using namespace engine;
using lampfall::SwithColorBackgroundAnimation;

namespace lampfalltest {
namespace {

struct SwithColorTest : EffectsFixture {
    GameObject& backdrop = Element("backdrop", {1080, 1920});
    UIImage& image = backdrop.AddComponent<UIImage>();
    SwithColorBackgroundAnimation& cycle = backdrop.AddComponent<SwithColorBackgroundAnimation>();

    SwithColorTest() { image.color = kUntouched; }
    void Begin(std::vector<Color> colours, float wait) {
        cycle.colors = std::move(colours);
        cycle.wait = wait;
        backdrop.SetActive(true);
        run.Step(); // Start
    }
};

TEST_F(SwithColorTest, StepsThroughTheListInOrderAndWrapsAround) {
    Begin({kRed, kGreen, kBlue}, 0.5f);
    const double started = now();
    std::vector<Color> seen{image.color};
    std::vector<double> at{started};
    for (int i = 0; i < 200; ++i) {
        run.Step();
        if (!(image.color == seen.back())) {
            seen.push_back(image.color);
            at.push_back(now());
        }
    }
    // Seven entries are the starting colour and six changes, two whole rounds, with the last due 6
    // * 0.5 = 3 s after the start.
    ASSERT_GE(seen.size(), 7u);
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k], (std::vector<Color>{kRed, kGreen, kBlue})[k % 3]) << k;
        // The allowed error is one frame whatever k is, so lateness must not add up from step to
        // step.
        EXPECT_NEAR(at[k] - started, 0.5 * static_cast<double>(k), run.frameSeconds() + 1e-4) << k;
    }
}

TEST_F(SwithColorTest, OneColourIsSetAgainEveryInterval) {
    Begin({kRed}, 0.5f);
    EXPECT_EQ(image.color, kRed);
    image.color = kUntouched;
    run.RunFor(0.4);
    EXPECT_EQ(image.color, kUntouched) << "nothing between two intervals";
    run.RunFor(0.2);
    EXPECT_EQ(image.color, kRed);
}

TEST_F(SwithColorTest, AnEmptyListDoesNothingAndEnds) {
    Begin({}, 0.5f);
    run.Step(60);
    EXPECT_EQ(image.color, kUntouched);
    EXPECT_EQ(world.runningSequences(), 0u);
}

TEST_F(SwithColorTest, AListEmptiedWhileRunningEndsTheCycle) {
    Begin({kRed, kGreen}, 0.1f);
    // The running cycle has to notice the change to its list: red stays and green is not reached.
    cycle.colors.clear();
    run.Step(30);
    EXPECT_EQ(image.color, kRed);
    EXPECT_EQ(world.runningSequences(), 0u);
}

TEST_F(SwithColorTest, ANoughtIntervalStepsOncePerFrame) {
    Begin({kRed, kGreen}, 0);
    EXPECT_EQ(image.color, kRed);
    run.Step();
    EXPECT_EQ(image.color, kGreen);
    run.Step();
    EXPECT_EQ(image.color, kRed);
}

// The cycle begins in Start, which does not run a second time on reactivation, so the overwritten
// colour stays.
TEST_F(SwithColorTest, DoesNotResumeAfterADeactivation) {
    Begin({kRed, kGreen}, 0.1f);
    backdrop.SetActive(false);
    image.color = kUntouched;
    backdrop.SetActive(true);
    run.Step(60);
    EXPECT_EQ(image.color, kUntouched);
}

TEST_F(SwithColorTest, GameTimeHoldsItStill) {
    Begin({kRed, kGreen}, 0.1f);
    world.time().timeScale = 0;
    run.Step(60);
    EXPECT_EQ(image.color, kRed);
    world.time().timeScale = 1;
}

} // namespace
} // namespace lampfalltest

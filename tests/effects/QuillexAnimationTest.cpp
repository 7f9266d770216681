/*
 * Runs the flicker in two rhythms, one colouring a text and the other an image, and checks its
 * colours, timing and lifetime. Each case is a row of kRhythms, which says what the two steps of a
 * round set and how long each is held. Timing is checked by seeding the world's random generator,
 * drawing the expected waits, and seeding it again so that the flicker draws the same numbers.
 */
#include "game/menus/QuillexAnimation.h"
#include "EffectsFixture.h"
#include "engine/UIText.h"

using namespace engine;
using lampfall::AnimationType;
using lampfall::QuillexAnimation;

namespace lampfalltest {
namespace {

constexpr Color kLit{1, 0.8f, 0.4f, 1}, kOff{0.2f, 0.15f, 0.1f, 1};

struct Rhythm {
    AnimationType type;
    Color first, second;        // the colour set by each step of one round
    float firstMin, firstMax;   // the wait after the first step
    float secondMin, secondMax; // the wait after the second step
};

const Rhythm kRhythms[] = {
    {AnimationType::Text, kLit, kOff, 0.01f, 0.8f, 0.01f, 0.2f},
    {AnimationType::Image, kOff, kLit, 0.01f, 0.1f, 0.1f, 0.15f},
};

struct QuillexTest : EffectsFixture, ::testing::WithParamInterface<Rhythm> {
    UIText& text = Element("title", {800, 200}).AddComponent<UIText>();
    UIImage& image = Element("sign", {200, 200}).AddComponent<UIImage>();
    GameObject& holder = Element("flicker", {10, 10});
    QuillexAnimation& flicker = holder.AddComponent<QuillexAnimation>();

    QuillexTest() {
        text.gameObject().SetActive(true);
        image.gameObject().SetActive(true);
        text.color = image.color = kUntouched;
        // The fields are filled before a test activates holder, since the first step needs them
        // during that activation.
        flicker.LightColor = kLit;
        flicker.OffColor = kOff;
        flicker.AnimationText = text;
        flicker.AnimationImage = image;
        flicker.type = GetParam().type;
    }
    UIGraphic& target() {
        return GetParam().type == AnimationType::Text ? static_cast<UIGraphic&>(text) : image;
    }
    UIGraphic& other() {
        return GetParam().type == AnimationType::Text ? static_cast<UIGraphic&>(image) : text;
    }

    // The waits the flicker will draw from the generator seeded with `seed`, in order.
    std::vector<float> WaitsFor(std::uint32_t seed, int count) {
        // The forecast holds while the flicker makes one draw per step, in step order, and nothing
        // else draws between the second seeding and those steps.
        world.random().Seed(seed);
        std::vector<float> waits;
        for (int i = 0; i < count; ++i)
            waits.push_back(i % 2 == 0 ? world.random().Range(GetParam().firstMin, GetParam().firstMax)
                                       : world.random().Range(GetParam().secondMin, GetParam().secondMax));
        world.random().Seed(seed);
        return waits;
    }

    struct Change {
        double at;
        Color colour;
    };
    std::vector<Change> Record(int frames) {
        std::vector<Change> changes{{now(), target().color}};
        for (int i = 0; i < frames; ++i) {
            run.Step();
            // A step is noticed only as a change of colour, so kLit and kOff must differ; at most
            // one entry is added per frame.
            if (!(target().color == changes.back().colour)) changes.push_back({now(), target().color});
        }
        return changes;
    }
};

TEST_P(QuillexTest, FollowsItsTimelineFromTheFirstStepOnActivation) {
    run.Step();
    const std::vector<float> waits = WaitsFor(42, 400);
    holder.SetActive(true);
    EXPECT_EQ(target().color, GetParam().first) << "the first step runs on activation";
    const std::vector<Change> changes = Record(300);
    ASSERT_GE(changes.size(), 10u);
    // Guards waits[k - 1] below: 300 frames give at most 301 entries with the starting one, under
    // the 400 waits drawn.
    ASSERT_LT(changes.size(), waits.size());
    for (std::size_t k = 1; k < changes.size(); ++k) {
        const double held = changes[k].at - changes[k - 1].at;
        EXPECT_EQ(changes[k].colour, k % 2 == 1 ? GetParam().second : GetParam().first) << k;
        // A wait ends on the first frame at which its time has passed.
        EXPECT_GE(held + 1e-4, waits[k - 1]) << k;
        // With frames of 1/60 s, a wait of 0.04 s would end on the third frame, at 0.05 s, which
        // is less than one frame late.
        EXPECT_LT(held, waits[k - 1] + run.frameSeconds() + 1e-4) << k;
    }
}

TEST_P(QuillexTest, NeverTouchesTheOtherWidget) {
    holder.SetActive(true);
    run.Step(300);
    EXPECT_EQ(other().color, kUntouched);
}

TEST_P(QuillexTest, DeactivationFreezesTheColourAndReactivationStartsAfresh) {
    holder.SetActive(true);
    run.Step(37);
    holder.SetActive(false);
    const Color frozen = target().color;
    run.Step(120);
    EXPECT_EQ(target().color, frozen);

    // The frozen colour may already be the first one, so it is overwritten to show that
    // reactivation sets it.
    target().color = kUntouched;
    holder.SetActive(true);
    EXPECT_EQ(target().color, GetParam().first);
    run.Step(120);
    EXPECT_EQ(world.runningSequences(), 1u) << "one flicker, not one per activation";
}

TEST_P(QuillexTest, AWidgetDestroyedUnderItEndsTheFlicker) {
    holder.SetActive(true);
    run.Step(10);
    // The flicker's own object stays active here, so the sequence has to end through the loss of
    // the widget.
    world.Destroy(target().gameObject());
    run.Step(120);
    EXPECT_EQ(world.runningSequences(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rhythms, QuillexTest, ::testing::ValuesIn(kRhythms), [](const auto& info) {
    return info.param.type == AnimationType::Text ? "Text" : "Image";
});

} // namespace
} // namespace lampfalltest

/*
 * Checks the easing curves by themselves and then the tweens that use them. A tween reads its
 * start value through a getter when it is made, and each step of the World writes an eased value
 * through a setter until the duration is over. It is then removed, as it is when its target is
 * destroyed. Steps last a sixtieth of a second, so 30 of them bring a tween of one second to its
 * halfway point.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/SpriteRenderer.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;

TEST(Ease, CurvesAtFixedPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InOutCubic has a point in each half and one at
    // the join. OutBack goes past 1 on its way, so its result must not be clamped. The three
    // bounce points lie on three different arcs of the curve.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::OutBack,
                   Ease::OutBounce}) {
        // A curve that missed 0 or 1 here would make a tween jump at its start or stop beside its
        // target.
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
    }
}

namespace {
struct TweenFixture : ::testing::Test {
    World world;
    HeadlessRunner run{world};
    GameObject& target = world.CreateObject("target");
    float value = 0;
    // Tweens the fixture's own value. The result is a reference so that options can be chained
    // onto it at once; the tween itself belongs to the world.
    Tween& FloatTo(float to, float duration) {
        return world.tweens().To<float>(target, [this] { return value; }, [this](float v) { value = v; }, to,
                                        duration);
    }
};
} // namespace

using TweenTest = TweenFixture;

// From 2 to 4 the halfway value is 3. Had the start been read at the first step, it would be 100
// and the halfway value 52.
TEST_F(TweenTest, StartsFromTheValueWhenMadeAndEndsExactlyOnTarget) {
    value = 2;
    bool completed = false;
    FloatTo(4, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    value = 100; // the start was taken when the tween was made
    run.Step(30);
    EXPECT_NEAR(value, 3, 1e-4);
    EXPECT_FALSE(completed);
    run.Step(30);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, DefaultEasingIsQuadraticOut) {
    FloatTo(1, 1);
    run.Step(30);
    // 1 - (1 - 0.5) * (1 - 0.5) = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75, 1e-4);
}

TEST_F(TweenTest, GameTimeTweenStandsStillAtTimeScaleZeroRealTimeGoesOn) {
    float real = 0;
    FloatTo(1, 0.5f).SetEase(Ease::Linear);
    world.tweens()
        .To<float>(target, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
        .SetRealTime()
        .SetEase(Ease::Linear);
    world.time().timeScale = 0;
    // A quarter of a second, which is half of either duration.
    run.Step(15);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_NEAR(real, 0.5, 1e-4);
}

TEST_F(TweenTest, SnappingLandsOnWholeUnits) {
    FloatTo(10, 1).SetEase(Ease::Linear).SetSnapping();
    run.Step(20);
    EXPECT_FLOAT_EQ(value, 3); // 3.33 snapped
}

TEST_F(TweenTest, OnUpdateRunsEveryStep) {
    int steps = 0;
    FloatTo(1, 0.1f).OnUpdate([&] { ++steps; });
    run.Step(10);
    // 0.1 seconds takes six steps. The last one counts too, and the four after it find no tween.
    EXPECT_EQ(steps, 6);
}

// Destroying the target is not completion: the value stays where the fifth step left it and the
// callback is not run, though the 60 steps are twice the duration.
TEST_F(TweenTest, TweenOnADestroyedTargetEndsQuietly) {
    bool completed = false;
    FloatTo(1, 0.5f).OnComplete([&] { completed = true; });
    run.Step(5);
    const float before = value;
    world.Destroy(target);
    run.Step(60);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, ColourPositionAndCameraSize) {
    auto& sprite = target.AddComponent<SpriteRenderer>();
    sprite.color = {1, 0, 0, 1};
    world.tweens()
        .To<Color>(sprite, [&] { return sprite.color; }, [&](Color c) { sprite.color = c; }, Color{0, 0, 1, 0}, 1)
        .SetEase(Ease::Linear);
    world.tweens()
        .To<Vector3>(target, [&] { return target.node().localPosition; },
                     [&](Vector3 p) { target.node().localPosition = p; }, Vector3{2, 4, 0}, 1)
        .SetEase(Ease::Linear);
    auto& cam = target.AddComponent<Camera>();
    cam.orthographicSize = 13.5f;
    world.tweens()
        .To<float>(cam, [&] { return cam.orthographicSize; }, [&](float s) { cam.orthographicSize = s; }, 10.55f, 1)
        .SetEase(Ease::Linear);
    // Halfway through, the camera size is (13.5 + 10.55) / 2 = 12.025. The targets are an object
    // and two of its components, each with its own value type or setter.
    run.Step(30);
    EXPECT_NEAR(sprite.color.r, 0.5, 1e-4);
    EXPECT_NEAR(sprite.color.a, 0.5, 1e-4);
    EXPECT_NEAR(target.node().localPosition.y, 2, 1e-4);
    EXPECT_NEAR(cam.orthographicSize, 12.025, 1e-4);
    run.Step(30);
    // Compared without tolerance: the last step has to write the target itself and not a value
    // that is merely close.
    EXPECT_EQ(sprite.color, (Color{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(cam.orthographicSize, 10.55f);
}

// The shortcuts need no getter or setter. When the node's object is destroyed two tweens are
// unfinished, the position that stood still and the new one on y, and both have to go.
TEST_F(TweenTest, NodeShortcutsMoveAndScaleTheirNodeAndEndWithIt) {
    tween::LocalPosition(target.node(), {2, 4, 0}, 0.5f).SetEase(Ease::Linear);
    tween::LocalScale(target.node(), {3, 3, 3}, 0.5f).SetRealTime();
    world.time().timeScale = 0;
    run.Step(30);
    EXPECT_EQ(target.node().localPosition, (Vector3{0, 0, 0})) << "game time stands still";
    EXPECT_EQ(target.node().localScale, (Vector3{3, 3, 3})) << "real time goes on";
    world.time().timeScale = 1;
    tween::LocalY(target.node(), -1, 1);
    world.Destroy(target);
    run.Step(60);
    EXPECT_EQ(world.tweens().count(), 0u);
}

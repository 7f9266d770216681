/*
 * Drives a camera shake in a small headless world and checks its strength, position, rotation and
 * use of random numbers frame by frame. ShakeWorld owns the world, its runner and one shaking
 * object; a test starts the sequence, steps the runner and reads the object after each step. With
 * strength above zero, the start itself runs the first shaken frame, so readings begin before the
 * first step. Strength falls in each shaken frame and jumps back up at the end, which is how the
 * tests tell shaken frames from the closing one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "game/menus/CameraShake.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"

using engine::Vector3;
using lampfall::CameraShake;

namespace {
// These coordinates are exact in binary floating point, so an unmoved object can be compared with
// == and needs no tolerance.
constexpr Vector3 kOrigin{4.5f, 6.75f, -10};

float Distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

float Length(engine::Quaternion q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

// Members are built in declaration order: the runner takes the world, and the reference comes last
// because Make creates its object inside that world.
struct ShakeWorld {
    engine::World world;
    engine::HeadlessRunner run{world};
    CameraShake& shake;

    explicit ShakeWorld(float intensity, float decay = 0.002f, std::uint32_t seed = 3)
        : shake(Make(intensity, decay, seed)) {}

    CameraShake& Make(float intensity, float decay, std::uint32_t seed) {
        world.random().Seed(seed);
        engine::GameObject& o = world.CreateObject("Main Camera");
        // The object is inactive while its fields are set, so the component wakes with the wanted
        // strength. That waking value is the one a finished shake puts back, even if
        // shakeIntensity was changed before the start.
        o.SetActive(false);
        o.node().localPosition = kOrigin;
        auto& s = o.AddComponent<CameraShake>();
        s.shakeIntensity = intensity;
        s.shakeDecay = decay;
        o.SetActive(true);
        return s;
    }

    Vector3 position() const { return shake.node().position(); }
    bool shaking() const { return world.runningSequences() > 0; }
    void Start() { shake.StartSequence(shake.Shake()); }

    // The positions of every shaken frame, the first taken inside the start.
    std::vector<Vector3> ShakeThrough(int maxFrames = 10000) {
        std::vector<Vector3> path;
        float before = shake.shakeIntensity;
        Start();
        for (int frame = 0; frame < maxFrames; ++frame) {
            // A drop in strength marks a shaken frame. The closing step raises it again, from
            // about 0 to 0.1 for example, and so adds no position. The check comes before the
            // break so that the state left by the latest step is still examined.
            if (shake.shakeIntensity < before) path.push_back(position());
            before = shake.shakeIntensity;
            if (!shaking()) break;
            run.Step();
        }
        return path;
    }
};
} // namespace

TEST(CameraShake, AtNoStrengthAShakeEndsAtOnceAndOnlyPutsTheStrengthBack) {
    for (const float intensity : {0.0f, -0.5f}) {
        ShakeWorld w(0.1f);
        w.shake.shakeIntensity = intensity;
        w.Start();
        EXPECT_FALSE(w.shaking()) << intensity;
        EXPECT_EQ(w.shake.shakeIntensity, 0.1f) << intensity;
        EXPECT_EQ(w.position(), kOrigin) << intensity;
        EXPECT_EQ(w.shake.node().rotation(), engine::Quaternion::Identity()) << intensity;
        const int next = w.world.random().Range(0, 1 << 30);
        // 3 is ShakeWorld's default seed. Had the shake drawn a number, next would be a later
        // number of the sequence and would differ from the first one drawn here.
        w.world.random().Seed(3);
        EXPECT_EQ(next, w.world.random().Range(0, 1 << 30)) << "nothing drawn from the run's generator";
    }
}

TEST(CameraShake, ShakesOneFramePerStepOfDecayWithinItsStrengthThenPutsTheStrengthBack) {
    struct Case {
        float intensity, decay;
        int frames;
    };
    // The frame count is strength over decay, rounded up: 0.101 / 0.002 is 50.5 and gives 51
    // frames, while 0.0015 is below one decay and still gives one.
    const Case cases[] = {
        {0.1f, 0.002f, 50},   {0.05f, 0.002f, 25}, {0.2f, 0.002f, 100},
        {0.101f, 0.002f, 51}, {0.1f, 0.01f, 10},   {0.0015f, 0.002f, 1},
    };
    for (const Case& c : cases) {
        ShakeWorld w(c.intensity, c.decay);
        int shaken = 0;
        float before = c.intensity;
        w.Start();
        for (int frame = 0; frame < 1000 && w.shaking(); ++frame) {
            if (w.shake.shakeIntensity < before) {
                ++shaken;
                // The bound is the strength before this frame's decay, since that is what the
                // offset was drawn with; the lowered value would be too tight.
                EXPECT_LE(Distance(w.position(), kOrigin), before + 1e-6f)
                    << c.intensity << " frame " << frame;
                EXPECT_NEAR(Length(w.shake.node().rotation()), 1, 1e-5) << "a rotation stays a rotation";
            }
            before = w.shake.shakeIntensity;
            w.run.Step();
        }
        EXPECT_FALSE(w.shaking()) << c.intensity;
        EXPECT_EQ(shaken, c.frames) << c.intensity << " at " << c.decay;
        EXPECT_EQ(w.shake.shakeIntensity, c.intensity) << "back to full strength";
    }
}

TEST(CameraShake, TheObjectStaysWhereTheLastShakenFrameLeftItAndTheNextShakeStartsThere) {
    ShakeWorld w(0.1f);
    const std::vector<Vector3> first = w.ShakeThrough();
    // Fatal on failure, because first.back() below needs a path that is not empty.
    ASSERT_EQ(first.size(), 50u);
    EXPECT_EQ(w.position(), first.back());
    EXPECT_NE(w.position(), kOrigin);
    EXPECT_LE(Distance(w.position(), kOrigin), 0.002f + 1e-6f) << "the last frame shook at 0.002";

    const Vector3 rest = w.position();
    const std::vector<Vector3> second = w.ShakeThrough();
    EXPECT_EQ(second.size(), 50u) << "at full strength again";
    // The centre is taken anew at each start, so successive shakes wander instead of returning to
    // kOrigin.
    EXPECT_EQ(w.shake.originPosition, rest);
    float widest = 0;
    for (const Vector3& p : second)
        widest = std::max(widest, Distance(p, rest));
    EXPECT_GT(widest, 0.02f) << "a real shake about where the first one ended";
}

TEST(CameraShake, ASeededRunShakesTheSameWayAndHavingAShakeDrawsNothingFromTheRun) {
    ShakeWorld idle(0.1f, 0.002f, 9);
    // The object has woken but no shake was started, so this must still be the first number of
    // seed 9.
    const int afterWaking = idle.world.random().Range(0, 1 << 30);
    idle.world.random().Seed(9);
    EXPECT_EQ(afterWaking, idle.world.random().Range(0, 1 << 30));

    ShakeWorld a(0.1f, 0.002f, 11);
    const std::vector<Vector3> pathA = a.ShakeThrough();
    const engine::Quaternion turnA = a.shake.node().rotation();
    ShakeWorld b(0.1f, 0.002f, 11);
    EXPECT_EQ(b.ShakeThrough(), pathA);
    EXPECT_EQ(b.shake.node().rotation(), turnA);
    ShakeWorld c(0.1f, 0.002f, 12);
    EXPECT_NE(c.ShakeThrough(), pathA) << "another seed, another shake";
}

TEST(CameraShake, ItsOwnRangesKeepToTheirBounds) {
    ShakeWorld w(0.1f);
    struct IntCase {
        int min, max;
    };
    // The upper bound is exclusive: {5, 6} can give only 5. The last case spans nearly the whole
    // int range, whose width does not fit in an int.
    for (const IntCase c : {IntCase{0, 10}, IntCase{-3, 2}, IntCase{5, 6},
                            IntCase{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}}) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = w.shake.RandomRange(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Subtracting as long long avoids overflow for the widest case. For the small ranges, 500
        // draws over at most 10 values miss a given one with a chance of about 0.9^500, so each
        // value is expected to turn up.
        if (static_cast<long long>(c.max) - c.min <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min) << c.min;
        }
    }
    EXPECT_EQ(w.shake.RandomRange(4, 4), 4) << "an empty range gives its lower end";
    EXPECT_EQ(w.shake.RandomRange(7, 3), 7);
    for (int i = 0; i < 500; ++i) {
        const float v = w.shake.RandomRange(-0.1f, 0.1f);
        ASSERT_GE(v, -0.1f);
        ASSERT_LT(v, 0.1f);
    }
    EXPECT_EQ(w.shake.RandomRange(2.0f, 2.0f), 2.0f);
}

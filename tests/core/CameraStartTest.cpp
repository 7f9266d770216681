/*
 * Checks that play begins when the camera's opening zoom ends. The scene starts the zoom as it
 * wakes, stepping the runner advances it, and its end activates the game and spawns the first
 * piece unless the game is already active. The tests vary the starting size, the active flag and
 * the time scale.
 */
#include "tests/core/GameFixture.h"

#include "game/menus/CameraManager.h"
#include "engine/Camera.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
float CameraSize() {
    return Managers::Cam()->main->orthographicSize;
}
} // namespace

TEST(CameraStart, FromTheMenuSizeZoomsForOneSecondThenSpawnsTheFirstPiece) {
    Game g;
    EXPECT_FLOAT_EQ(CameraSize(), 13.5f);
    g.run.Step(kFramesPerSecond - 1);
    EXPECT_FALSE(g.game().isGameActive);
    EXPECT_FALSE(g.game().currentShape) << "nothing falls before the zoom has ended";
    EXPECT_GT(CameraSize(), 10.55f);
    g.run.Step();
    EXPECT_TRUE(g.game().isGameActive) << "play starts at the end of the frame in which the zoom ends";
    EXPECT_TRUE(g.game().currentShape);
    EXPECT_NEAR(CameraSize(), 10.55f, 1e-5);
}

TEST(CameraStart, AtExactlyThePlayingSizeStartsAtOnceWithoutAFrame) {
    Game g({.cameraStartSize = 10.55f});
    EXPECT_TRUE(g.game().isGameActive) << "spawned while the scene woke, before any frame";
    EXPECT_TRUE(g.game().currentShape);
    g.run.Step();
    EXPECT_FLOAT_EQ(CameraSize(), 10.55f);
}

// The size is compared exactly: a difference of 0.001 still costs the whole second, because the
// zoom's length does not depend on the distance.
TEST(CameraStart, AHairOffThePlayingSizeZoomsTheFullSecond) {
    Game g({.cameraStartSize = 10.549f});
    g.run.Step(kFramesPerSecond - 1);
    EXPECT_FALSE(g.game().isGameActive);
    g.run.Step();
    EXPECT_TRUE(g.game().isGameActive);
}

TEST(CameraStart, AGameAlreadyActiveWhenTheZoomEndsGetsNoSecondPiece) {
    Game g;
    g.game().isGameActive = true;
    g.run.Step(2 * kFramesPerSecond);
    EXPECT_FALSE(g.game().currentShape);
    EXPECT_FALSE(g.spawner().temp);
}

TEST(CameraStart, ThePausedZoomHoldsPlayBack) {
    Game g;
    // One frame runs first so that the pause catches a zoom already under way.
    g.run.Step();
    g.world.time().timeScale = 0;
    g.run.Step(3 * kFramesPerSecond);
    EXPECT_FALSE(g.game().isGameActive);
    g.world.time().timeScale = 1;
    g.run.Step(kFramesPerSecond);
    EXPECT_TRUE(g.game().isGameActive);
}

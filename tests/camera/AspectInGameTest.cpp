// The game's own scenes at the designed 9:16 on screens of other shapes: what is drawn where, what
// a tap reaches, and the jolt of the game over.
#include <algorithm>
#include <functional>

#include "game/core/GameOverState.h"
#include "game/menus/AspectUtility.h"
#include "game/menus/CameraManager.h"
#include "game/menus/CameraShake.h"
#include "engine/CanvasLayout.h"
#include "game/scenes/IntroScene.h"
#include "tests/camera/CameraFixture.h"
#include "tests/input/InputFixture.h"
#include "tests/light/LightFixture.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
// Where the game camera rests. The shake test measures its jolt from here, and the lamp test uses
// it to turn a cell into screen pixels.
constexpr Vector3 kGameCameraAt{4.5f, 6.75f, -10};
constexpr engine::Color kNight{0.03f, 0.03f, 0.06f, 1};

// Before the scene is built, so that its keeper wakes on this screen.
std::function<void(engine::World&)> OnScreen(int width, int height) {
    // The sizes are captured by value because the callback runs after this function has returned.
    return [=](engine::World& world) { world.input().SetScreenSize(width, height); };
}

// Looked up at each call instead of being kept, so that after a scene load it gives the new
// scene's camera. Nothing is checked on the way, so the game scene must already be built.
engine::Camera& GameCamera() {
    return *Managers::Cam()->main;
}

// Null when there is no such object, which the tests read as a screen without bars.
engine::Camera* BackgroundOf(engine::World& world) {
    engine::GameObject* o = world.Find("BackgroundCam");
    return o ? o->GetComponent<engine::Camera>() : nullptr;
}

// Where the interface's 1080 x 1920 reference area stands on the screen.
Rect CanvasArea(int width, int height) {
    // On 2560 x 1440 the area is 810 x 1440 pixels, a scale of 0.75, and starts at x = 1280 - 540
    // * 0.75 = 875. On 1080 x 2400 the scale is 1 and it starts at y = 1200 - 960 = 240.
    const float s = engine::CanvasLayout::Scale(width, height);
    return {width / 2.0f - 540 * s, height / 2.0f - 960 * s, 1080 * s, 1920 * s};
}

float Distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Press and release each get a frame of their own, so the game sees the finger down before it sees
// it lifted.
void Tap(Game& g, Vector2 at) {
    g.run.TouchDown(at);
    g.run.Step();
    g.run.TouchUp(at);
    g.run.Step();
}

// The name must belong to an object in the scene, because the result of Find is dereferenced. If
// no centre can be worked out, the expectation reports the name and the test goes on.
Vector2 ScreenCentreOf(Game& g, const char* name) {
    Vector2 centre;
    EXPECT_TRUE(engine::PointerEvents::ScreenCentre(g.world, *g.world.Find(name), centre)) << name;
    return centre;
}
} // namespace

TEST(AspectInGame, TheGameViewKeeps9By16OverTheInterfaceAndTheBarsCarryTheNightOn) {
    struct Case {
        const char* what;
        int width, height;
        Rect viewport;
        bool bars;
        float barsSize = 0;
    };
    // In the wide window the view is 1440 * 0.5625 = 810 pixels wide, and 810 / 2560 = 0.31640625;
    // it has the full height, so the bars' camera shares its size of 13.5. On the tall phone the
    // view is 1920 of 2400 pixels high, 0.8 of the screen, so a camera over the whole height needs
    // 13.5 / 0.8 = 13.5 * 1.25 to draw at the same scale.
    const Case cases[] = {
        {"a 1080 x 1920 phone", 1080, 1920, {0, 0, 1, 1}, false},
        {"a wide window", 2560, 1440, {0.341796875f, 0, 0.31640625f, 1}, true, 13.5f},
        {"a tall phone", 1080, 2400, {0, 0.1f, 1, 0.8f}, true, 13.5f * 1.25f},
    };
    for (const Case& c : cases) {
        Game g({}, 1, {}, OnScreen(c.width, c.height));
        g.run.Step();
        ExpectRect(GameCamera().viewport, c.viewport, c.what);
        ExpectRect(GameCamera().PixelRect(c.width, c.height), CanvasArea(c.width, c.height),
                   std::string(c.what) + ": the view stands where the interface does", 0.5f);
        engine::Camera* bars = BackgroundOf(g.world);
        ASSERT_EQ(bars != nullptr, c.bars) << c.what;
        if (!bars) continue;
        EXPECT_EQ(bars->backgroundColor, kNight) << c.what;
        EXPECT_EQ(bars->backgroundColor, GameCamera().backgroundColor)
            << c.what << ": no seam at the view's edge";
        EXPECT_NEAR(bars->orthographicSize, c.barsSize, 1e-4) << c.what;
        g.StartPlay();
        EXPECT_NEAR(GameCamera().orthographicSize, 10.55f, 1e-5) << c.what;
        EXPECT_NEAR(bars->orthographicSize, c.barsSize, 1e-4) << c.what << ": the zoom leaves the bars alone";
    }
}

// The bars are the intro's own view colour (which then fades with it towards the menu's): no lighter
// rectangle between darker bars.
TEST(AspectInGame, TheIntroKeeps9By16WithBarsInItsViewsColour) {
    engine::World world;
    ResetRun(world, 1);
    engine::HeadlessRunner run{world, kFrame};
    // Set before the scene is loaded, so the intro's camera is fitted to this screen from the
    // start: 720 * 0.5625 = 405 pixels, and 405 / 1280 = 0.31640625.
    run.SetScreenSize(1280, 720);
    RegisterIntroScene(world);
    world.LoadSceneImmediately(kIntroScene);
    run.Step();
    const engine::Camera* main = engine::Camera::Main(world);
    ASSERT_NE(main, nullptr);
    ExpectRect(main->viewport, {0.341796875f, 0, 0.31640625f, 1}, "the intro's camera");
    ASSERT_NE(BackgroundOf(world), nullptr);
    EXPECT_EQ(BackgroundOf(world)->backgroundColor, main->backgroundColor);
}

TEST(AspectInGame, TapsOnAWideScreenTurnByTheHalfOfTheGameViewAndTheBarsPressNoButton) {
    struct Case {
        const char* what;
        Vector2 at;
        Outcome outcome;
    };
    // 2560 x 1440: the view spans x 875 to 1685, its middle at 1280; the buttons' row is at y 109.
    const Case cases[] = {
        {"in the left bar", {200, 720}, {Turn::Cw}},
        {"in the right bar", {2400, 720}, {Turn::Ccw}},
        {"just left of the view's middle", {1279.9f, 720}, {Turn::Cw}},
        {"on the view's middle", {1280, 720}, {Turn::Ccw}},
        {"in the left bar, level with the buttons", {400, 109}, {Turn::Cw}},
    };
    // Each row gets a new game, so no turn carries over into the next. The halves meet at 1280,
    // which itself counts as right: 1279.9 turns Cw, 1280 turns Ccw.
    for (const Case& c : cases) {
        InputGame g;
        g.run.SetScreenSize(2560, 1440);
        g.run.Step();
        // Clicks made before the tap are counted first, so the comparison afterwards shows only
        // what the tap added.
        const int clicks = g.Played(assets::Sound::Click);
        Tap(g, c.at);
        g.ExpectOutcome(c.outcome, c.what);
        EXPECT_EQ(g.Played(assets::Sound::Click), clicks) << c.what << ": no button";
    }
    InputGame g;
    g.run.SetScreenSize(2560, 1440);
    g.run.Step();
    const Vector2 left = ScreenCentreOf(g, names::kLeftControl);
    // Ties the table's row at y 109 to the real layout: if the buttons moved, that tap in the bar
    // would no longer be level with them and would prove nothing.
    EXPECT_NEAR(left.y, 109.2f, 1) << "the buttons' row";
    // This point is in the left half, where a tap on no button turns Cw. The expected lack of a
    // turn shows that the button took the press for itself.
    Tap(g, left);
    g.ExpectOutcome({Turn::None, -1}, "the left button, where it is drawn");
}

TEST(AspectInGame, OnATallPhoneAPressReachesAButtonWhereItIsDrawnAndNothingInTheBars) {
    InputGame g;
    g.run.SetScreenSize(1080, 2400);
    g.run.Step();
    const Vector2 left = ScreenCentreOf(g, names::kLeftControl);
    const Rect view = GameCamera().PixelRect(1080, 2400);
    EXPECT_TRUE(view.Contains(left));
    engine::GameObject* hit = g.world.pointer().HitTest(g.world, left);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, names::kLeftControl);
    // The view covers y 240 to 2160 here, so 100 and 2300 fall into the bottom and the top bar,
    // straight below and above the button.
    for (const Vector2 bar : {Vector2{left.x, 100}, Vector2{left.x, 2300}})
        EXPECT_EQ(g.world.pointer().HitTest(g.world, bar), nullptr) << bar.y;

    // Something below the view, where the game camera's mapping carries a press in the bottom bar:
    // the bars show the scene, but presses belong to the game view.
    engine::GameObject& below = g.world.CreateObject("below");
    // With the play size of 10.55 the view ends at 6.75 - 10.55 = -3.8. The box reaches from -7.5
    // to -4.5, so all of it lies below the view.
    below.node().localPosition = {4.5f, -6, 0};
    below.AddComponent<engine::BoxCollider>().size = {3, 3};
    const Vector2 onIt = GameCamera().WorldToScreenPoint(below.node().position(), 1080, 2400);
    // Guards the premise: with another zoom the point could land inside the view, and the next
    // check would no longer be about the bars.
    ASSERT_LT(onIt.y, view.y) << "in the bottom bar";
    EXPECT_EQ(g.world.pointer().HitTest(g.world, onIt), nullptr);
    Tap(g, left);
    g.ExpectOutcome({Turn::None, -1}, "the left button");
}

TEST(AspectInGame, OnATallPhoneTheLampReachesAFailingBlockWhereItIsDrawn) {
    LightGame g(2, {}, OnScreen(1080, 2400));
    g.Lay({"#"});
    g.Seconds(0.5);
    Block& block = g.Fail(0, 0);
    g.TapTool();
    // Without a selected tool, the missed tap below would leave the block dark for the wrong
    // reason.
    ASSERT_TRUE(g.Tool().isSelected);

    // Where a camera over the whole window would have drawn the block: below the view, by the
    // buttons' row, on nothing.
    const float ppu = 2400 / (2 * GameCamera().orthographicSize);
    const Vector2 wholeWindow{540 + (0 - kGameCameraAt.x) * ppu, 1200 + (0 - kGameCameraAt.y) * ppu};
    Tap(g, wholeWindow);
    EXPECT_FALSE(block.isShine) << "the tap missed it";
    EXPECT_EQ(StoredLamps(g.world), 2);

    g.TapBlock(block);
    EXPECT_TRUE(block.isShine);
    EXPECT_EQ(StoredLamps(g.world), 1);
}

TEST(AspectInGame, TheGameOverJoltsTheCameraALittleAndTheNextGameStartsStill) {
    Game g;
    g.StartPlay();
    ASSERT_EQ(GameCamera().node().position(), kGameCameraAt);
    CameraShake& shaker = *Managers::Cam()->shaker;
    // The sequence is started directly, which spares the test from playing until the board is
    // full.
    g.grid().StartSequence(g.grid().ClearBoardGameOverSequence());
    float widest = 0;
    // The camera is sampled before each step and the largest distance is kept, since a shake is
    // only far out on some frames. The limit of five seconds ends the loop if the state never
    // comes; the assertion after it then reports that.
    for (int i = 0; i < 5 * kFramesPerSecond && g.Snap().state != "GameOverState"; ++i) {
        widest = std::max(widest, Distance(GameCamera().node().position(), kGameCameraAt));
        g.run.Step();
    }
    ASSERT_EQ(g.Snap().state, "GameOverState");
    EXPECT_GT(widest, 0.02f) << "a jolt that shows";
    // The bound is the shaker's own intensity of 0.1, with a little room for float rounding.
    EXPECT_LE(widest, 0.1f + 1e-5f) << "and a small one";
    EXPECT_FLOAT_EQ(GameCamera().orthographicSize, 10.55f) << "the zoom is untouched";
    EXPECT_LE(Distance(GameCamera().node().position(), kGameCameraAt), 0.002f + 1e-6f)
        << "settled within a hair by the time the game-over pop-up opens";
    EXPECT_EQ(shaker.shakeIntensity, 0.1f) << "ready at full strength";

    g.world.LoadScene(kGameScene);
    g.run.Step();
    EXPECT_EQ(GameCamera().node().position(), kGameCameraAt) << "a new game, a still camera";
}

TEST(AspectInGame, AShakeDuringTheZoomLetsTheZoomEndAndPlayStart) {
    Game g;
    g.run.Step(10);
    CameraShake& shaker = *Managers::Cam()->shaker;
    // Started before StartPlay, so that the shake and the zoom overlap on the same camera. If the
    // shake held the zoom up, the size would not reach 10.55 and no shape would be in play.
    shaker.StartSequence(shaker.Shake());
    g.StartPlay();
    EXPECT_NEAR(GameCamera().orthographicSize, 10.55f, 1e-5);
    EXPECT_TRUE(g.game().currentShape);
}

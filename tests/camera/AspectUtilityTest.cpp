/*
 * Checks how a camera is fitted to a wanted shape on screens of other shapes, in small worlds
 * built without the game's own scenes. The screen size is set first; waking the keeper then sets
 * the camera's viewport and, where bars remain, makes a second camera behind it. Later frames give
 * that camera its colour and react to resizes. The kept camera, the background camera and the
 * wanted ratio are static, so the pixel helpers answer for the keeper woken last, and a test must
 * wake its camera before it asks them about a view.
 */
#include <limits>
#include <vector>

#include "tests/camera/CameraFixture.h"

using lampfall::AspectUtility;
using namespace lampfalltest;
using engine::Rect;
using engine::Vector2;

namespace {
constexpr Rect kWhole{0, 0, 1, 1};
constexpr float kFourThirds = 1.3333333f;
} // namespace

TEST(AspectUtility, TheViewportRuleOnWakingFitsTheDesignedShapeAndPutsACameraBehindTheBars) {
    struct Case {
        const char* what;
        int width, height;
        float wanted;
        Rect viewport;
        bool background;
        // How much larger the background camera's size is than the game camera's: 1 divided by the
        // viewport's height, so that both draw at one scale. A height of 0.8 gives 1.25; with bars
        // left and right the height is whole and the factor is 1.
        float sizeFactor = 1;
    };
    // A screen too narrow for the wanted ratio loses height: 0.5625 / 0.6 = 0.9375, with half of
    // the rest, 0.03125, below. One too wide loses width: 1.3333 / 1.7778 = 0.75. The ratios are
    // first compared after a cut, not a rounding, to two decimals: 1.3399 becomes 1.33 and matches
    // 1.3333, whereas 1.34 differs from 1.33 and leaves thin bars.
    const Case cases[] = {
        {"1080 x 1920 at 0.5625: the whole screen", 1080, 1920, 0.5625f, kWhole, false},
        {"540 x 960, the window the game opens in", 540, 960, AspectUtility::kPortrait, kWhole, false},
        {"1440 x 2560 at 0.6: bars above and below",
         1440,
         2560,
         0.6f,
         {0, 0.03125f, 1, 0.9375f},
         true,
         0.6f / 0.5625f},
        {"2560 x 1440 at 4:3: bars left and right", 2560, 1440, kFourThirds, {0.125f, 0, 0.75f, 1}, true, 1},
        {"a tall phone, 1080 x 2400 at 9:16",
         1080,
         2400,
         AspectUtility::kPortrait,
         {0, 0.1f, 1, 0.8f},
         true,
         1.25f},
        {"a desktop window, 1280 x 720 at 9:16",
         1280,
         720,
         AspectUtility::kPortrait,
         {0.341796875f, 0, 0.31640625f, 1},
         true,
         1},
        {"1.3333 against 1.3399 agree to two decimals", 4000, 3000, 1.3399f, kWhole, false},
        {"1.33 against 1.34 do not", 1330, 1000, 1.34f, {0, 0.0037313f, 1, 0.9925373f}, true, 1.34f / 1.33f},
    };
    for (const Case& c : cases) {
        CameraWorld w(c.width, c.height);
        engine::Camera& camera = w.Camera(c.wanted, 5);
        ExpectRect(camera.viewport, c.viewport, c.what);
        // The static ratio has to follow the keeper just woken and not stay at the value of the
        // row before.
        EXPECT_EQ(AspectUtility::wantedAspectRatio, c.wanted) << c.what;
        engine::Camera* background = w.Background();
        ASSERT_EQ(background != nullptr, c.background) << c.what;
        EXPECT_TRUE(AspectUtility::backgroundCam == background) << c.what;
        if (!background) continue;
        // The lowest possible depth makes it draw before the other cameras. It clears the whole
        // screen, so drawn any later it would paint over the game view.
        EXPECT_EQ(background->depth, std::numeric_limits<int>::min()) << c.what;
        EXPECT_TRUE(background->clearToColor) << c.what;
        EXPECT_EQ(background->backgroundColor, engine::Color::Black()) << c.what << ": until its first frame";
        EXPECT_EQ(background->viewport, kWhole) << c.what;
        EXPECT_EQ(background->node().position(), kCameraAt) << c.what;
        EXPECT_NEAR(background->orthographicSize, 5 * c.sizeFactor, 1e-5) << c.what;
        w.run.Step();
        EXPECT_EQ(background->backgroundColor, kBars)
            << c.what << ": the scene's colour from the first frame";
    }
}

TEST(AspectUtility, OnAnObjectWithoutACameraItKeepsTheScenesMainCamera) {
    CameraWorld w(2560, 1440);
    engine::GameObject& main = w.world.CreateObject("Main Camera");
    main.tag = "MainCamera";
    auto& camera = main.AddComponent<engine::Camera>();
    engine::GameObject& keeper = w.world.CreateObject("keeper");
    // Kept inactive until its ratio is in, because the fitting happens on waking.
    keeper.SetActive(false);
    keeper.AddComponent<AspectUtility>()._wantedAspectRatio = kFourThirds;
    keeper.SetActive(true);
    EXPECT_TRUE(AspectUtility::cam == &camera);
    ExpectRect(camera.viewport, {0.125f, 0, 0.75f, 1}, "the main camera");
}

TEST(AspectUtility, ASceneWithoutACameraLogsItAndChangesNothing) {
    CameraWorld w(2560, 1440);
    engine::GameObject& keeper = w.world.CreateObject("keeper");
    keeper.SetActive(false);
    keeper.AddComponent<AspectUtility>();
    // Capture starts right before waking, so the list compared below holds nothing from the
    // set-up.
    engine::Log::StartCapture();
    keeper.SetActive(true);
    // Two more frames run before the log is read: the single expected line shows that the
    // complaint is not repeated on each frame.
    w.run.Step(2);
    EXPECT_EQ(engine::Log::TakeCaptured(), std::vector<std::string>{"No camera available"});
    EXPECT_FALSE(AspectUtility::cam);
    EXPECT_FALSE(AspectUtility::backgroundCam);
    // The one object is the keeper itself.
    EXPECT_EQ(w.world.objectCount(), 1u) << "no background camera";
    EXPECT_EQ(AspectUtility::screenRect(), (Rect{0, 0, 2560, 1440}))
        << "the helpers measure the whole screen";
    EXPECT_EQ(AspectUtility::xOffset(), 0);
    EXPECT_EQ(AspectUtility::screenWidth(), 2560);
}

TEST(AspectUtility, ThePixelHelpersMeasureTheGameViewWithinTheScreen) {
    CameraWorld w(2560, 1440);
    engine::Camera& camera = w.Camera(kFourThirds);
    // The rule makes it 0.74999994 wide, 1.3333333 being a hair under 4:3: 1919 whole pixels.
    EXPECT_EQ(AspectUtility::screenWidth(), 1919);
    // Set by hand to the exact fractions, so that whole pixels can be expected: 0.125 * 2560 = 320
    // and 0.75 * 2560 = 1920.
    camera.viewport = {0.125f, 0, 0.75f, 1};
    EXPECT_EQ(AspectUtility::xOffset(), 320);
    EXPECT_EQ(AspectUtility::yOffset(), 0);
    EXPECT_EQ(AspectUtility::screenWidth(), 1920);
    EXPECT_EQ(AspectUtility::screenHeight(), 1440);
    ExpectRect(AspectUtility::screenRect(), {320, 0, 1920, 1440}, "screenRect", 1e-3f);
    w.run.PointerMove({1000, 700});
    w.run.Step();
    EXPECT_EQ(AspectUtility::mousePosition(), (engine::Vector3{680, 700, 0})) << "320 less on x";

    // From here on the static helpers answer for this second world, although the first one still
    // exists.
    CameraWorld tall(1441, 2561); // 0.5627: the cut to two decimals still says 0.56
    tall.Camera(0.6f);
    // The view is 1441 / 0.6 = 2401.67 pixels high and starts at (2561 - 2401.67) / 2 = 79.67.
    // Neither is whole, so the cut shows: 79 and 2401.
    const Rect r = AspectUtility::screenRect();
    EXPECT_EQ(AspectUtility::yOffset(), static_cast<int>(r.y)) << "whole pixels, cut";
    EXPECT_EQ(AspectUtility::screenHeight(), static_cast<int>(r.height));
    tall.run.PointerMove({700, 1000});
    tall.run.Step();
    // The pointer is shifted by the cut offset and not by the rectangle's own y: 1000 - 79 = 921.
    EXPECT_EQ(AspectUtility::mousePosition(), (engine::Vector3{700, 1000.0f - AspectUtility::yOffset(), 0}));
}

TEST(AspectUtility, TheInterfacePointerIsHeldInsideTheGameView) {
    struct Case {
        int width, height;
        float wanted;
        Vector2 pointer, held;
    };
    // 2560 x 1440 at 4:3 spans x 320 to 2240; 1440 x 2560 at 0.6 spans y 80 to 2480.
    const Case cases[] = {
        {2560, 1440, kFourThirds, {100, 700}, {320, 700}},
        {2560, 1440, kFourThirds, {2500, 700}, {2240, 700}},
        {2560, 1440, kFourThirds, {1000, 700}, {1000, 700}},
        {1440, 2560, 0.6f, {700, 10}, {700, 80}},
        {1440, 2560, 0.6f, {700, 2555}, {700, 2480}},
        {1440, 2560, 0.6f, {-5, 1000}, {0, 1000}},
        {1440, 2560, 0.6f, {1500, 1000}, {1440, 1000}},
    };
    for (const Case& c : cases) {
        CameraWorld w(c.width, c.height);
        w.Camera(c.wanted);
        w.run.PointerMove(c.pointer);
        w.run.Step();
        // Unlike mousePosition, this stays in screen pixels: x = 1000 lies within 320 to 2240 and
        // comes back as 1000, not as 680. A pointer outside is moved to the nearest edge, so 100
        // becomes 320.
        const Vector2 held = AspectUtility::guiMousePosition();
        EXPECT_NEAR(held.x, c.held.x, 1e-2) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(held.y, c.held.y, 1e-2) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(AspectUtility, AResizedScreenKeepsTheShapeAndTheBarsComeAndGo) {
    struct Step {
        const char* what;
        int width, height;
        Rect viewport;
        bool background;
        float backgroundSize = 0;
    };
    // The camera zooms and moves between the resizes: a background camera made or refitted by a
    // resize takes the camera as it stands then.
    const Step steps[] = {
        {"a desktop window", 1280, 720, {0.341796875f, 0, 0.31640625f, 1}, true, 5},
        {"made portrait: the background camera is destroyed", 1080, 1920, kWhole, false},
        {"a tall phone: a new one, sized to the camera now", 1080, 2400, {0, 0.1f, 1, 0.8f}, true, 8 * 1.25f},
        {"taller still: refitted", 1080, 3000, {0, 0.18f, 1, 0.64f}, true, 8 * 1.5625f},
    };
    CameraWorld w(1280, 720);
    engine::Camera& camera = w.Camera(AspectUtility::kPortrait, 5);
    w.run.Step();
    // The rows share one world and build on each other, so their order matters. The first repeats
    // the size the camera woke with, and nothing may change. After it the camera's size is 8,
    // hence 8 / 0.8 = 10 for the tall phone and, as 1920 / 3000 = 0.64, 8 / 0.64 = 12.5 for the
    // taller one.
    for (const Step& s : steps) {
        w.run.SetScreenSize(s.width, s.height);
        w.run.Step();
        ExpectRect(camera.viewport, s.viewport, s.what);
        engine::Camera* background = w.Background();
        ASSERT_EQ(background != nullptr, s.background) << s.what;
        EXPECT_EQ(static_cast<bool>(AspectUtility::backgroundCam), s.background) << s.what;
        if (background) {
            EXPECT_NEAR(background->orthographicSize, s.backgroundSize, 1e-4) << s.what;
            EXPECT_EQ(background->node().position(), camera.node().position()) << s.what;
            EXPECT_EQ(background->backgroundColor, kBars) << s.what;
        }
        // Changed only after the row's checks, so that it is the next resize that has to pick up
        // the new size and place.
        camera.orthographicSize = 8;
        camera.node().localPosition = {1, 2, -10};
    }
}

TEST(AspectUtility, TheBackgroundCameraStaysPutWhenTheGameCameraZoomsOrMoves) {
    CameraWorld w(1080, 2400);
    engine::Camera& camera = w.Camera(AspectUtility::kPortrait, 13.5f);
    // No resize follows, so the background camera must keep 13.5 * 1.25 = 16.875. Had it followed
    // the zoom, it would stand at 10.55 * 1.25, about 13.19.
    camera.orthographicSize = 10.55f;
    camera.node().localPosition = {0, 0, -10};
    w.run.Step(3);
    ASSERT_NE(w.Background(), nullptr);
    EXPECT_NEAR(w.Background()->orthographicSize, 13.5f * 1.25f, 1e-4);
    EXPECT_EQ(w.Background()->node().position(), kCameraAt);
}

TEST(AspectUtility, ANewSceneStartsWithNoCameraKeptFromTheLastOne) {
    CameraWorld w(1280, 720);
    w.world.RegisterScene(0, [](engine::World& world) {
        engine::GameObject& o = world.CreateObject("Main Camera");
        o.AddComponent<engine::Camera>();
        o.AddComponent<AspectUtility>()._wantedAspectRatio = AspectUtility::kPortrait;
    });
    // The second scene has a camera but no keeper, so nothing in it would replace the static
    // references of the first.
    w.world.RegisterScene(
        1, [](engine::World& world) { world.CreateObject("Main Camera").AddComponent<engine::Camera>(); });
    w.world.LoadSceneImmediately(0);
    w.run.Step();
    // Both must be set here, or finding them empty after the next load would prove nothing.
    ASSERT_TRUE(AspectUtility::cam);
    ASSERT_TRUE(AspectUtility::backgroundCam);
    w.world.LoadScene(1);
    w.run.Step(2);
    // Statics outlive a scene by themselves. If these stayed set, the helpers would go on
    // measuring a camera that went away with the old scene.
    EXPECT_FALSE(AspectUtility::cam);
    EXPECT_FALSE(AspectUtility::backgroundCam);
    EXPECT_EQ(w.Background(), nullptr);
    EXPECT_EQ(AspectUtility::screenWidth(), 1280) << "with no camera kept, the whole screen";
    EXPECT_EQ(engine::Camera::Main(w.world)->viewport, kWhole) << "a camera without the keeper is left alone";
}

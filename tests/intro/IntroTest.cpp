// The opening logo driven frame by frame: its set-up, the moment each part starts to move, the way
// the circles are grouped per frame, where everything ends, and the menu that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SceneIndex.h"
#include "game/menus/AspectUtility.h"
#include "game/menus/Intro.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"
#include "game/scenes/IntroScene.h"

namespace {

using engine::Color;
using engine::Vector3;
using lampfall::Intro;

// Fine frames of an exact binary length, so that each moment below is known to a frame or two.
// Every timed wait ends on the first frame at or past its time, so a moment can only run late, by
// at most a frame for each wait before it and the frames of the circles.
constexpr double kFrame = 1.0 / 1024;
// At 1024 frames a second this is about 0.023 s, less than half of the 0.05 s between two buttons.
// A part that starts one button's step too late therefore still fails, even though small overruns
// are accepted.
constexpr double kMostLate = 24 * kFrame;

// The two bounds differ on purpose: half a frame early absorbs rounding in the clock, while
// lateness gets the full allowance, because waits overrun but do not end early. For 0.35 s the
// accepted range is about 0.3495 to 0.3734.
void ExpectAt(double moment, double expected, const std::string& what) {
    EXPECT_GE(moment, expected - kFrame / 2) << what << " early";
    EXPECT_LE(moment, expected + kMostLate) << what << " late";
}

// The three places are non-zero and different from each other, so a part left at the origin, or
// given another part's place, is told apart from one that reached its own.
constexpr Vector3 kGamepadPlace{10, 20, 0};
constexpr Vector3 kButtonsPlace{30, -40, 0};
constexpr Vector3 kNamePlace{0, -5, 0};
constexpr Color kStartColor{0.1f, 0.2f, 0.3f, 1};
constexpr Color kTargetColor{0.5f, 0.25f, 0.75f, 1};

struct LogoShape {
    int buttons = 3;
    int circles = 6;
};

// The place is set before the rect is added and is relative to the parent, so nesting decides what
// moves together: whatever hangs under the gamepad follows it, while the name follows only the
// logo.
engine::UIRect& Rect(engine::World& w, engine::Node* parent, const std::string& name, Vector3 at = {}) {
    engine::GameObject& o = w.CreateObject(name, parent);
    o.node().localPosition = at;
    return o.AddComponent<engine::UIRect>();
}

// A bare logo with the given number of buttons and circles; the circles start transparent.
void BuildLogo(engine::World& w, LogoShape shape) {
    // The Intro component is added before most of the parts it refers to exist, and its references
    // are filled in one by one afterwards. It can use them only once this builder has returned, so
    // anything it needs has to be assigned here.
    engine::GameObject& camera = w.CreateObject("camera");
    engine::Camera& cam = camera.AddComponent<engine::Camera>();
    cam.backgroundColor = kStartColor;
    engine::GameObject& canvas = w.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    Intro& intro = w.CreateObject("intro").AddComponent<Intro>();
    intro.cam = cam;
    intro.targetCameraColor = kTargetColor;
    intro.Logo = Rect(w, &canvas.node(), "logo");
    intro.Gamepad = Rect(w, &intro.Logo->node(), "gamepad", kGamepadPlace);
    engine::UIRect& frame = Rect(w, &intro.Gamepad->node(), "frame");
    intro.GamepadFrame = frame.gameObject().AddComponent<engine::UIImage>();
    // The frame starts opaque, unlike the circles, so the set-up test can see that hiding it
    // clears the alpha and leaves red, green and blue as they were.
    intro.GamepadFrame->color = {0.4f, 0.5f, 0.6f, 1};
    intro.GamepadJoystick = Rect(w, &intro.Gamepad->node(), "joystick");
    intro.GamepadButtonsParent = Rect(w, &intro.Gamepad->node(), "buttons", kButtonsPlace);
    for (int i = 0; i < shape.buttons; ++i)
        intro.GamepadButtons.push_back(
            Rect(w, &intro.GamepadButtonsParent->node(), "button " + std::to_string(i)));
    for (int i = 0; i < shape.circles; ++i) {
        engine::UIRect& circle = Rect(w, &intro.Gamepad->node(), "circle " + std::to_string(i));
        circle.gameObject().AddComponent<engine::UIImage>().color = {1, 1, 1, 0};
        intro.GamepadCircles.push_back(circle);
    }
    engine::UIRect& name = Rect(w, &intro.Logo->node(), "name", kNamePlace);
    intro.NameText = name.gameObject().AddComponent<engine::UIText>();
}

void BuildMenu(engine::World& w) {
    w.CreateObject("menu");
}

class IntroTest : public testing::Test {
  protected:
    // The seed is set before loading, so that random draws made while the scene is set up repeat
    // from run to run. Loading takes effect within the call, which is why the Intro can be looked
    // up on the next line and why a test may inspect the set-up without a single frame.
    void Open(LogoShape shape) {
        world.random().Seed(7);
        world.RegisterScene(lampfall::kIntroScene, [shape](engine::World& w) { BuildLogo(w, shape); });
        world.RegisterScene(lampfall::kMenuScene, BuildMenu);
        world.LoadSceneImmediately(lampfall::kIntroScene);
        intro = world.FindObjectOfType<Intro>();
        ASSERT_NE(intro, nullptr);
    }
    double Now() const { return world.time().time; }
    bool InIntro() const { return world.activeScene() == lampfall::kIntroScene; }

    // The world is declared before the runner because members are constructed in that order and
    // the runner is given the world at construction.
    engine::World world;
    engine::HeadlessRunner runner{world, kFrame};
    // Usable only while the intro scene is active. Loops that step the world check InIntro() after
    // each step, before they read through this pointer, since the step may have put the menu in
    // the intro's place.
    Intro* intro = nullptr;
};

// When each part first moves, read after every frame.
struct Moments {
    // An empty optional means that the part has not moved yet, which keeps "never started" apart
    // from a start at time 0. The vector has to be given one slot per button before the frame loop
    // indexes it.
    std::vector<std::optional<double>> buttons;
    std::optional<double> groupMoves, joystick, firstCircle, frame, gamepadMoves, name, logo, camera, menu;
};

// Keeps the first moment only: the conditions passed in stay true for many frames once a part
// moves, and without the second test each of those frames would push the moment later.
void Note(std::optional<double>& moment, bool moved, double now) {
    if (moved && !moment) moment = now;
}

TEST_F(IntroTest, SetUpHidesThePartsAndRecordsWhereTheSceneWantsThem) {
    Open({.buttons = 3, .circles = 6});
    EXPECT_EQ(intro->GamepadStartPos, kGamepadPlace);
    EXPECT_EQ(intro->Gamepad->node().localPosition, Vector3{});
    EXPECT_EQ(intro->GamepadButtonsStartPos, kButtonsPlace);
    EXPECT_EQ(intro->GamepadButtonsParent->node().localPosition, Vector3{});
    EXPECT_EQ(intro->GamepadButtonsParent->node().localScale, (Vector3{1.6f, 1.6f, 1.6f}));
    EXPECT_EQ(intro->NameTextStartPos, kNamePlace);
    EXPECT_EQ(intro->NameText->node().localScale, Vector3{});
    EXPECT_EQ(intro->GamepadJoystick->node().localScale, Vector3{});
    for (const auto& b : intro->GamepadButtons)
        EXPECT_EQ(b->node().localScale, Vector3{});
    for (const auto& c : intro->GamepadCircles) {
        EXPECT_EQ(c->node().localScale, Vector3{});
        EXPECT_EQ(c->gameObject().GetComponent<engine::UIImage>()->color.a, 0); // as the scene gave it
    }
    EXPECT_EQ(intro->GamepadFrame->color, (Color{0.4f, 0.5f, 0.6f, 0}));
    EXPECT_EQ(intro->GamepadFrame->node().localScale, (Vector3{1.1f, 1.1f, 1.1f}));
    EXPECT_EQ(intro->Logo->node().localScale, Vector3::One());
    EXPECT_TRUE(intro->Logo->gameObject().activeSelf());
}

TEST_F(IntroTest, ThePartsStartOnTheTimeline) {
    constexpr int kButtons = 3;
    Open({.buttons = kButtons, .circles = 6});
    Moments m;
    m.buttons.resize(kButtons);
    // The 5 s limit only ends a run in which the menu never loads; with three buttons it is due at
    // 2.75 s. In that case the menu's moment stays empty and the check below reports it.
    while (InIntro() && Now() < 5) {
        runner.Step();
        if (!InIntro()) {
            m.menu = Now();
            break;
        }
        // Each part is compared with the state that set-up gave it: hidden parts had scale or
        // alpha 0, the two groups stood at the origin, the logo had scale 1 and so moves by
        // shrinking, and the camera had its start colour.
        for (int i = 0; i < kButtons; ++i)
            Note(m.buttons[i], intro->GamepadButtons[i]->node().localScale.x > 0, Now());
        Note(m.groupMoves, intro->GamepadButtonsParent->node().localPosition != Vector3{}, Now());
        Note(m.joystick, intro->GamepadJoystick->node().localScale.x > 0, Now());
        Note(m.firstCircle,
             std::any_of(intro->GamepadCircles.begin(), intro->GamepadCircles.end(),
                         [](const auto& c) { return c->node().localScale.x > 0; }),
             Now());
        Note(m.frame, intro->GamepadFrame->color.a > 0, Now());
        Note(m.gamepadMoves, intro->Gamepad->node().localPosition != Vector3{}, Now());
        Note(m.name, intro->NameText->node().localScale.x > 0, Now());
        Note(m.logo, intro->Logo->node().localScale.x < 1, Now());
        Note(m.camera, intro->cam->backgroundColor != kStartColor, Now());
    }
    // With three buttons: a 0.3 s wait, 3 x 0.05 s of buttons and another 0.3 s give a settle of
    // 0.75 s. The reveal follows at 1.25 s, the logo and camera at 2.25 s and the menu at 2.75 s.
    const double settle = 0.3 + 0.05 * kButtons + 0.3;
    const double reveal = settle + 0.5;
    struct Case {
        const char* part;
        std::optional<double> moment;
        double expected;
    };
    const Case cases[] = {
        {"button 0", m.buttons[0], 0.3},    {"button 1", m.buttons[1], 0.35},
        {"button 2", m.buttons[2], 0.4},    {"button group", m.groupMoves, settle},
        {"joystick", m.joystick, settle},   {"first circle", m.firstCircle, settle},
        {"frame", m.frame, reveal},         {"controller", m.gamepadMoves, reveal},
        {"name", m.name, reveal},           {"logo", m.logo, reveal + 1.0},
        {"camera", m.camera, reveal + 1.0}, {"menu", m.menu, reveal + 1.5},
    };
    for (const Case& c : cases) {
        // Has to be fatal, because the next line reads the optional's value and an empty one has
        // none.
        ASSERT_TRUE(c.moment) << c.part << " never started";
        ExpectAt(*c.moment, c.expected, c.part);
    }
}

// The whole intro lasts 2.6 s plus 0.05 s a button, and a frame or two for the circles.
TEST_F(IntroTest, DurationFollowsTheButtonCount) {
    // The shapes vary the two counts independently, with empty lists among them. {0, 0} and {0,
    // 11} must both take 2.6 s, which shows that circles add no timed wait, while ten buttons
    // bring the length to 3.1 s.
    const LogoShape shapes[] = {{0, 0}, {0, 11}, {1, 1}, {4, 12}, {10, 3}};
    for (const LogoShape& shape : shapes) {
        // Each shape gets a new world, so the clock starts at 0 again and its time at the end of
        // the loop is the length of that intro.
        engine::World fresh;
        engine::HeadlessRunner run(fresh, kFrame);
        fresh.RegisterScene(lampfall::kIntroScene, [shape](engine::World& w) { BuildLogo(w, shape); });
        fresh.RegisterScene(lampfall::kMenuScene, BuildMenu);
        fresh.LoadSceneImmediately(lampfall::kIntroScene);
        while (fresh.activeScene() == lampfall::kIntroScene && fresh.time().time < 10)
            run.Step();
        EXPECT_EQ(fresh.activeScene(), lampfall::kMenuScene);
        ExpectAt(fresh.time().time, 2.6 + 0.05 * shape.buttons,
                 std::to_string(shape.buttons) + " buttons, " + std::to_string(shape.circles) + " circles");
    }
}

// Without buttons the first 0.3 s wait runs straight into the second one.
TEST_F(IntroTest, WithoutButtonsTheGroupSettlesAfterTwoShortWaits) {
    Open({.buttons = 0, .circles = 2});
    // The joystick starts in the same step of the timeline as the button group and the circles, so
    // its first non-zero scale marks the settle. With no buttons the 0.05 s steps drop out and 0.3
    // + 0.3 remain.
    while (intro->GamepadJoystick->node().localScale.x == 0 && Now() < 2)
        runner.Step();
    ExpectAt(Now(), 0.6, "joystick");
}

// Circle 0 alone, then five per frame: with 11 circles, groups of 1, 5 and 5 in three frames.
TEST_F(IntroTest, ElevenCirclesStartInThreeFrames) {
    Open({.buttons = 1, .circles = 11});
    // A circle counts as started once its image is no longer fully transparent, which works
    // because the builder gives every circle an alpha of 0. The count is cumulative, not the
    // number added in the latest frame.
    auto started = [&] {
        return std::count_if(intro->GamepadCircles.begin(), intro->GamepadCircles.end(), [](const auto& c) {
            return c->gameObject().template GetComponent<engine::UIImage>()->color.a > 0;
        });
    };
    while (started() == 0 && Now() < 2)
        runner.Step();
    std::vector<long> perFrame{started()};
    // The loop above stopped on the very frame that showed circle 0, so the first entry is 1. The
    // next two frames bring the total to 6 and 11, and the third shows that nothing more is added.
    for (int i = 0; i < 3; ++i) {
        runner.Step();
        perFrame.push_back(started());
    }
    EXPECT_EQ(perFrame, (std::vector<long>{1, 6, 11, 11}));
}

TEST_F(IntroTest, ShuffleKeepsEveryCircleAndASingleOneInPlace) {
    struct Case {
        int circles;
    };
    // One circle is the case where no other order exists, two is the smallest that can be swapped,
    // and eleven is the count that the grouping test uses.
    for (const Case c : {Case{1}, Case{2}, Case{11}}) {
        engine::World fresh;
        std::vector<engine::UIRect*> placed;
        fresh.RegisterScene(lampfall::kIntroScene, [&](engine::World& w) {
            BuildLogo(w, {.buttons = 0, .circles = c.circles});
            // Collected inside the scene builder, so these are the circles as built, before the
            // Intro has had the finished scene. The rfind call with position 0 is a prefix test,
            // which leaves out the logo, the gamepad and the other rects.
            for (auto* rect : w.FindObjectsOfType<engine::UIRect>())
                if (rect->gameObject().name.rfind("circle", 0) == 0) placed.push_back(rect);
        });
        fresh.LoadSceneImmediately(lampfall::kIntroScene);
        std::vector<engine::UIRect*> shuffled;
        for (const auto& r : fresh.FindObjectOfType<Intro>()->GamepadCircles)
            shuffled.push_back(r.get());
        if (c.circles == 1) {
            EXPECT_EQ(shuffled, placed);
        }
        // Sorting both lists by address removes the order from the comparison, so it fails only if
        // a circle was lost, doubled or replaced. The single-circle check has to come before this,
        // while the order still counts.
        std::sort(shuffled.begin(), shuffled.end());
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(shuffled, placed) << c.circles << " circles";
    }
}

// Read on the last frame before the menu replaces the intro.
TEST_F(IntroTest, EverythingEndsWhereTheSceneWantsItBeforeTheMenuLoads) {
    Open({.buttons = 4, .circles = 11});
    Vector3 gamepad, group, logo, name;
    Color camera;
    // Every frame overwrites the copies, and the break comes before the reads, so after the loop
    // they hold the last intro frame. Reading the parts after the menu has loaded would be too
    // late.
    while (Now() < 5) {
        runner.Step();
        if (!InIntro()) break;
        gamepad = intro->Gamepad->node().localPosition;
        group = intro->GamepadButtonsParent->node().localPosition;
        logo = intro->Logo->node().localScale;
        name = intro->NameText->node().localScale;
        camera = intro->cam->backgroundColor;
    }
    ASSERT_EQ(world.activeScene(), lampfall::kMenuScene);
    EXPECT_NE(world.Find("menu"), nullptr);
    EXPECT_EQ(gamepad, kGamepadPlace);
    EXPECT_EQ(group, kButtonsPlace);
    EXPECT_EQ(logo, Vector3{});
    EXPECT_EQ(name, Vector3::One());
    EXPECT_EQ(camera, kTargetColor);
}

// On a wide window the bars beside the intro's view are the view's colour from the first frame to
// the last, through its fade towards the menu's: no lighter rectangle between darker bars.
TEST(IntroScene, OnAWideWindowTheBarsAreTheViewsColourThroughout) {
    engine::World world;
    engine::HeadlessRunner runner(world);
    // The window is made wide before the scene is registered and loaded, so the bars are already
    // needed in the first frame that is checked.
    runner.SetScreenSize(1280, 720);
    lampfall::RegisterIntroScene(world);
    world.RegisterScene(lampfall::kMenuScene, BuildMenu);
    world.LoadSceneImmediately(lampfall::kIntroScene);
    const engine::Camera* view = engine::Camera::Main(world);
    ASSERT_NE(view, nullptr);
    const Color start = view->backgroundColor;
    Color last = start;
    for (int frame = 0; world.activeScene() == lampfall::kIntroScene && frame < 600; ++frame) {
        runner.Step();
        if (world.activeScene() != lampfall::kIntroScene) break;
        ASSERT_TRUE(lampfall::AspectUtility::backgroundCam) << "bars on a wide window";
        const Color bars = lampfall::AspectUtility::backgroundCam->backgroundColor;
        // Copied into `last` as well, because the camera belongs to the intro scene and its colour
        // is still needed after the loop, when the menu may have replaced that scene.
        const Color shown = last = view->backgroundColor;
        // A frame behind at most, while the view fades.
        EXPECT_NEAR(bars.r, shown.r, 0.01f) << "frame " << frame;
        EXPECT_NEAR(bars.g, shown.g, 0.01f) << "frame " << frame;
        EXPECT_NEAR(bars.b, shown.b, 0.01f) << "frame " << frame;
    }
    // Guards the comparison itself: if the view never changed colour, bars that stayed at the
    // start colour would match it in every frame and prove nothing about the fade.
    EXPECT_NE(last, start) << "the view faded on the way";
}

// The intro of the build: its logo is complete and its end opens the menu scene.
TEST(IntroScene, OpensTheMenuSceneWhenItEnds) {
    engine::World world;
    engine::HeadlessRunner runner(world);
    lampfall::RegisterIntroScene(world);
    world.RegisterScene(lampfall::kMenuScene, BuildMenu);
    world.LoadSceneImmediately(lampfall::kIntroScene);
    const Intro* intro = world.FindObjectOfType<Intro>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->GamepadButtons.empty());
    EXPECT_FALSE(intro->GamepadCircles.empty());
    EXPECT_EQ(intro->NameText->text, "Lampfall");
    // The length comes from the buttons of the real scene, so adding one there needs no change
    // here. It is computed while the intro still exists; the two runs then end 0.1 s before and
    // 0.1 s after the expected change of scene.
    const double length = 2.6 + 0.05 * static_cast<double>(intro->GamepadButtons.size());
    runner.RunFor(length - 0.1);
    EXPECT_EQ(world.activeScene(), lampfall::kIntroScene);
    runner.RunFor(0.2);
    EXPECT_EQ(world.activeScene(), lampfall::kMenuScene);
    EXPECT_NE(world.Find("menu"), nullptr);
}

} // namespace

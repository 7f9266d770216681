/*
 * Builds up a logo from interface pieces with overlapping tweens, then loads the menu scene. Awake
 * records the resting positions and puts the pieces into their hidden or enlarged starting state;
 * Start then runs IntroAnimation, which calls the stage methods in order. The stages only start
 * tweens, which run on by themselves, so the waits between stages set the pace and a stage may
 * begin while earlier tweens are still moving.
 */
#include "game/menus/Intro.h"

#include <utility>

#include "game/core/SceneIndex.h"
#include "engine/GameObject.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace lampfall {
namespace {

using engine::Color;
using engine::Ease;
using engine::Ref;
using engine::Vector3;

constexpr Vector3 kZero{0, 0, 0};
constexpr Vector3 kOne{1, 1, 1};

void ScaleTo(const Ref<engine::UIRect>& rect, Vector3 to, float seconds, Ease ease) {
    engine::tween::LocalScale(rect->node(), to, seconds).SetEase(ease);
}

void MoveTo(const Ref<engine::UIRect>& rect, Vector3 to, float seconds, Ease ease) {
    engine::tween::LocalPosition(rect->node(), to, seconds).SetEase(ease);
}

void FadeTo(engine::UIGraphic& graphic, float alpha, float seconds, Ease ease) {
    // The getter and setter run long after this call returns, so they hold their own Ref instead
    // of the reference parameter.
    Ref<engine::UIGraphic> g = graphic;
    graphic.world()
        .tweens()
        .To<float>(
            *g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, seconds)
        .SetEase(ease);
}

void ScaleGraphicTo(engine::UIGraphic& graphic, Vector3 to, float seconds, Ease ease) {
    engine::tween::LocalScale(graphic.node(), to, seconds).SetEase(ease);
}

} // namespace

void Intro::Awake() {
    // Saved before the position is zeroed, because ShowFrameAndName slides the gamepad back to it.
    GamepadStartPos = Gamepad->node().localPosition;
    Gamepad->node().localPosition = kZero;
    HidePieces();
    ShuffleCircles();
    GamepadFrame->color.a = 0;
    GamepadFrame->node().localScale = Vector3{1.1f, 1.1f, 1.1f};
    Logo->node().localScale = kOne;
    Logo->gameObject().SetActive(true);
}

void Intro::Start() {
    StartSequence(IntroAnimation());
}

// Everything that pops in later starts at nothing; the button group starts large in the middle.
void Intro::HidePieces() {
    for (const auto& button : GamepadButtons)
        button->node().localScale = kZero;
    for (const auto& circle : GamepadCircles)
        circle->node().localScale = kZero;
    // The group's resting place has to be read before the next line overwrites it;
    // SettleButtonsAndJoystick moves the group back there.
    GamepadButtonsStartPos = GamepadButtonsParent->node().localPosition;
    GamepadButtonsParent->node().localPosition = kZero;
    GamepadButtonsParent->node().localScale = Vector3{1.6f, 1.6f, 1.6f};
    GamepadJoystick->node().localScale = kZero;
    NameTextStartPos = NameText->node().localPosition;
    NameText->node().localScale = kZero;
}

// The circles pop in a different order each run; the run's generator keeps a seeded run repeatable.
void Intro::ShuffleCircles() {
    // Fills the slots from the last to the first, each with a random pick from those not yet
    // fixed. With three circles, n = 3 picks k from 0 to 2 for slot 2, n = 2 picks from 0 to 1 for
    // slot 1, and n = 1 swaps slot 0 with itself. An empty list skips the loop, so n - 1 can't
    // wrap.
    for (std::size_t n = GamepadCircles.size(); n >= 1; --n) {
        const auto k = static_cast<std::size_t>(world().random().Range(0, static_cast<int>(n)));
        std::swap(GamepadCircles[k], GamepadCircles[n - 1]);
    }
}

engine::Sequence Intro::IntroAnimation() {
    co_await engine::wait::Seconds(0.3);
    co_await PopButtons();
    co_await engine::wait::Seconds(0.3);
    SettleButtonsAndJoystick();
    co_await PopCircles();
    co_await engine::wait::Seconds(0.5);
    ShowFrameAndName();
    co_await engine::wait::Seconds(1.0);
    ShrinkAway();
    co_await engine::wait::Seconds(0.5);
    world().LoadScene(kMenuScene);
}

engine::Sequence Intro::PopButtons() {
    for (const auto& button : GamepadButtons) {
        ScaleTo(button, kOne, 0.4f, Ease::OutBack);
        // Shorter than the 0.4 s pop, so the buttons overlap. The last one has had about 0.35 s
        // when the group starts to settle, counting the 0.3 s wait in IntroAnimation.
        co_await engine::wait::Seconds(0.05);
    }
}

void Intro::SettleButtonsAndJoystick() {
    MoveTo(GamepadButtonsParent, GamepadButtonsStartPos, 0.4f, Ease::InOutCubic);
    ScaleTo(GamepadButtonsParent, kOne, 0.4f, Ease::InOutCubic);
    ScaleTo(GamepadJoystick, kOne, 1.0f, Ease::OutBounce);
}

// Circle 0 alone, then five a frame: each circle whose index is a multiple of five closes a group.
engine::Sequence Intro::PopCircles() {
    for (std::size_t i = 0; i < GamepadCircles.size(); ++i) {
        const Ref<engine::UIRect>& circle = GamepadCircles[i];
        ScaleTo(circle, kOne, 0.3f, Ease::OutBack);
        FadeTo(*circle->gameObject().GetComponent<engine::UIImage>(), 1.0f, 0.3f, Ease::OutCubic);
        // With twelve circles the groups are 0, then 1 to 5, then 6 to 10; circle 11 starts
        // without a wait after it.
        if (i % kCirclesPerFrame == 0) co_await engine::wait::EndOfFrame();
    }
}

void Intro::ShowFrameAndName() {
    FadeTo(*GamepadFrame, 1.0f, 0.3f, Ease::OutCubic);
    ScaleGraphicTo(*GamepadFrame, kOne, 0.5f, Ease::OutBack);
    MoveTo(Gamepad, GamepadStartPos, 0.3f, Ease::OutCubic);
    ScaleGraphicTo(*NameText, kOne, 0.3f, Ease::OutBack);
}

// Both tweens take 0.4 s, inside the 0.5 s that IntroAnimation waits before it loads the next
// scene; longer ones would be cut off.
void Intro::ShrinkAway() {
    ScaleTo(Logo, kZero, 0.4f, Ease::InCubic);
    Ref<engine::Camera> camera = cam;
    world()
        .tweens()
        .To<Color>(
            *camera, [camera] { return camera->backgroundColor; },
            [camera](Color c) { camera->backgroundColor = c; }, targetCameraColor, 0.4f)
        .SetEase(Ease::InCubic);
}

} // namespace lampfall

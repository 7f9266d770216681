/*
 * Slides the five parts of a menu between two fixed sets of places and switches them on and off
 * with their owner. Both animations go through one helper, which starts a tween per part along a
 * single axis, so a part's other coordinate stays as the scene set it. The slides neither show nor
 * hide anything: a part that is to be seen moving must already be active. All five part references
 * must be set before the object is enabled.
 */
#include "game/menus/MainMenu.h"

#include "engine/Tween.h"
#include "engine/World.h"

namespace lampfall {
namespace {

enum class Axis { X, Y };

// Where each part goes; its axis is the one it moves along.
struct Targets {
    float exitX, infoY, buttonsY, titleY, settingsX;
};
// The exit and settings buttons cross 700 units each, in opposite directions: -400 to 300 and 400
// to -300.
constexpr Targets kOnScreen{.exitX = -400, .infoY = 163.5f, .buttonsY = 0, .titleY = -150, .settingsX = 400};
constexpr Targets kOffScreen{
    .exitX = 300, .infoY = -300, .buttonsY = -1450, .titleY = 1200, .settingsX = -300};

// The tween package's default easing, game time, snapped to whole units.
void MoveAnchored(engine::GameObject& part, Axis axis, float to, float seconds) {
    const engine::Ref<engine::Node> node = part.node();
    auto get = [node, axis] { return axis == Axis::X ? node->localPosition.x : node->localPosition.y; };
    auto set = [node, axis](float v) {
        (axis == Axis::X ? node->localPosition.x : node->localPosition.y) = v;
    };
    // No start value is passed, only a way to read it, so a slide leaves from wherever the part
    // stands.
    part.world().tweens().To<float>(part, get, set, to, seconds).SetSnapping();
}

} // namespace

void MainMenu::OnEnable() {
    SetPartsActive(true);
}

void MainMenu::OnDisable() {
    SetPartsActive(false);
}

void MainMenu::SetPartsActive(bool active) {
    tetrisLogoText->SetActive(active);
    menuButtons->SetActive(active);
    infoIcon->SetActive(active);
    ExitButton->SetActive(active);
    Settings->SetActive(active);
}

void MainMenu::DisableMenuButtons() {
    // Hides the button row alone; the next OnEnable shows it again with the rest.
    menuButtons->SetActive(false);
}

void MainMenu::MainMenuStartAnimation() {
    MoveAnchored(*ExitButton, Axis::X, kOnScreen.exitX, kStartSeconds);
    MoveAnchored(*infoIcon, Axis::Y, kOnScreen.infoY, kStartSeconds);
    MoveAnchored(*menuButtons, Axis::Y, kOnScreen.buttonsY, kStartSeconds);
    MoveAnchored(*tetrisLogoText, Axis::Y, kOnScreen.titleY, kStartSeconds);
    MoveAnchored(*Settings, Axis::X, kOnScreen.settingsX, kStartSeconds);
}

void MainMenu::MainMenuEndAnimation() {
    MoveAnchored(*ExitButton, Axis::X, kOffScreen.exitX, kEndSeconds);
    MoveAnchored(*infoIcon, Axis::Y, kOffScreen.infoY, kEndSeconds);
    MoveAnchored(*menuButtons, Axis::Y, kOffScreen.buttonsY, kEndSeconds);
    MoveAnchored(*tetrisLogoText, Axis::Y, kOffScreen.titleY, kEndSeconds);
    MoveAnchored(*Settings, Axis::X, kOffScreen.settingsX, kEndSeconds);
}

} // namespace lampfall

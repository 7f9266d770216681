/*
 * Builds the intro scene: a camera, the interface canvas and a logo made of plain UI pictures, a
 * gamepad with the game's name below it. Build creates one Intro component and fills its fields as
 * the parts come into being; the helpers either return a part or push it onto one of Intro's
 * lists. Positions are relative to the parent node, and later siblings are drawn over earlier
 * ones, so the order of calls in Build is also the stacking order: frame, circles, joystick,
 * buttons.
 */
#include "game/scenes/IntroScene.h"

#include <array>
#include <string>

#include "game/assets/ArtLibrary.h"
#include "game/core/SceneIndex.h"
#include "game/menus/BarsFollowView.h"
#include "game/menus/Intro.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/scenes/InterfaceKit.h"
#include "game/scenes/SceneSteps.h"

namespace lampfall {
namespace {

using namespace engine;

constexpr Color kLamp = kit::kLamp;
constexpr Color kBody{0.17f, 0.15f, 0.24f, 1};
constexpr Color kWell{0.30f, 0.27f, 0.40f, 1};
// Warmer than the menu's, so the fade towards the menu reads as the lights going down.
constexpr Color kIntroBackground{0.10f, 0.08f, 0.14f, 1};
// The menu scene's camera starts on kit::kNight too; another value here would show as a jump in
// colour when the scenes change.
constexpr Color kMenuBackground = kit::kNight;

constexpr std::array<Color, 4> kButtonColors{{
    {1.0f, 0.78f, 0.38f, 1},
    {0.95f, 0.42f, 0.36f, 1},
    {0.45f, 0.82f, 0.50f, 1},
    {0.40f, 0.62f, 0.95f, 1},
}};
// Clockwise from the top, paired by index with kButtonColors. Neighbours stand 82 * sqrt(2), about
// 116, apart, so buttons of 96 leave a gap of about 20.
constexpr std::array<Vector3, 4> kButtonPlaces{{{0, 82, 0}, {82, 0, 0}, {0, -82, 0}, {-82, 0, 0}}};

constexpr int kCircleColumns = 4;
constexpr int kCircleRows = 3;
constexpr float kCircleSpacing = 46;

using kit::Tex;

UIRect& Rect(World& w, Node& parent, std::string name, Vector3 at, Vector2 size) {
    GameObject& o = w.CreateObject(std::move(name), &parent);
    o.node().localPosition = at;
    UIRect& rect = o.AddComponent<UIRect>();
    rect.size = size;
    return rect;
}

UIImage& Picture(UIRect& rect, assets::Art art, Color color) {
    UIImage& image = rect.gameObject().AddComponent<UIImage>();
    image.texture = Tex(art);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Camera& MainCamera(World& w) {
    Camera& camera = scene::MainCamera(w, {0, 0, -10}, 8, kIntroBackground);
    // The bars are the view's colour, and follow it as it fades towards the menu's: on a wide
    // window the whole screen is one colour.
    camera.gameObject().AddComponent<BarsFollowView>().view = camera;
    return camera;
}

UIRect& Joystick(World& w, Node& gamepad) {
    UIRect& joystick = Rect(w, gamepad, "GamepadJoystick", {-255, 0, 0}, {230, 230});
    Picture(joystick, assets::Art::JoystickBase, kWell);
    // The stick is a child of the base, so moving the joystick carries both.
    Picture(Rect(w, joystick.node(), "stick", {0, 0, 0}, {112, 112}), assets::Art::Circle, kLamp);
    return joystick;
}

UIRect& ButtonGroup(World& w, Node& gamepad, Intro& intro) {
    UIRect& group = Rect(w, gamepad, "GamepadButtonsParent", {255, 0, 0}, {270, 270});
    for (std::size_t i = 0; i < kButtonPlaces.size(); ++i) {
        UIRect& button = Rect(w, group.node(), "button " + std::to_string(i), kButtonPlaces[i], {96, 96});
        Picture(button, assets::Art::Button, kButtonColors[i]);
        intro.GamepadButtons.push_back(button);
    }
    return group;
}

// A grille of small lights between the sticks; transparent until the intro fades them in.
void CircleField(World& w, Node& gamepad, Intro& intro) {
    // Three gaps of 46 put the columns at -69, -23, 23 and 69. The rows come out at 26, -20 and
    // -66, the 20 lowering the field below the gamepad's middle.
    const float left = -kCircleSpacing * (kCircleColumns - 1) / 2;
    const float top = kCircleSpacing * (kCircleRows - 1) / 2 - 20;
    for (int row = 0; row < kCircleRows; ++row) {
        for (int column = 0; column < kCircleColumns; ++column) {
            const Vector3 at{left + kCircleSpacing * column, top - kCircleSpacing * row, 0};
            const std::string name = "circle " + std::to_string(row * kCircleColumns + column);
            UIRect& circle = Rect(w, gamepad, name, at, {28, 28});
            // Lamp colour and button colour alternate like a chessboard. Rows 0 to 2 pick colours
            // 1 to 3, so a fourth row would read past the end of kButtonColors.
            const Color tint = (row + column) % 2 == 0 ? kLamp : kButtonColors[1 + row];
            Picture(circle, assets::Art::Circle, tint.WithAlpha(0));
            intro.GamepadCircles.push_back(circle);
        }
    }
}

UIText& Name(World& w, Node& logo) {
    UIRect& rect = Rect(w, logo, "NameText", {0, -330, 0}, {1000, 210});
    UIText& name = rect.gameObject().AddComponent<UIText>();
    name.text = "Lampfall";
    name.fontSize = 140;
    name.bold = true;
    name.color = kLamp;
    return name;
}

void Build(World& w) {
    Camera& camera = MainCamera(w);
    GameObject& canvas = scene::InterfaceCanvas(w);

    GameObject& director = w.CreateObject("Intro");
    Intro& intro = director.AddComponent<Intro>();
    intro.cam = camera;
    intro.targetCameraColor = kMenuBackground;

    // Offsets add up through the parents: the gamepad's centre lies 140 + 60 = 200 above the
    // canvas's, and the name's lies at 140 - 330 = -190, below it.
    UIRect& logo = Rect(w, canvas.node(), "Logo", {0, 140, 0}, {1000, 1000});
    UIRect& gamepad = Rect(w, logo.node(), "Gamepad", {0, 60, 0}, {880, 450});
    intro.Logo = logo;
    intro.Gamepad = gamepad;
    // First child, so it is drawn behind every part of the controller.
    intro.GamepadFrame = Picture(Rect(w, gamepad.node(), "GamepadFrame", {0, 0, 0}, {880, 450}),
                                 assets::Art::RoundedPanel, kBody);
    // Before the buttons, which settle over the field from the middle.
    CircleField(w, gamepad.node(), intro);
    intro.GamepadJoystick = Joystick(w, gamepad.node());
    intro.GamepadButtonsParent = ButtonGroup(w, gamepad.node(), intro);
    intro.NameText = Name(w, logo.node());
}

} // namespace

void RegisterIntroScene(World& world) {
    world.RegisterScene(kIntroScene, Build);
}

} // namespace lampfall

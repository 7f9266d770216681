#include "game/menus/AspectUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace lampfall {

using engine::Camera;
using engine::Rect;

float AspectUtility::wantedAspectRatio = 1.3333333f;
engine::Ref<Camera> AspectUtility::cam;
engine::Ref<Camera> AspectUtility::backgroundCam;
int AspectUtility::appliedWidth_ = 0;
int AspectUtility::appliedHeight_ = 0;

namespace {
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The screen's figures are static accessors with no object in hand: they read the input of the
// world in use.
const engine::Input* ScreenInput() {
    engine::World* world = engine::World::InUse();
    return world ? &world->input() : nullptr;
}

ScreenSize Screen() {
    const engine::Input* in = ScreenInput();
    if (!in) return {};
    return {in->screenWidth(), in->screenHeight()};
}

// Ratios that agree to two decimals count as the same shape.
float TwoDecimals(float ratio) {
    return std::trunc(ratio * 100.0f) / 100.0f;
}

// Not std::clamp, which is undefined when the bounds swap, as a viewport of negative size makes them.
float Clamp(float v, float low, float high) {
    return std::min(std::max(v, low), high);
}
} // namespace

void AspectUtility::Awake() {
    Camera* own = gameObject().GetComponent<Camera>();
    cam = own ? own : Camera::Main(world());
    if (!cam) {
        engine::DebugLog("No camera available");
        return;
    }
    wantedAspectRatio = _wantedAspectRatio;
    SetCamera();
}

void AspectUtility::Start() {
    if (backgroundCam) backgroundCam->backgroundColor = bgColor;
}

void AspectUtility::Update() {
    const ScreenSize screen = Screen();
    if (!cam || screen.empty()) return;
    if (screen.width == appliedWidth_ && screen.height == appliedHeight_) return;
    SetCamera();
    RefitBackgroundCamera();
}

void AspectUtility::SetCamera() {
    const ScreenSize screen = Screen();
    // A minimised window has no shape to keep.
    if (!cam || screen.empty()) return;
    appliedWidth_ = screen.width;
    appliedHeight_ = screen.height;
    const float current = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (TwoDecimals(current) == TwoDecimals(wantedAspectRatio)) {
        cam->viewport = {0, 0, 1, 1};
        if (backgroundCam) backgroundCam->gameObject().world().Destroy(backgroundCam->gameObject());
        return;
    }
    if (current > wantedAspectRatio) {
        const float inset = 1 - wantedAspectRatio / current;
        cam->viewport = {inset / 2, 0, 1 - inset, 1};
    } else {
        const float inset = 1 - current / wantedAspectRatio;
        cam->viewport = {0, inset / 2, 1, 1 - inset};
    }
    if (!backgroundCam) CreateBackgroundCamera(current);
}

// Same pixels per world unit as the game camera, so the bars show the scene going on. The engine
// has no layers: every camera draws everything.
void AspectUtility::CreateBackgroundCamera(float current) {
    engine::GameObject& object = cam->gameObject().world().CreateObject("BackgroundCam");
    object.node().SetPosition(cam->node().position());
    Camera& background = object.AddComponent<Camera>();
    background.depth = std::numeric_limits<int>::min();
    background.clearToColor = true;
    background.backgroundColor = engine::Color::Black();
    background.orthographicSize = cam->orthographicSize * BackgroundSizeFactor(current);
    background.viewport = {0, 0, 1, 1};
    backgroundCam = background;
}

float AspectUtility::BackgroundSizeFactor(float current) {
    return current < wantedAspectRatio ? wantedAspectRatio / current : 1.0f;
}

// After a change of screen size the bars are fitted to the game camera as it stands then, as if
// the background camera were made at that moment.
void AspectUtility::RefitBackgroundCamera() const {
    if (!backgroundCam || appliedHeight_ <= 0) return;
    const float current = static_cast<float>(appliedWidth_) / static_cast<float>(appliedHeight_);
    backgroundCam->orthographicSize = cam->orthographicSize * BackgroundSizeFactor(current);
    backgroundCam->node().SetPosition(cam->node().position());
    backgroundCam->backgroundColor = bgColor;
}

// ---------------------------------------------------------------- the game view in pixels

Rect AspectUtility::Viewport() {
    return cam ? cam->viewport : Rect{0, 0, 1, 1};
}

int AspectUtility::screenWidth() {
    return static_cast<int>(static_cast<float>(Screen().width) * Viewport().width);
}

int AspectUtility::screenHeight() {
    return static_cast<int>(static_cast<float>(Screen().height) * Viewport().height);
}

int AspectUtility::xOffset() {
    return static_cast<int>(static_cast<float>(Screen().width) * Viewport().x);
}

int AspectUtility::yOffset() {
    return static_cast<int>(static_cast<float>(Screen().height) * Viewport().y);
}

Rect AspectUtility::screenRect() {
    const Rect v = Viewport();
    const auto w = static_cast<float>(Screen().width), h = static_cast<float>(Screen().height);
    return {v.x * w, v.y * h, v.width * w, v.height * h};
}

engine::Vector3 AspectUtility::mousePosition() {
    const engine::Input* in = ScreenInput();
    if (!in) return {};
    const engine::Vector2 p = in->pointerPosition();
    return {p.x - static_cast<float>(xOffset()), p.y - static_cast<float>(yOffset()), 0};
}

engine::Vector2 AspectUtility::guiMousePosition() {
    const engine::Input* in = ScreenInput();
    if (!in) return {};
    const engine::Vector2 p = in->pointerPosition();
    const Rect r = screenRect();
    return {Clamp(p.x, r.x, r.x + r.width), Clamp(p.y, r.y, r.y + r.height)};
}

} // namespace lampfall

/*
 * Drives a World by fixed frames and queued input. The input methods only queue events, so a step
 * must follow before the game reacts; presses by name or object first find the object's centre on
 * the screen and queue nothing if that fails.
 */
#include "engine/headless/HeadlessRunner.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ads/AdNetwork.h"

namespace engine {

HeadlessRunner::HeadlessRunner(World& world, double frameSeconds) : world_(world), dt_(frameSeconds) {}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_.RunFrame(dt_);
}

void HeadlessRunner::StepBesideAdverts(int frames) {
    for (int i = 0; i < frames; ++i) {
        AdNetwork& network = world_.adverts();
        network.Step(world_.input(), World::FrameStep(dt_));
        // Asked after the network's step, which may have opened or closed an advert: the game's
        // frame runs again in the very step that closes it.
        network.covering() ? world_.RunCoveredFrame(dt_) : world_.RunFrame(dt_);
    }
}

void HeadlessRunner::RunFor(double seconds) {
    // The margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which would
    // otherwise cost an eleventh frame for one second. The frame length must move realTime
    // forward, or the loop never ends; zero seconds runs no frame.
    const double end = world_.time().realTime + seconds - 1e-9;
    while (world_.time().realTime < end) world_.RunFrame(dt_);
}

void HeadlessRunner::SetScreenSize(int width, int height) { world_.input().SetScreenSize(width, height); }

void HeadlessRunner::PressKey(Key key) {
    world_.input().Queue({.type = InputEvent::Type::KeyDown, .key = key, .finger = 0, .position = {}});
    world_.input().Queue({.type = InputEvent::Type::KeyUp, .key = key, .finger = 0, .position = {}});
}

void HeadlessRunner::TouchDown(Vector2 p, int finger) {
    world_.input().Queue({.type = InputEvent::Type::TouchDown, .key = Key::Count, .finger = finger, .position = p});
}
void HeadlessRunner::TouchMove(Vector2 p, int finger) {
    world_.input().Queue({.type = InputEvent::Type::TouchMove, .key = Key::Count, .finger = finger, .position = p});
}
void HeadlessRunner::TouchUp(Vector2 p, int finger) {
    world_.input().Queue({.type = InputEvent::Type::TouchUp, .key = Key::Count, .finger = finger, .position = p});
}
void HeadlessRunner::PointerMove(Vector2 p) {
    world_.input().Queue({.type = InputEvent::Type::PointerMove, .key = Key::Count, .finger = 0, .position = p});
}

bool HeadlessRunner::CentreOf(std::string_view name, Vector2& centre) {
    const GameObject* o = world_.Find(name);
    // The centre is meaningful only when this returns true.
    return o && PointerEvents::ScreenCentre(world_, *o, centre);
}

bool HeadlessRunner::Press(std::string_view name) {
    Vector2 c;
    if (!CentreOf(name, c)) return false;
    TouchDown(c);
    return true;
}

bool HeadlessRunner::Release(std::string_view name) {
    Vector2 c;
    // Looked up afresh, so an object that moved since its press is released at its new place.
    if (!CentreOf(name, c)) return false;
    TouchUp(c);
    return true;
}

bool HeadlessRunner::Click(std::string_view name) {
    Vector2 c;
    if (!CentreOf(name, c)) return false;
    TouchDown(c);
    TouchUp(c);
    return true;
}

// Skips the lookup by name, so it can reach one particular object among several that share a name.
bool HeadlessRunner::Press(const GameObject& o) {
    Vector2 c;
    if (!PointerEvents::ScreenCentre(world_, o, c)) return false;
    TouchDown(c);
    return true;
}

bool HeadlessRunner::Click(const GameObject& o) {
    Vector2 c;
    if (!PointerEvents::ScreenCentre(world_, o, c)) return false;
    TouchDown(c);
    TouchUp(c);
    return true;
}

} // namespace engine

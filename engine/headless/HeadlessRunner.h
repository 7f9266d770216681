#pragma once
// Runs the world without a window or a sound card: frames of a fixed length, input injected as a
// player would give it (keys, touches, presses on named objects). Tests and scripted runs drive
// whole scenes through it.
#include <string_view>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

class GameObject;
class World;

class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, double frameSeconds = Time::kDefaultDelta);

    void Step(int frames = 1);
    // Frames as the program runs them beside the advertising network: the network's step, then
    // the world's frame, or its covered frame while an advert covers the game.
    void StepBesideAdverts(int frames = 1);
    // Runs frames until at least this much real time has passed.
    void RunFor(double seconds);
    void SetScreenSize(int width, int height);
    double frameSeconds() const { return dt_; }
    void SetFrameSeconds(double dt) { dt_ = dt; }

    // Each takes effect in the next frame.
    void PressKey(Key key); // down, and up again, within that frame
    void TouchDown(Vector2 screen, int finger = 0);
    void TouchMove(Vector2 screen, int finger = 0);
    void TouchUp(Vector2 screen, int finger = 0);
    void PointerMove(Vector2 screen);

    // The pointer pressed, released, or pressed and released over the centre of an active object
    // that takes presses, as a finger would: the press goes wherever hit testing sends it.
    // False when there is no such object.
    bool Press(std::string_view objectName);
    bool Release(std::string_view objectName);
    bool Click(std::string_view objectName);
    bool Press(const GameObject& object);
    bool Click(const GameObject& object);

private:
    bool CentreOf(std::string_view name, Vector2& centre);
    World& world_;
    double dt_;
};

} // namespace engine

#pragma once
// Turns touches into pointer events on objects: the interface first (the topmost element that
// takes presses and is not faded out entirely), then the objects with a collider under the main
// camera. A touch that begins on either is marked, so gestures can leave it alone.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class World;

class PointerEvents {
public:
    // Phase 4 of the frame.
    void Dispatch(World& world);

    // What a press at this screen point would reach: an interface element, or an object with a
    // collider; none when it lands on neither.
    GameObject* HitTest(World& world, Vector2 screen, bool* onInterface = nullptr);
    // The screen centre of an object that takes presses (an interface element or a collider).
    static bool ScreenCentre(World& world, const GameObject& object, Vector2& centre);
    // The element a press landing on this interface graphic's object reaches: the nearest button or
    // slider at or above it within its canvas, else the object itself.
    static GameObject& Receiver(GameObject& hit);
    // The active objects that take pointer events (interface elements a press would reach, objects
    // with a collider), in scene order.
    static std::vector<GameObject*> Targets(World& world);

    GameObject* pressed() const;
    GameObject* hovered() const;
    void Reset();

private:
    GameObject* HitInterface(World& world, Vector2 screen);
    GameObject* HitCollider(World& world, Vector2 screen);
    static void Send(GameObject* object, void (*event)(class Component&));

    Handle pressed_, hovered_;
    int pressedFinger_ = -1;
};

} // namespace engine

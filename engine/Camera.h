#pragma once
// An orthographic camera: it looks down the z axis at the world around its node's position.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5;             // half the visible height, in world units
    Rect viewport{0, 0, 1, 1};              // normalised, bottom-left origin
    Color backgroundColor{0.02f, 0.02f, 0.05f, 1};
    bool clearToColor = true;               // otherwise draws over what lower cameras drew
    int depth = 0;                          // lower depths draw first

    // Screen pixels (origin bottom-left) of the camera's viewport.
    Rect PixelRect(int screenWidth, int screenHeight) const;
    float aspect(int screenWidth, int screenHeight) const;
    Vector2 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
    Vector3 ScreenToWorldPoint(Vector2 screen, int screenWidth, int screenHeight) const;
    // World units per screen pixel.
    float PixelsPerUnit(int screenWidth, int screenHeight) const;

    // The camera that pointer positions are turned into world positions with: the active camera
    // tagged "MainCamera", else the active camera of the highest depth; none if there is none.
    static Camera* Main(World& world);
};

} // namespace engine

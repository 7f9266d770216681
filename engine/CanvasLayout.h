#pragma once
// Where interface elements are: their canvas and screen rectangles, and the opacity their fade
// masks leave them. The renderer and the pointer both use these, so what is drawn is what is hit.
#include "engine/Math.h"

namespace engine {

class Canvas;
class GameObject;

class CanvasLayout {
public:
    // Canvas units to screen pixels: the reference area fits the screen and is centred.
    static float Scale(int screenWidth, int screenHeight);
    static Vector2 CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight);
    static Vector2 ScreenToCanvas(Vector2 screen, int screenWidth, int screenHeight);

    static Canvas* CanvasOf(const GameObject& element);
    // A point in the element's own units, in canvas units.
    static Vector2 ToCanvas(const GameObject& element, Vector2 local);
    // The same in the units of `canvas`, the element's CanvasOf: found once for many points.
    static Vector2 ToCanvas(const GameObject& element, const Canvas* canvas, Vector2 local);
    // The element's rectangle in canvas units and on the screen (bounding box when turned).
    static Rect CanvasRect(const GameObject& element);
    static Rect ScreenRect(const GameObject& element, int screenWidth, int screenHeight);
    static bool ContainsScreenPoint(const GameObject& element, Vector2 screen, int screenWidth, int screenHeight);
    // The product of the fade masks on the element and its ancestors.
    static float FadeAlpha(const GameObject& element);
};

} // namespace engine

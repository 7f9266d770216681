/*
 * Finds what lies under a finger or the pointer and turns the frame's touches into down, up,
 * click, enter and exit calls on components. Dispatch works from the state Input::BeginFrame
 * prepared, so it belongs after that call. Each hit test tries the interface first and world
 * colliders second. The pressed and hovered objects are kept between frames as handles, so one
 * destroyed meanwhile reads as null.
 */
#include "engine/PointerEvents.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "engine/UIRect.h"
#include "engine/UISlider.h"
#include "engine/World.h"

namespace engine {
namespace {
// The cast is unchecked; it holds because Dispatch fills both stored handles from GameObjects
// only.
GameObject* Resolve(Handle h) { return static_cast<GameObject*>(ObjectTable::Resolve(h)); }

bool Selectable(const GameObject& o) { return o.GetComponent<UIButton>() || o.GetComponent<UISlider>(); }

// A graphic takes presses only while it can be seen: one that its fade masks hide entirely is not
// there for the finger either, and the press goes to what is seen behind it. Its own colour does not
// count: a clear image is how a control takes presses over the whole of its strip.
bool Seen(const UIGraphic& g) { return CanvasLayout::FadeAlpha(g.gameObject()) > 0; }
} // namespace

// Climbs from the hit graphic to the nearest button or slider, so a press on a label inside a
// button goes to the button. The climb stops at the canvas before looking for a control on it;
// with none found, the graphic itself receives the press.
GameObject& PointerEvents::Receiver(GameObject& hit) {
    for (Node* n = &hit.node(); n; n = n->parent()) {
        if (n->gameObject().GetComponent<Canvas>()) break;
        if (Selectable(n->gameObject())) return n->gameObject();
    }
    return hit;
}

namespace {
// Walks depth first, each parent before its children. A dead or inactive node hides its whole
// subtree. An object is added once however often it is wanted, as when several graphics share one
// button.
void InSceneOrder(Node& node, const std::vector<const GameObject*>& wanted, std::vector<GameObject*>& out) {
    GameObject& o = node.gameObject();
    if (!o.alive() || !o.activeInHierarchy()) return;
    if (std::find(wanted.begin(), wanted.end(), &o) != wanted.end()) out.push_back(&o);
    for (Node* child : node.children()) InSceneOrder(*child, wanted, out);
}
} // namespace

std::vector<GameObject*> PointerEvents::Targets(World& world) {
    std::vector<const GameObject*> taking;
    world.ForEachComponent<UIGraphic>([&](UIGraphic& g) {
        if (g.raycastTarget && CanvasLayout::CanvasOf(g.gameObject()) && Seen(g))
            taking.push_back(&Receiver(g.gameObject()));
    });
    world.ForEachComponent<BoxCollider>([&](BoxCollider& box) { taking.push_back(&box.gameObject()); });
    std::vector<GameObject*> ordered;
    for (Node* root : world.roots()) InSceneOrder(*root, taking, ordered);
    return ordered;
}

GameObject* PointerEvents::pressed() const { return Resolve(pressed_); }
GameObject* PointerEvents::hovered() const { return Resolve(hovered_); }

void PointerEvents::Reset() {
    pressed_ = hovered_ = {};
    // Dispatch takes any negative number as no press, so only finger ids from 0 up can hold one.
    pressedFinger_ = -1;
}

void PointerEvents::Send(GameObject* object, void (*event)(Component&)) {
    if (!object || !object->alive()) return;
    // A handler may add or remove components; index the list afresh each time.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (c->alive() && c->isActiveAndEnabled()) event(*c);
    }
}

GameObject* PointerEvents::HitInterface(World& world, Vector2 screen) {
    const Input& in = world.input();
    GameObject* top = nullptr;
    int topOrder = 0;
    // Later in scene order draws on top; a higher canvas order is above every lower one.
    world.ForEachComponent<UIGraphic>([&](UIGraphic& g) {
        if (!g.raycastTarget) return;
        const Canvas* canvas = CanvasLayout::CanvasOf(g.gameObject());
        if (!canvas) return;
        // Only a strictly lower order loses, so a later graphic wins a tie. Hits with orders 0, 1,
        // 0, 1 end with the fourth on top.
        if (top && canvas->sortingOrder < topOrder) return;
        if (!CanvasLayout::ContainsScreenPoint(g.gameObject(), screen, in.screenWidth(), in.screenHeight()))
            return;
        if (!Seen(g)) return;
        top = &g.gameObject();
        topOrder = canvas->sortingOrder;
    });
    return top;
}

GameObject* PointerEvents::HitCollider(World& world, Vector2 screen) {
    const Camera* cam = Camera::Main(world);
    if (!cam) return nullptr;
    const Input& in = world.input();
    // A point outside the camera's part of the screen hits no collider, even if it would convert
    // to a world point inside one.
    if (!cam->PixelRect(in.screenWidth(), in.screenHeight()).Contains(screen)) return nullptr;
    const Vector3 point = cam->ScreenToWorldPoint(screen, in.screenWidth(), in.screenHeight());
    GameObject* top = nullptr;
    int topOrder = 0;
    world.ForEachComponent<BoxCollider>([&](BoxCollider& box) {
        if (!box.ContainsWorldPoint(point)) return;
        const SpriteRenderer* sprite = box.gameObject().GetComponent<SpriteRenderer>();
        // A collider without a sprite counts as order 0, above sprites of negative order. Ties go
        // to the one visited later.
        const int order = sprite ? sprite->sortingOrder : 0;
        if (top && order < topOrder) return;
        top = &box.gameObject();
        topOrder = order;
    });
    return top;
}

// An interface hit hides the colliders behind it even when the graphic has no button or slider.
// The flag is optional and is written on both paths.
GameObject* PointerEvents::HitTest(World& world, Vector2 screen, bool* onInterface) {
    if (GameObject* ui = HitInterface(world, screen)) {
        if (onInterface) *onInterface = true;
        return &Receiver(*ui);
    }
    if (onInterface) *onInterface = false;
    return HitCollider(world, screen);
}

// Leaves centre untouched when it returns false: the object is not on a canvas and lacks a
// collider, or there is no main camera.
bool PointerEvents::ScreenCentre(World& world, const GameObject& object, Vector2& centre) {
    const Input& in = world.input();
    if (object.GetComponent<UIRect>() && CanvasLayout::CanvasOf(object)) {
        centre = CanvasLayout::ScreenRect(object, in.screenWidth(), in.screenHeight()).Center();
        return true;
    }
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    const Camera* cam = Camera::Main(world);
    if (!box || !cam) return false;
    // The offset is in the node's own space, so it must pass through the node's scale and rotation
    // too.
    const Vector3 p = object.node().TransformPoint(Vector3(box->offset));
    centre = cam->WorldToScreenPoint(p, in.screenWidth(), in.screenHeight());
    return true;
}

// Handles new touches, then hover, then release. Each later step tests hits afresh and so sees
// what the earlier handlers changed.
void PointerEvents::Dispatch(World& world) {
    Input& in = world.input();
    for (Touch& t : in.mutableTouches()) {
        if (t.phase != TouchPhase::Began) continue;
        bool onInterface = false;
        GameObject* hit = HitTest(world, t.position, &onInterface);
        t.beganOnInterface = onInterface;
        t.beganOnObject = hit && !onInterface;
        // Only the first touch in the list can press, and only while no finger holds the press;
        // other new touches just get their flags. A finger that lands on nothing still takes the
        // press, so it has to end before another can start one.
        if (pressedFinger_ < 0 && &t == &in.touches().front()) {
            pressed_ = hit ? hit->handle() : Handle{};
            pressedFinger_ = t.fingerId;
            Send(hit, [](Component& c) { c.OnPointerDown(); });
        }
    }

    GameObject* under = in.pointerKnown() ? HitTest(world, in.pointerPosition()) : nullptr;
    // A hovered object that was destroyed resolves to null here and gets no exit call.
    if (GameObject* was = hovered(); was != under) {
        Send(was, [](Component& c) { c.OnPointerExit(); });
        Send(under, [](Component& c) { c.OnPointerEnter(); });
        hovered_ = under ? under->handle() : Handle{};
    }

    if (pressedFinger_ < 0) return;
    const Touch* t = in.FindTouch(pressedFinger_);
    // A press lasts while its touch is in the list and neither ended nor canceled. If the touch
    // has vanished, the press ends as a canceled one does, with an up call and no click.
    if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) return;
    GameObject* target = pressed();
    // Decided before the up call, whose handlers could move or hide the target. The finger must
    // lift over the same receiver: pressing a button, sliding off and lifting gives up without
    // click.
    const bool clicked = target && t && t->phase == TouchPhase::Ended && HitTest(world, t->position) == target;
    Send(target, [](Component& c) { c.OnPointerUp(); });
    // Resolved again, because an up handler may have destroyed the target; null then means no
    // click is sent.
    if (clicked) Send(pressed(), [](Component& c) { c.OnPointerClick(); });
    pressed_ = {};
    pressedFinger_ = -1;
}

} // namespace engine

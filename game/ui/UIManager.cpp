/*
 * Polls the recorded pop-up every frame and, while the pointer is held outside its rectangle,
 * hides it with its parent and the backdrop, then clears the record and sets the time scale to 1.
 */
#include "game/ui/UIManager.h"

#include "engine/CanvasLayout.h"
#include "engine/UIRect.h"
#include "engine/World.h"

namespace lampfall {

void UIManager::Update() {
    engine::GameObject* open = activePopUp.get();
    if (!open || open->CompareTag(kDontCloseTag)) return;
    HideIfClickedOutside(*open);
}

void UIManager::HideIfClickedOutside(engine::GameObject& outsidePanel) {
    const engine::Input& in = world().input();
    if (!in.pointerHeld() || !outsidePanel.activeSelf()) return;
    // Without a rectangle there is no inside to tell from the outside.
    if (!outsidePanel.GetComponent<engine::UIRect>()) return;
    if (engine::CanvasLayout::ContainsScreenPoint(outsidePanel, in.pointerPosition(), in.screenWidth(),
                                                  in.screenHeight()))
        return;
    outsidePanel.SetActive(false);
    if (engine::Node* parent = outsidePanel.node().parent()) parent->gameObject().SetActive(false);
    panel->SetActive(false);
    // With the record cleared, Update returns early from the next frame on, so a pointer that
    // stays down does not repeat the close.
    activePopUp = nullptr;
    world().time().timeScale = 1;
}

} // namespace lampfall

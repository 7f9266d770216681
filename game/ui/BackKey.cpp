/*
 * Turns an Escape press into a click on the control that leaves the open pop-up, or on the pause
 * button when none is open, so the key follows the same path as a press.
 */
#include "game/ui/BackKey.h"

#include "game/core/Managers.h"
#include "engine/CanvasLayout.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/ui/UIManager.h"

namespace lampfall {

namespace {

// A pop-up recorded as open but hidden is no longer in the way.
const engine::GameObject* OpenPopUp() {
    const UIManager* ui = Managers::UI();
    const engine::GameObject* open = ui ? ui->activePopUp.get() : nullptr;
    return open && open->activeInHierarchy() ? open : nullptr;
}

} // namespace

void BackKey::Update() {
    if (!world().input().GetKeyDown(engine::Key::Escape)) return;
    engine::UIButton* control = ControlFor(OpenPopUp());
    // A control faded to zero is left alone, so the key cannot press what the player cannot see.
    if (control && engine::CanvasLayout::FadeAlpha(control->gameObject()) > 0) control->Click();
}

engine::UIButton* BackKey::ControlFor(const engine::GameObject* openPopUp) const {
    if (!openPopUp) return pauseButton.get();
    for (const WayOut& way : waysOut)
        if (way.popUp.get() == openPopUp) return way.control.get();
    // An open pop-up without a listed way out yields null, so Escape does nothing instead of
    // pausing behind it.
    return nullptr;
}

} // namespace lampfall

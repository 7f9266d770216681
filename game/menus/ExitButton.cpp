#include "game/menus/ExitButton.h"

#include "game/core/Managers.h"
#include "engine/World.h"
#include "engine/Application.h"
#include "game/ui/UIManager.h"

namespace lampfall {

void ExitButton::Exit() {
    world().application().Quit();
}

void ExitButton::Cansel(engine::GameObject& activePopUp) {
    activePopUp.SetActive(false);
    if (engine::Node* holder = activePopUp.node().parent()) holder->gameObject().SetActive(false);
    UIManager* ui = Managers::UI();
    if (!ui) return; // a scene without the interface hub has no backdrop to take down
    ui->panel->SetActive(false);
    ui->activePopUp = nullptr;
}

} // namespace lampfall

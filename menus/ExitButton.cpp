#include "menus/ExitButton.h"

#include "core/Managers.h"
#include "platform/Application.h"
#include "ui/UIManager.h"

namespace lampfall {

void ExitButton::Exit() {
    engine::Application::Current().Quit();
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

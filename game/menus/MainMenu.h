#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Ref.h"

namespace lampfall {

// The parts of a menu layout (the title, the button row, the information icon, the exit button
// and the settings button), switched on and off together with the object it is on, and slid in and
// out together. Each part's place is its anchored position: its local position in its parent.
class MainMenu : public engine::ComponentOf<MainMenu> {
  public:
    static constexpr float kStartSeconds = 1;
    static constexpr float kEndSeconds = 0.3f;

    engine::Ref<engine::GameObject> tetrisLogoText;
    engine::Ref<engine::GameObject> menuButtons;
    engine::Ref<engine::GameObject> restartButton; // kept with the scene; nothing here touches it
    engine::Ref<engine::GameObject> infoIcon;
    engine::Ref<engine::GameObject> ExitButton;
    engine::Ref<engine::GameObject> Settings;
    engine::Ref<engine::HorizontalLayoutGroup> layout; // kept with the scene; nothing here touches it

    void OnEnable() override;
    void OnDisable() override;

    void DisableMenuButtons();
    // To their places on screen over 1 s, and off it over 0.3 s: on game time, in whole units.
    void MainMenuStartAnimation();
    void MainMenuEndAnimation();

  private:
    void SetPartsActive(bool active);
};

} // namespace lampfall

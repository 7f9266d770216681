#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace lampfall {

class InGameUI;
class MainMenu;
class PopUp;

// The in-game interface's hub: the HUD, the pop-up controller, the backdrop panel behind pop-ups
// and the record of the open pop-up, which a press outside it closes unless it is tagged
// "DontClose".
class UIManager : public engine::ComponentOf<UIManager> {
  public:
    static constexpr const char* kDontCloseTag = "DontClose";

    engine::Ref<MainMenu> mainMenu; // kept with the scene; nothing reads it
    engine::Ref<InGameUI> inGameUI;
    engine::Ref<PopUp> popUps;
    engine::Ref<engine::GameObject> activePopUp; // none while no pop-up is open
    engine::Ref<engine::GameObject> panel;       // the backdrop shown behind pop-ups
    bool isStatsCleared = false; // the statistics were cleared: closing the pause pop-up reloads the game

    void Update() override;

    // Closes the pop-up, its parent and the backdrop while the pointer is held outside it, and lets
    // time run; the pop-up controller's stop-time flag is left as it is.
    void HideIfClickedOutside(engine::GameObject& outsidePanel);
};

} // namespace lampfall

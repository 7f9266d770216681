#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIRect.h"

namespace lampfall {

class ExitButton;

// The menu screen: it reveals the menu when the screen starts, cross-fades between the menu panel,
// the settings panel and the information panel (each with a fade mask), opens and closes the
// pop-ups of the menu, quits, and answers the back key (Escape, the phone's back key) every frame.
// The fades and slides run on real time, so they finish whatever the time scale; the waits of 1 s
// and 0.1 s run on game time.
class SettingsButtons : public engine::ComponentOf<SettingsButtons> {
  public:
    static constexpr double kRevealWaitSeconds = 0.1;
    static constexpr double kPopUpWaitSeconds = 1;
    static constexpr float kSlide = 50; // how far a button row slides in from below

    engine::Ref<engine::GameObject> MainMenu;           // the menu panel
    engine::Ref<engine::GameObject> SettingsPopUp;      // the settings panel
    engine::Ref<engine::GameObject> InfoPopUp;          // the information panel
    engine::Ref<engine::UIRect> settingsButtons;        // the settings panel's button row
    engine::Ref<engine::UIRect> menuButtons;            // the menu panel's button row
    engine::Ref<engine::SpriteRenderer> backgroundMask; // covers the world until the reveal
    bool isPopUpOpen = false;                           // a panel or pop-up opened here is showing
    engine::Ref<engine::GameObject> OpenedPopUp;        // the one opened last; never cleared
    engine::Ref<ExitButton> quitQuestion;               // the exit button's question and its answers

    void Start() override;
    // The back key: over the quit question it answers "stay"; with nothing open it quits at once; it
    // closes the settings or the information panel; over any other pop-up it does nothing.
    void Update() override;

    void OpenSettingsPopUp();
    void CloseSettingsPopUp();
    // Opened from the settings panel; it closes back to the menu panel.
    void OpenInfoPopUp();
    void CloseInfoPopUp();

    // At once, whatever is open.
    void OpenMoreMoneyPopUp(engine::GameObject& PopUp);
    // After 1 s, and only if nothing opened here is showing by then.
    void OpenControlsPopUp(engine::GameObject& PopUp);
    void OpenHowToPopUp(engine::GameObject& PopUp);
    // After 1 s; `OpenedPopUp` keeps pointing to it.
    void ClosePopUp(engine::GameObject& PopUp);
    // After 1 s, so the click is heard.
    void Quit();

    engine::Sequence StartGame();
    engine::Sequence WaitThenOpenControls(engine::Ref<engine::GameObject> PopUp);
    engine::Sequence WaitThenOpenHowTo(engine::Ref<engine::GameObject> PopUp);
    engine::Sequence WaitThenClose(engine::Ref<engine::GameObject> PopUp);
    engine::Sequence WaitThenQuit();

  private:
    void OpenIfNothingIs(engine::GameObject& PopUp);
};

} // namespace lampfall

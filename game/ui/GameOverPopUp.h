#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"

namespace lampfall {

// The game-over pop-up. When it is shown the game clock stops at zero and the pop-up plays its
// entrance on real time: the panel fades in, the heading drops into place, and the buttons rise in
// once the player has had a moment to see the end.
class GameOverPopUp : public engine::ComponentOf<GameOverPopUp> {
  public:
    static constexpr float kHeadingDrop = 40;
    static constexpr float kButtonsRise = 50;
    static constexpr double kButtonsDelaySeconds = 0.4;

    engine::Ref<engine::UIText> timer;        // the clock label, back to "00:00" on the way out
    engine::Ref<engine::GameObject> Settings; // hidden by BackToMainMenuSettings
    int count = 0;                            // kept with the scene; nothing uses it
    engine::Ref<engine::UIImage> panel;       // with a fade mask
    engine::Ref<engine::UIRect> buttons;      // with a fade mask
    engine::Ref<engine::UIRect> gameOverText;

    void OnEnable() override;

    // Both reset the finished game in place, load no scene and leave the time scale alone.
    void BackToMainMenu();
    void BackToMainMenuSettings();

    engine::Sequence Entrance();

  private:
    void ResetFinishedGame();
    static void ClearBoardWithClick();
};

} // namespace lampfall

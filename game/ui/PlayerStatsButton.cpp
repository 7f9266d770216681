/*
 * Plays the click, then starts the delayed opening on the pop-up component, so the sequence
 * belongs to it and not to this button.
 */
#include "game/ui/PlayerStatsButton.h"

#include "game/audio/AudioManager.h"
#include "game/core/Managers.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {

void PlayerStatsButton::OnClickPlayerStatsButton() {
    Managers::Audio()->PlayUIClick();
    UIManager& ui = *Managers::UI();
    ui.popUps->StartSequence(ui.popUps->WaitStats());
    ui.panel->SetActive(true);
}

} // namespace lampfall

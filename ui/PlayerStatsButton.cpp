/*
 * Plays the click, starts the pop-up controller's statistics sequence and shows the backdrop panel
 * without waiting for that sequence to finish.
 */
#include "ui/PlayerStatsButton.h"

#include "audio/AudioManager.h"
#include "core/Managers.h"
#include "ui/PopUp.h"
#include "ui/UIManager.h"

namespace lampfall {

void PlayerStatsButton::OnClickPlayerStatsButton() {
    Managers::Audio()->PlayUIClick();
    UIManager& ui = *Managers::UI();
    ui.popUps->StartSequence(ui.popUps->WaitStats());
    ui.panel->SetActive(true);
}

} // namespace lampfall

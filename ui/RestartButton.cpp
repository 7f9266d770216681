#include "ui/RestartButton.h"

#include "audio/AudioManager.h"
#include "core/GridManager.h"
#include "core/Managers.h"
#include "core/Timer.h"
#include "platform/World.h"
#include "ui/InGameUI.h"
#include "ui/UIManager.h"

namespace lampfall {

void RestartButton::OnClickRestartButton() {
    Managers::Audio()->PlayUIClick();
    Managers::Grid()->dontTouch = false;
    Managers::Grid()->ClearBoard();
    Managers::UI()->inGameUI->gameOverPopUp->SetActive(false);
    // A game left from the pause pop-up still has its clock running: the new game's clock starts
    // at 00:00 like every other (after a game over the pop-up has already zeroed it).
    Timer::timespend = 0;
    world().LoadScene(world().activeScene());
}

} // namespace lampfall

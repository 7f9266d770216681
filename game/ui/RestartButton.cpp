#include "game/ui/RestartButton.h"

#include "game/audio/AudioManager.h"
#include "game/core/GridManager.h"
#include "game/core/Managers.h"
#include "game/core/Timer.h"
#include "engine/World.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"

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

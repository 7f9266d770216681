/*
 * Returns to the menu with time running and the game clock at zero, either at once or after an
 * interstitial has gone.
 */
#include "ui/ButtonsTetris.h"

#include "ads/Ads.h"
#include "core/SceneIndex.h"
#include "core/Timer.h"
#include "platform/World.h"

namespace lampfall {

void ButtonsTetris::ResetGame() {
    world().LoadScene(kMenuScene);
    world().time().timeScale = 1;
    Timer::timespend = 0;
}

void ButtonsTetris::GoToHome() {
    StartSequence(Home());
}

engine::Sequence ButtonsTetris::Home() {
    if (Ads* ads = Ads::Instance.get()) ads->DisplayInterstitial();
    // Without an Ads instance the condition is false, so the reset follows without waiting.
    co_await engine::wait::While([] { return Ads::Instance && Ads::Instance->interstitialShowing; });
    ResetGame();
}

} // namespace lampfall

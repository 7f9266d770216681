/*
 * Leaves the game for the menu scene, either at once or through a sequence that waits out an
 * interstitial first; both ways end in ResetGame.
 */
#include "game/ui/ButtonsTetris.h"

#include "game/ads/Ads.h"
#include "game/core/SceneIndex.h"
#include "game/core/Timer.h"
#include "engine/World.h"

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
    // With no Ads instance the condition is false, so the menu still loads.
    co_await engine::wait::While([] { return Ads::Instance && Ads::Instance->interstitialShowing; });
    ResetGame();
}

} // namespace lampfall

/*
 * Holds one current state and passes it each update, and leaves for the menu through a sequence
 * that can wait across frames.
 */
#include "game/core/GameManager.h"

#include "game/ads/Ads.h"
#include "game/core/GamePlayState.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/TetrisShape.h"
#include "game/core/Timer.h"
#include "engine/World.h"

namespace lampfall {

void GameManager::Awake() {
    isGameActive = false;
    Managers::Game()->SetState<GamePlayState>();
}

void GameManager::Update() {
    if (_StatesBase* state = currentState.get()) state->OnUpdate();
}

// A falling piece moves every frame of game time.
double GameManager::SecondsUntilUpdateDue() const {
    const bool falls = currentState.get() && currentShape.get() && world().time().timeScale > 0;
    return falls ? 0 : engine::kNeverDue;
}

void GameManager::ChangeState(_StatesBase* next) {
    // Stored before OnActivate runs, so a state that asks for the current state while activating
    // finds itself.
    currentState = next;
    if (next) next->OnActivate();
}

void GameManager::GoToHome() {
    StartSequence(Home());
}

engine::Sequence GameManager::Home() {
    if (Ads* ads = Ads::Instance.get()) ads->DisplayInterstitial();
    // Ads::Instance is read again at each check, so the wait also ends if the ads object goes
    // away.
    co_await engine::wait::While([] { return Ads::Instance && Ads::Instance->interstitialShowing; });
    world().LoadScene(kMenuScene);
    world().time().timeScale = 1;
    // This counter is static, so loading a scene does not by itself clear it.
    Timer::timespend = 0;
}

} // namespace lampfall

#include "game/ui/PopUp.h"

#include <functional>
#include <utility>

#include "game/ads/Ads.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/Timer.h"
#include "engine/FadeMask.h"
#include "engine/World.h"
#include "game/ui/InterfaceTweens.h"
#include "game/ui/UIManager.h"

namespace lampfall {

using engine::Ease;
using engine::GameObject;
using engine::Ref;

namespace {

constexpr float kCloseSeconds = 0.2f;
constexpr float kSlide = 50;

UIManager& UI() {
    return *Managers::UI();
}

// Closing: the mask fades out and then `hidden` runs. The mask is put back to full once the pop-up
// is hidden, as the panel's colour is, so a later showing without animation shows it.
void MaskFadeOut(GameObject& panel, std::function<void()> hidden) {
    const Ref<GameObject> masked = panel;
    uitween::Mask(panel, 1, 0, kCloseSeconds).OnComplete([masked, hidden = std::move(hidden)] {
        hidden();
        masked->GetComponent<engine::FadeMask>()->alpha = 1;
    });
}

void MaskFadeIn(GameObject& panel) {
    panel.GetComponent<engine::FadeMask>()->alpha = 0;
    uitween::Mask(panel, 0, 1, 0.2f);
}

void Sink(GameObject& object) {
    uitween::MoveY(object, object.node().localPosition.y - kSlide, kCloseSeconds, Ease::OutCubic);
}

} // namespace

// ---------------------------------------------------------------- the stop-time hold

void PopUp::Update() {
    if (_stopTime) world().time().timeScale = 0;
}

void PopUp::SetStopTime(bool stop) {
    _stopTime = stop;
    if (!stop) world().time().timeScale = 1;
}

void PopUp::ContinueTime() {
    SetStopTime(false);
}

// ---------------------------------------------------------------- pause

void PopUp::ActivatePausePopUp() {
    _stopTime = true;
    OfferInterstitial();
    ShowWithParent(*pausePopUp);
    UI().activePopUp = pausePopUp;
    uitween::ImageFadeIn(*pausePopUpPanel, 0.2f);
    MaskFadeIn(pausePopUpPanel->gameObject());
    uitween::Rise(pausePopUpButtons->gameObject(), 0.4f);
    uitween::Settle(pausePopUpCircles->gameObject(), 1.2f);
}

void PopUp::ClosePausePopUp() {
    ReloadIfStatsCleared();
    if (UI().activePopUp != pausePopUp) return;
    uitween::ImageFadeOut(*pausePopUpPanel);
    GameObject& circles = pausePopUpCircles->gameObject();
    circles.node().localScale = engine::Vector3::One();
    uitween::Scale(circles, 1.2f, 0.1f, Ease::OutCubic);
    GameObject& panel = pausePopUpPanel->gameObject();
    panel.GetComponent<engine::FadeMask>()->alpha = 1;
    const Ref<GameObject> pause = pausePopUp;
    MaskFadeOut(panel, [pause] {
        // A statistics or controls pop-up opened meanwhile stays the open one.
        UIManager& ui = UI();
        if (ui.activePopUp == pause) ui.activePopUp = nullptr;
        pause->SetActive(false);
    });
    SetStopTime(false);
}

// ---------------------------------------------------------------- shop

void PopUp::ActivateShopPopUp() {
    ShowWithParent(*shopPopUp);
    UI().activePopUp = shopPopUp;
    isInShop = true;
    _stopTime = true;
    uitween::ImageFadeIn(*shopPopUpPanel, 0.4f);
    MaskFadeIn(shopPopUpPanel->gameObject());
    uitween::Settle(shopPopUpCircle->gameObject(), 0.95f);
    uitween::Rise(shopPopUpObjects->gameObject(), 0.4f);
}

// A close already under way is not started again: a second sink from part-way down would leave the
// shop's contents lower at every later opening.
void PopUp::CloseShopPopUp() {
    if (shopClosing_) return;
    shopClosing_ = true;
    uitween::ImageFadeOut(*shopPopUpPanel);
    uitween::Scale(shopPopUpCircle->gameObject(), 0.95f, 0.1f, Ease::OutCubic);
    Sink(shopPopUpObjects->gameObject());
    const Ref<GameObject> shop = shopPopUp;
    const Ref<GameObject> objects = shopPopUpObjects->gameObject();
    const Ref<PopUp> self = this;
    MaskFadeOut(shopPopUpPanel->gameObject(), [shop, objects, self] {
        objects->node().localPosition.y += kSlide;
        // The more-money pop-up shown meanwhile in the shop's place keeps time stopped.
        UIManager& ui = UI();
        if (ui.activePopUp == shop || !ui.activePopUp) {
            ui.activePopUp = nullptr;
            self->SetStopTime(false);
        }
        self->isInShop = false;
        self->shopClosing_ = false;
        shop->SetActive(false);
    });
}

// ---------------------------------------------------------------- more money

void PopUp::ActivateMoreMoneyPopUp(bool noMoney) {
    ShowWithParent(*moreMoneyPopUp);
    UI().activePopUp = moreMoneyPopUp;
    ReturnLater->SetActive(false);
    _stopTime = true;
    ShowCaptions(noMoney);
    uitween::ImageFadeIn(*moreMoneyPopUpPanel, 0.2f);
    MaskFadeIn(moreMoneyPopUpPanel->gameObject());
    uitween::Rise(moreMoneyPopUpObjects->gameObject(), 0.4f);
}

void PopUp::CloseMoreMoneyPopUp() {
    if (moreMoneyClosing_) return; // as the shop's close
    moreMoneyClosing_ = true;
    uitween::ImageFadeOut(*moreMoneyPopUpPanel);
    Sink(moreMoneyPopUpObjects->gameObject());
    const Ref<GameObject> moreMoney = moreMoneyPopUp;
    const Ref<GameObject> objects = moreMoneyPopUpObjects->gameObject();
    const Ref<PopUp> self = this;
    MaskFadeOut(moreMoneyPopUpPanel->gameObject(), [moreMoney, objects, self] {
        objects->node().localPosition.y += kSlide;
        self->moreMoneyClosing_ = false;
        moreMoney->SetActive(false);
        UIManager& ui = UI();
        if (!self->shopPopUp->activeSelf()) {
            ui.activePopUp = nullptr;
            self->SetStopTime(false);
        } else {
            ui.activePopUp = self->shopPopUp;
        }
    });
}

void PopUp::ShowCaptions(bool noMoney) {
    noMoneyText->SetActive(noMoney);
    moreMoneyText->SetActive(!noMoney);
}

// ---------------------------------------------------------------- the delayed openers

void PopUp::ActivateWaitMoreMoneyPopUp(bool noMoney) {
    StartSequence(WaitMoreMoney(noMoney));
}

void PopUp::ActivatePlayerStatsPopUp() {
    StartSequence(WaitStats());
}

void PopUp::ActivateControlsPopUp() {
    StartSequence(WaitControls());
}

engine::Sequence PopUp::WaitStats() {
    co_await engine::wait::RealSeconds(kDelayedOpenSeconds);
    CoverWithStats();
    pausePopUp->SetActive(false);
    ShowWithParent(*playerStatsPopUp);
    UI().activePopUp = playerStatsPopUp;
    UI().panel->SetActive(true);
    _stopTime = true;
}

// Remembers what the statistics cover. A second opener finds them shown and keeps what the first
// one found.
void PopUp::CoverWithStats() {
    const UIManager& ui = UI();
    if (ui.activePopUp == playerStatsPopUp) return;
    statsCover_ = {.overGameOver = ui.activePopUp && ui.activePopUp == gameOverPopUp,
                   .stopTime = _stopTime,
                   .timeScale = world().time().timeScale};
}

// A finished game's statistics go back to its game-over pop-up, with the stop-time flag and the
// time scale as they found them there.
void PopUp::BackToGameOver() {
    UIManager& ui = UI();
    ui.activePopUp = gameOverPopUp;
    ui.panel->SetActive(false);
    _stopTime = statsCover_.stopTime;
    world().time().timeScale = statsCover_.timeScale;
}

// Hidden first and shown again, so that its own showing runs anew.
engine::Sequence PopUp::WaitControls() {
    co_await engine::wait::RealSeconds(kDelayedOpenSeconds);
    ControlsPopUp->SetActive(false);
    ShowWithParent(*ControlsPopUp);
    UI().activePopUp = ControlsPopUp;
    UI().panel->SetActive(true);
    _stopTime = true;
}

engine::Sequence PopUp::WaitMoreMoney(bool noMoney) {
    co_await engine::wait::RealSeconds(kDelayedOpenSeconds);
    if (engine::Node* parent = moreMoneyPopUp->node().parent()) parent->gameObject().SetActive(true);
    ReturnLater->SetActive(false);
    moreMoneyPopUp->SetActive(true);
    UI().activePopUp = moreMoneyPopUp;
    UI().panel->SetActive(true);
    _stopTime = true;
    ShowCaptions(noMoney);
    shopPopUp->SetActive(false);
}

// ---------------------------------------------------------------- game over

void PopUp::ActivateGameOverPopUp() {
    ShowWithParent(*gameOverPopUp);
    UI().activePopUp = gameOverPopUp;
    OfferInterstitial();
}

// ---------------------------------------------------------------- the general close

void PopUp::ClosePopUp(GameObject& popUp) {
    if (&popUp == pausePopUp.get()) ReloadIfStatsCleared();
    UIManager& ui = UI();
    if (ui.activePopUp != &popUp) return;
    ui.activePopUp = nullptr;
    const bool stats = &popUp == playerStatsPopUp.get();
    if (stats && statsCover_.overGameOver) {
        BackToGameOver();
    } else if (stats || &popUp == ControlsPopUp.get()) {
        pausePopUp->SetActive(true);
        ui.activePopUp = pausePopUp;
    } else {
        ui.panel->SetActive(false);
        SetStopTime(false);
    }
    popUp.SetActive(false);
    if (&popUp == shopPopUp.get())
        isInShop = false;
    else if (&popUp == moreMoneyPopUp.get() && isInShop)
        ActivateShopPopUp();
}

// The statistics were cleared: a fresh game scene takes its best score from the cleared store.
void PopUp::ReloadIfStatsCleared() {
    if (!UI().isStatsCleared) return;
    world().LoadScene(world().activeScene());
    SetStopTime(false);
    Timer::timespend = 0;
}

// ---------------------------------------------------------------- the waiting notice

void PopUp::PleaseWait(bool wait) {
    pleaseWait->gameObject().SetActive(wait);
    AdsButton->SetActive(!wait);
    // Only the newest cycle writes the label; an older one ends at its next step.
    ++waitingCycle_;
    if (wait) StartSequence(WaitingDots(waitingCycle_));
}

engine::Sequence PopUp::WaitingDots(int cycle) {
    static constexpr const char* kTexts[] = {"Please, wait", "Please, wait.", "Please, wait..",
                                             "Please, wait..."};
    for (int step = 0;; step = (step + 1) % 4) {
        pleaseWait->text = kTexts[step];
        co_await engine::wait::RealSeconds(kWaitingDotSeconds);
        if (cycle != waitingCycle_) co_return;
    }
}

// ---------------------------------------------------------------- helpers

void PopUp::ShowWithParent(GameObject& popUp) {
    if (engine::Node* parent = popUp.node().parent()) parent->gameObject().SetActive(true);
    popUp.SetActive(true);
}

void PopUp::OfferInterstitial() {
    if (Ads* ads = Ads::Instance.get()) ads->DisplayInterstitial();
}

void PopUp::PauseForBackground() {
    UIManager* ui = Managers::UI();
    const GameManager* game = Managers::Game();
    if (!ui || !ui->popUps || !game || !game->isGameActive || ui->activePopUp) return;
    ui->popUps->ActivatePausePopUp();
}

} // namespace lampfall

#include "game/menus/SettingsButtons.h"

#include <memory>

#include "game/menus/ExitButton.h"
#include "engine/Application.h"
#include "engine/Ease.h"
#include "engine/FadeMask.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace lampfall {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Ref;

constexpr float kMenuOutSeconds = 0.2f; // the menu panel gives way quickly, the other comes in slower
constexpr float kPanelSeconds = 0.4f;
constexpr float kRevealSeconds = 0.5f;
constexpr float kMenuRowSeconds = 0.4f;
constexpr float kSettingsRowInSeconds = 0.6f;
constexpr float kSettingsRowOutSeconds = 0.4f;

// The working values of one cross-fade, held by its tweens until they finish: a second fade started
// meanwhile has its own, and the value written last in a frame wins.
struct PanelFade {
    float menuPanelMaskAlphaValue = 1;     // the panel fading out
    float settingsPanelMaskAlphaValue = 0; // the panel fading in
};

// The start reveal's values.
struct Reveal {
    float menuPanelMaskAlphaValue = 0;
    float panelTransparencyValue = 1;
    engine::Color backgroundMaskColor;
};

// Tweens `*value` to `to` on real time, with quadratic ease-out, writing it to the panel's fade mask
// after every step; the mask starts from the value as it stands.
template <class Values>
engine::Tween& FadeMaskWith(GameObject& panel, const std::shared_ptr<Values>& values, float Values::*value,
                            float to, float seconds) {
    const Ref<engine::FadeMask> mask = panel.GetComponent<engine::FadeMask>();
    mask->alpha = (*values).*value;
    return panel.world()
        .tweens()
        .To<float>(
            panel, [values, value] { return (*values).*value; },
            [values, value](float v) { (*values).*value = v; }, to, seconds)
        .SetEase(Ease::OutQuad)
        .SetRealTime()
        .OnUpdate([values, value, mask] { mask->alpha = (*values).*value; });
}

// `out` fades from 1 to 0 and is then deactivated; `in` fades from 0 to 1, both starting now.
void CrossFade(GameObject& out, float outSeconds, GameObject& in, float inSeconds) {
    const auto fade = std::make_shared<PanelFade>();
    const Ref<GameObject> fadedOut = out;
    FadeMaskWith(out, fade, &PanelFade::menuPanelMaskAlphaValue, 0, outSeconds).OnComplete([fadedOut] {
        fadedOut->SetActive(false);
    });
    FadeMaskWith(in, fade, &PanelFade::settingsPanelMaskAlphaValue, 1, inSeconds);
}

// Put `by` lower at once, then back up to where it stood; unrounded, on real time.
void RiseIn(engine::Node& row, float by, float seconds) {
    const float y = row.localPosition.y;
    row.localPosition.y = y - by;
    engine::tween::LocalY(row, y, seconds).SetEase(Ease::OutCubic).SetRealTime();
}

} // namespace

void SettingsButtons::Start() {
    StartSequence(StartGame());
}

// ---------------------------------------------------------------- the start reveal

engine::Sequence SettingsButtons::StartGame() {
    const auto reveal = std::make_shared<Reveal>();
    MainMenu->GetComponent<engine::FadeMask>()->alpha = 0;
    reveal->backgroundMaskColor = backgroundMask->color;
    backgroundMask->color = reveal->backgroundMaskColor.WithAlpha(1);
    co_await engine::wait::Seconds(kRevealWaitSeconds);

    FadeMaskWith(*MainMenu, reveal, &Reveal::menuPanelMaskAlphaValue, 1, kRevealSeconds);
    RiseIn(menuButtons->node(), kSlide, kMenuRowSeconds);
    const Ref<engine::SpriteRenderer> cover = backgroundMask;
    world()
        .tweens()
        .To<float>(
            cover->gameObject(), [reveal] { return reveal->panelTransparencyValue; },
            [reveal](float v) { reveal->panelTransparencyValue = v; }, 0, kRevealSeconds)
        .SetEase(Ease::OutQuad)
        .SetRealTime()
        .OnUpdate([reveal, cover] {
            cover->color = reveal->backgroundMaskColor.WithAlpha(reveal->panelTransparencyValue);
        });
}

// ---------------------------------------------------------------- the panels

void SettingsButtons::OpenSettingsPopUp() {
    isPopUpOpen = true;
    OpenedPopUp = SettingsPopUp;
    SettingsPopUp->SetActive(true);
    CrossFade(*MainMenu, kMenuOutSeconds, *SettingsPopUp, kPanelSeconds);
    RiseIn(settingsButtons->node(), kSlide, kSettingsRowInSeconds);
}

void SettingsButtons::CloseSettingsPopUp() {
    MainMenu->SetActive(true);
    CrossFade(*SettingsPopUp, kPanelSeconds, *MainMenu, kPanelSeconds);
    // It sinks away with the panel and is put back where it started once it is out of sight.
    engine::Node& row = settingsButtons->node();
    const Ref<engine::Node> sunk = row;
    engine::tween::LocalY(row, row.localPosition.y - kSlide, kSettingsRowOutSeconds)
        .SetEase(Ease::OutCubic)
        .SetRealTime()
        .OnComplete([sunk] { sunk->localPosition.y += kSlide; });
    isPopUpOpen = false;
}

void SettingsButtons::OpenInfoPopUp() {
    isPopUpOpen = true;
    OpenedPopUp = InfoPopUp;
    InfoPopUp->SetActive(true);
    CrossFade(*SettingsPopUp, kMenuOutSeconds, *InfoPopUp, kPanelSeconds);
}

void SettingsButtons::CloseInfoPopUp() {
    MainMenu->SetActive(true);
    CrossFade(*InfoPopUp, kPanelSeconds, *MainMenu, kPanelSeconds);
    isPopUpOpen = false;
}

// ---------------------------------------------------------------- the pop-ups

void SettingsButtons::OpenMoreMoneyPopUp(GameObject& PopUp) {
    OpenedPopUp = PopUp;
    isPopUpOpen = true;
    PopUp.SetActive(true);
}

void SettingsButtons::OpenControlsPopUp(GameObject& PopUp) {
    StartSequence(WaitThenOpenControls(PopUp));
}

void SettingsButtons::OpenHowToPopUp(GameObject& PopUp) {
    StartSequence(WaitThenOpenHowTo(PopUp));
}

void SettingsButtons::ClosePopUp(GameObject& PopUp) {
    StartSequence(WaitThenClose(PopUp));
}

engine::Sequence SettingsButtons::WaitThenOpenControls(Ref<GameObject> PopUp) {
    co_await engine::wait::Seconds(kPopUpWaitSeconds);
    if (PopUp) OpenIfNothingIs(*PopUp);
}

engine::Sequence SettingsButtons::WaitThenOpenHowTo(Ref<GameObject> PopUp) {
    co_await engine::wait::Seconds(kPopUpWaitSeconds);
    if (PopUp) OpenIfNothingIs(*PopUp);
}

// Asked after the wait: whatever opened meanwhile keeps the screen.
void SettingsButtons::OpenIfNothingIs(GameObject& PopUp) {
    if (isPopUpOpen) return;
    isPopUpOpen = true;
    OpenedPopUp = PopUp;
    PopUp.SetActive(true);
}

engine::Sequence SettingsButtons::WaitThenClose(Ref<GameObject> PopUp) {
    co_await engine::wait::Seconds(kPopUpWaitSeconds);
    if (PopUp) PopUp->SetActive(false);
    isPopUpOpen = false;
}

// ---------------------------------------------------------------- quitting

void SettingsButtons::Quit() {
    StartSequence(WaitThenQuit());
}

engine::Sequence SettingsButtons::WaitThenQuit() {
    co_await engine::wait::Seconds(kPopUpWaitSeconds);
    world().application().Quit();
}

void SettingsButtons::Update() {
    if (!world().input().GetKeyDown(engine::Key::Escape)) return;
    // Back out of the question, not out of the game: on a phone back never confirms.
    if (quitQuestion && quitQuestion->gameObject().activeInHierarchy()) {
        quitQuestion->Cansel(quitQuestion->gameObject());
        return;
    }
    if (!isPopUpOpen) {
        world().application().Quit();
        return;
    }
    if (OpenedPopUp && OpenedPopUp == InfoPopUp) CloseInfoPopUp();
    if (OpenedPopUp && OpenedPopUp == SettingsPopUp) CloseSettingsPopUp();
}

} // namespace lampfall

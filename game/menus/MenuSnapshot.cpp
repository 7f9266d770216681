/*
 * Copies the state of the menu scene into plain values, so a snapshot keeps no reference into the
 * world.
 */
#include "game/menus/MenuSnapshot.h"

#include "game/core/SceneIndex.h"
#include "game/economy/Money.h"
#include "game/menus/SettingsButtons.h"
#include "engine/FadeMask.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace lampfall {
namespace {

MenuSnapshot::Panel PanelOf(const engine::GameObject* panel) {
    // No panel reads as inactive with alpha 0; a panel without a fade mask reads as alpha 1, as
    // nothing dims it.
    if (!panel) return {};
    const engine::FadeMask* mask = panel->GetComponent<engine::FadeMask>();
    return {.active = panel->activeSelf(), .alpha = mask ? mask->alpha : 1};
}

} // namespace

bool MenuSnapshot::Take(engine::World& world, MenuSnapshot& out) {
    if (world.activeScene() != kMenuScene) return false;
    const SettingsButtons* menu = world.FindObjectOfType<SettingsButtons>();
    if (!menu) return false;
    // Cleared only after both refusals, so a false return leaves `out` untouched, and a reused
    // snapshot drops its old texts.
    out = {};
    out.isPopUpOpen = menu->isPopUpOpen;
    if (const engine::GameObject* opened = menu->OpenedPopUp.get()) out.openedPopUp = opened->name;
    out.menu = PanelOf(menu->MainMenu.get());
    out.settings = PanelOf(menu->SettingsPopUp.get());
    out.info = PanelOf(menu->InfoPopUp.get());
    if (const Money* counter = world.FindObjectOfType<Money>(); counter && counter->coinsCount)
        out.coins = counter->coinsCount->text;
    return true;
}

} // namespace lampfall

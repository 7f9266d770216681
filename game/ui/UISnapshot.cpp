/*
 * Copies what the interface shows into plain values, reading the live components without changing
 * them. Take starts at the UI manager, refuses unless both the pop-up controller and the HUD can
 * be reached, then fills the flags, the HUD labels, the statistics labels and the shop choice in
 * turn. Parts that are absent are left out, so a successful snapshot can still be incomplete.
 */
#include "game/ui/UISnapshot.h"

#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/Timer.h"
#include "game/economy/BuyObjects.h"
#include "game/economy/Money.h"
#include "game/economy/ShopButtons.h"
#include "game/economy/StatsUI.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/ui/InGameUI.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {
namespace {

// A missing label adds no entry, while an empty one adds an entry with empty text, so look labels
// up by field name and not by position.
void Add(UISnapshot::Labels& labels, const char* field, const engine::UIText* label) {
    if (label) labels.emplace_back(field, label->text);
}

const engine::UIText* TextOf(const engine::UIRect* rect) {
    return rect ? rect->gameObject().GetComponent<engine::UIText>() : nullptr;
}

void HudLabels(engine::World& world, const InGameUI& hud, UISnapshot::Labels& out) {
    Add(out, "score", hud.score.get());
    Add(out, "highScore", hud.highScore.get());
    if (const Levels* level = world.FindObjectOfType<Levels>()) Add(out, "lvlText", level->lvlText.get());
    if (const Lines* lines = world.FindObjectOfType<Lines>()) Add(out, "lineText", lines->lineText.get());
    if (const Timer* clock = world.FindObjectOfType<Timer>()) Add(out, "timeText", clock->timeText.get());
    Add(out, "LightBulbText", TextOf(hud.LightBulbText.get()));
    // The HUD's counter comes first in the scene, before the shop's own.
    if (const Money* coins = world.FindObjectOfType<Money>()) Add(out, "coinsCount", coins->coinsCount.get());
}

void StatsLabels(const StatsUI& stats, UISnapshot::Labels& out) {
    Add(out, "highScore", stats.highScore.get());
    Add(out, "totalScore", stats.totalScore.get());
    Add(out, "timeSpent", stats.timeSpent.get());
    Add(out, "numberOfGames", stats.numberOfGames.get());
    Add(out, "maxLine", stats.maxLine.get());
    Add(out, "maxLevel", stats.maxLevel.get());
}

} // namespace

bool UISnapshot::Take(UISnapshot& out) {
    const UIManager* ui = Managers::UI();
    const PopUp* popUps = ui ? ui->popUps.get() : nullptr;
    const InGameUI* hud = ui ? ui->inGameUI.get() : nullptr;
    if (!popUps || !hud) return false;
    engine::World& world = ui->world();
    // Cleared only once the checks have passed: a false return leaves the caller's old values
    // untouched.
    out = {};
    // With no pop-up open the optional stays empty, which differs from an object whose name is
    // empty.
    if (const engine::GameObject* open = ui->activePopUp.get()) out.activePopUp = open->name;
    out.stopTime = popUps->stopTime();
    out.isInShop = popUps->isInShop;
    out.isStatsCleared = ui->isStatsCleared;
    HudLabels(world, *hud, out.hud);
    if (const engine::GameObject* statsPopUp = popUps->playerStatsPopUp.get())
        if (const StatsUI* stats = statsPopUp->GetComponent<StatsUI>()) StatsLabels(*stats, out.stats);
    // Without a BuyObjects the price and the choice both stay 0; without its shopButtons only
    // butCount does.
    if (const engine::GameObject* shop = popUps->shopPopUp.get())
        if (const BuyObjects* buy = shop->GetComponentInChildren<BuyObjects>(true)) {
            out.price = buy->price;
            if (buy->shopButtons) out.butCount = buy->shopButtons->butCount;
        }
    return true;
}

} // namespace lampfall

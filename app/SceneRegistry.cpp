/*
 * Registers the intro, menu and game scenes with the world, together with the writers that put the
 * game's state into the dump as JSON. The game, interface and menu writers each take a fresh
 * snapshot when called, and one that gets no snapshot returns without adding its keys. Inside a
 * section an empty optional becomes null, so a reader can tell a value that is not set from a
 * section that is absent. Scripts name these keys in dotted paths such as game.score, so renaming
 * one breaks the lines that use it.
 */
#include "app/SceneRegistry.h"

#include "game/ads/Ads.h"
#include "game/ads/AdsTimer.h"
#include "app/StateDump.h"
#include "game/core/GameSnapshot.h"
#include "game/menus/MenuSnapshot.h"
#include "engine/World.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/UISnapshot.h"

namespace lampfall {
namespace {

// The kind is a single char, made a one-letter string because a bare char would enter the JSON as
// a number.
Json PieceJson(const GameSnapshot::Piece& piece) {
    Json cells = Json::array();
    for (const auto& cell : piece.cells)
        cells.push_back(Json::array({cell[0], cell[1]}));
    return Json::object(
        {{"kind", std::string(1, piece.kind)}, {"cells", std::move(cells)}, {"interval", piece.interval}});
}

// The game scene's sections: absent while another scene runs.
void WriteGame(engine::World& world, Json& state) {
    GameSnapshot s;
    if (!GameSnapshot::Take(world, s)) return;
    state["game"] = Json::object({{"state", s.state},
                                  {"isGameActive", s.isGameActive},
                                  {"score", s.score},
                                  {"highScore", s.highScore},
                                  {"level", s.level},
                                  {"lines", s.lines},
                                  {"clock", s.clock},
                                  {"timespend", s.timespend}});
    // Null when no piece is set, so the key is there whenever the game section is.
    state["piece"] = s.piece ? PieceJson(*s.piece) : Json();
    state["preview"] = s.preview ? Json(std::string(1, *s.preview)) : Json();
    // The reference points into state, so the rows pushed below land in the dump itself.
    Json& grid = state["grid"] = Json::array();
    for (const std::string& row : s.grid)
        grid.push_back(row);
}

// The light mechanic's sections: the failure cycle, and the lamp tool (null in a scene without one).
void WriteLight(engine::World& world, Json& state) {
    // A snapshot of its own, so this section does not depend on WriteGame having run before it.
    GameSnapshot s;
    if (!GameSnapshot::Take(world, s)) return;
    // Without a light the key is left out, unlike lampTool below, which is then written as null.
    if (s.light)
        state["light"] = Json::object({{"wasSelected", s.light->wasSelected}, {"select", s.light->select}});
    if (!s.lampTool) {
        state["lampTool"] = Json();
        return;
    }
    state["lampTool"] = Json::object({{"isSelected", s.lampTool->isSelected},
                                      {"isSelecting", s.lampTool->isSelecting},
                                      {"count", s.lampTool->count ? Json(*s.lampTool->count) : Json()}});
}

// One object keyed by field name; if a field came twice, its last text would stand.
Json LabelsJson(const UISnapshot::Labels& labels) {
    Json out = Json::object();
    for (const auto& [field, text] : labels)
        out[field] = text;
    return out;
}

// The game scene's interface: the open pop-up, the stop-time flag and what the labels show.
void WriteUI(Json& state) {
    UISnapshot s;
    if (!UISnapshot::Take(s)) return;
    state["ui"] = Json::object({{"activePopUp", s.activePopUp ? Json(*s.activePopUp) : Json()},
                                {"stopTime", s.stopTime},
                                {"isInShop", s.isInShop},
                                {"isStatsCleared", s.isStatsCleared},
                                {"hud", LabelsJson(s.hud)},
                                {"stats", LabelsJson(s.stats)},
                                {"shop", Json::object({{"butCount", s.butCount}, {"price", s.price}})}});
}

// The advert controller of the run: null until one has started.
void WriteAds(Json& state) {
    const Ads* ads = Ads::Instance.get();
    if (!ads) {
        state["ads"] = Json();
        return;
    }
    // The rewarded advert's pointer is tested before IsLoaded is called, so a controller that has
    // none yet reports false and not null.
    state["ads"] = Json::object({{"interstitialShowing", ads->interstitialShowing},
                                 {"timerFinished", AdsTimer::Finished},
                                 {"interstitialRetryAttempt", ads->interstitialRetryAttempt},
                                 {"rewardedLoaded", ads->rewardVideoAd && ads->rewardVideoAd->IsLoaded()}});
}

Json PanelJson(const MenuSnapshot::Panel& panel) {
    return Json::object({{"active", panel.active}, {"alpha", panel.alpha}});
}

// The menu scene's section: absent while another scene runs.
void WriteMenu(engine::World& world, Json& state) {
    MenuSnapshot s;
    if (!MenuSnapshot::Take(world, s)) return;
    // Both optionals become null when empty: no pop-up open, or no coin count to show. The three
    // panels are written whether active or not.
    state["menu"] = Json::object({{"isPopUpOpen", s.isPopUpOpen},
                                  {"OpenedPopUp", s.openedPopUp ? Json(*s.openedPopUp) : Json()},
                                  {"MainMenu", PanelJson(s.menu)},
                                  {"SettingsPopUp", PanelJson(s.settings)},
                                  {"InfoPopUp", PanelJson(s.info)},
                                  {"coinsCount", s.coins ? Json(*s.coins) : Json()}});
}

} // namespace

void RegisterScenes(engine::World& world, StateDump& dump) {
    RegisterIntroScene(world);
    RegisterMenuScene(world);
    RegisterGameScene(world);
    // The lambdas hold the world by reference, so it must live as long as the dump may call them.
    // WriteUI and WriteAds need only the state and are passed as they are.
    dump.AddSection([&world](Json& state) { WriteGame(world, state); });
    dump.AddSection([&world](Json& state) { WriteLight(world, state); });
    dump.AddSection(WriteUI);
    dump.AddSection([&world](Json& state) { WriteMenu(world, state); });
    dump.AddSection(WriteAds);
}

bool HasScene(const engine::World& world, int buildIndex) { return world.HasScene(buildIndex); }

} // namespace lampfall

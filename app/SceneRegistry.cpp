#include "app/SceneRegistry.h"

#include "ads/Ads.h"
#include "ads/AdsTimer.h"
#include "app/StateDump.h"
#include "core/GameSnapshot.h"
#include "menus/MenuSnapshot.h"
#include "platform/World.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/MenuScene.h"
#include "ui/UISnapshot.h"

namespace lampfall {
namespace {

Json PieceJson(const GameSnapshot::Piece& piece) {
    Json cells = Json::Array();
    for (const auto& cell : piece.cells) cells.Push(Json::Array().Push(cell[0]).Push(cell[1]));
    return Json::Object()
        .Set("kind", std::string(1, piece.kind))
        .Set("cells", std::move(cells))
        .Set("interval", piece.interval);
}

// The game scene's sections: absent while another scene runs.
void WriteGame(Json& state) {
    GameSnapshot s;
    if (!GameSnapshot::Take(s)) return;
    state.Set("game", Json::Object()
                          .Set("state", s.state)
                          .Set("isGameActive", s.isGameActive)
                          .Set("score", s.score)
                          .Set("highScore", s.highScore)
                          .Set("level", s.level)
                          .Set("lines", s.lines)
                          .Set("clock", s.clock)
                          .Set("timespend", s.timespend));
    state.Set("piece", s.piece ? PieceJson(*s.piece) : Json());
    state.Set("preview", s.preview ? Json(std::string(1, *s.preview)) : Json());
    Json grid = Json::Array();
    for (const std::string& row : s.grid) grid.Push(row);
    state.Set("grid", std::move(grid));
}

// The light mechanic's sections: the failure cycle, and the lamp tool (null in a scene without one).
void WriteLight(Json& state) {
    GameSnapshot s;
    if (!GameSnapshot::Take(s)) return;
    if (s.light)
        state.Set("light",
                  Json::Object().Set("wasSelected", s.light->wasSelected).Set("select", s.light->select));
    if (!s.lampTool) {
        state.Set("lampTool", Json());
        return;
    }
    state.Set("lampTool", Json::Object()
                              .Set("isSelected", s.lampTool->isSelected)
                              .Set("isSelecting", s.lampTool->isSelecting)
                              .Set("count", s.lampTool->count ? Json(*s.lampTool->count) : Json()));
}

Json LabelsJson(const UISnapshot::Labels& labels) {
    Json out = Json::Object();
    for (const auto& [field, text] : labels) out.Set(field, text);
    return out;
}

// The game scene's interface: the open pop-up, the stop-time flag and what the labels show.
void WriteUI(Json& state) {
    UISnapshot s;
    if (!UISnapshot::Take(s)) return;
    state.Set("ui", Json::Object()
                        .Set("activePopUp", s.activePopUp ? Json(*s.activePopUp) : Json())
                        .Set("stopTime", s.stopTime)
                        .Set("isInShop", s.isInShop)
                        .Set("isStatsCleared", s.isStatsCleared)
                        .Set("hud", LabelsJson(s.hud))
                        .Set("stats", LabelsJson(s.stats))
                        .Set("shop", Json::Object().Set("butCount", s.butCount).Set("price", s.price)));
}

// The advert controller of the run: null until one has started.
void WriteAds(Json& state) {
    const Ads* ads = Ads::Instance.get();
    if (!ads) {
        state.Set("ads", Json());
        return;
    }
    state.Set("ads", Json::Object()
                         .Set("interstitialShowing", ads->interstitialShowing)
                         .Set("timerFinished", AdsTimer::Finished)
                         .Set("interstitialRetryAttempt", ads->interstitialRetryAttempt)
                         .Set("rewardedLoaded", ads->rewardVideoAd && ads->rewardVideoAd->IsLoaded()));
}

Json PanelJson(const MenuSnapshot::Panel& panel) {
    return Json::Object().Set("active", panel.active).Set("alpha", panel.alpha);
}

// The menu scene's section: absent while another scene runs.
void WriteMenu(Json& state) {
    MenuSnapshot s;
    if (!MenuSnapshot::Take(s)) return;
    state.Set("menu", Json::Object()
                          .Set("isPopUpOpen", s.isPopUpOpen)
                          .Set("OpenedPopUp", s.openedPopUp ? Json(*s.openedPopUp) : Json())
                          .Set("MainMenu", PanelJson(s.menu))
                          .Set("SettingsPopUp", PanelJson(s.settings))
                          .Set("InfoPopUp", PanelJson(s.info))
                          .Set("coinsCount", s.coins ? Json(*s.coins) : Json()));
}

} // namespace

void RegisterScenes(engine::World& world, StateDump& dump) {
    RegisterIntroScene(world);
    RegisterMenuScene(world);
    RegisterGameScene(world);
    dump.AddSection(WriteGame);
    dump.AddSection(WriteLight);
    dump.AddSection(WriteUI);
    dump.AddSection(WriteMenu);
    dump.AddSection(WriteAds);
}

bool HasScene(const engine::World& world, int buildIndex) { return world.HasScene(buildIndex); }

} // namespace lampfall

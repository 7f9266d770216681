// The built-in player in the shop: with few lamps it buys what its coins cover, and short of coins
// it asks the more-money pop-up for a rewarded advert, watches it, closes it and buys, all through
// the interface. The rules of GameInvariants are checked after every frame meanwhile, so every
// change of "Money" and "Lamps" must be one of the game's own.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "game/core/SceneIndex.h"
#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ads/AdNetwork.h"
#include "game/scenes/GameInterface.h"
#include "tests/quality/QualityProgram.h"
#include "game/scenes/ObjectNames.h"

namespace names = lampfall::names;

namespace lampfalltest {
namespace {

using lampfall::prefkeys::Lamps;
using lampfall::prefkeys::Money;

constexpr int kFramesToTheShop = 600;      // the first piece is planned within a few seconds
constexpr int kFramesAfterTheVisit = 1200; // the advert loads (1 s), runs (5 s), the shop reopens
const int kPrice = lampfall::GameInterfaceSettings{}.lampPrice;

// A store that holds these balances before the program opens it.
std::string StoreWith(const std::string& name, int money, int lamps) {
    const std::string path = FreshStorePath(name);
    const std::unique_ptr<engine::Preferences> store = engine::Preferences::OpenFile(path);
    store->Set(Money, money);
    store->Set(Lamps, lamps);
    return path;
}

struct Visit {
    lampfall::AutoplayStats player;
    InvariantFigures rules;
    int money = 0;
    int lamps = 0;
    bool backToPlay = false; // the game's time runs again and no pop-up of the shop is open
    engine::AdNetwork::Counts adverts;
    bool broken = false;
};

// One visit to the shop from the start of a game, then the frames it takes to play out.
Visit ShopOnce(const std::string& name, engine::AdMode mode, int money, std::uint32_t seed = 3) {
    lampfall::Options options = HeadlessOptions(seed, StoreWith(name, money, 0), true);
    options.scene = lampfall::kGameScene;
    options.adverts.mode = mode;
    QualityProgram program(options);
    lampfall::Autoplay& player = *program.app().autoplay();
    lampfall::AutoplaySettings& play = player.settings();
    play.popUpChance = 0;
    play.rescueLamps = false; // lamps change by rows and purchases only
    play.shopChance = 1;
    play.advertChance = 1;
    for (int i = 0; i < kFramesToTheShop && player.stats().shopVisits == 0 && program.Step(); ++i) {
    }
    play.shopChance = 0;
    for (int i = 0; i < kFramesAfterTheVisit && program.Step(); ++i) {
    }
    engine::World& world = program.world();
    const engine::Preferences& store = world.prefs();
    return {.player = player.stats(),
            .rules = program.figures(),
            .money = store.Get(Money),
            .lamps = store.Get(Lamps),
            .backToPlay = world.time().timeScale == 1 && !world.Find(names::kShopPopUp) &&
                          !world.Find(names::kMoreMoneyPopUp) && !world.adverts().covering(),
            .adverts = world.adverts().counts(),
            .broken = program.broken()};
}

struct ShopCase {
    const char* name;
    engine::AdMode adverts;
    int money;
    int advertsAsked;
    int rewards;
    int lampsBought;
};

TEST(AutoplayEconomy, ItBuysWhatItsCoinsCoverAndEarnsCoinsFromAnAdvertWhenShort) {
    const ShopCase cases[] = {
        {"coins for three lamps", engine::AdMode::Fill, 500, 0, 0, 3},
        {"coins for one lamp", engine::AdMode::Fill, kPrice + 10, 0, 0, 1},
        {"no coins, an advert fills", engine::AdMode::Fill, 0, 1, 1, 3},
        {"no coins, no advert fills", engine::AdMode::NoFill, 0, 1, 0, 0},
        {"no coins, the advert fails to show", engine::AdMode::FailShow, 0, 1, 0, 0},
    };
    for (const ShopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Visit v = ShopOnce("economy", c.adverts, c.money);
        EXPECT_FALSE(v.broken);
        EXPECT_EQ(v.player.shopVisits, 1);
        EXPECT_EQ(v.player.advertsRequested, c.advertsAsked);
        EXPECT_EQ(v.player.rewardedWatched, c.rewards);
        EXPECT_EQ(v.rules.rewards, c.rewards) << "every reward the rules saw was watched";
        EXPECT_EQ(v.player.purchases, c.lampsBought > 0 ? 1 : 0);
        EXPECT_EQ(v.rules.lampsBought, c.lampsBought);
        EXPECT_EQ(v.money, c.money + 150 * c.rewards - kPrice * c.lampsBought);
        EXPECT_EQ(v.lamps, c.lampsBought + v.rules.rowsCleared);
        EXPECT_TRUE(v.backToPlay) << "the visit is over and the game goes on";
    }
}

// The advert is watched to its end and closed by the player; in mode "fill" nothing else closes it.
TEST(AutoplayEconomy, TheAdvertIsWatchedToItsEndAndClosedByThePlayer) {
    const Visit v = ShopOnce("economy-advert", engine::AdMode::Fill, 0);
    EXPECT_EQ(v.player.advertsClosed, 1);
    EXPECT_EQ(v.player.rewardedWatched, 1);
    EXPECT_EQ(v.adverts.rewards, 1);
    EXPECT_EQ(v.adverts.closed, 1);
}

TEST(AutoplayEconomy, TheSameSeedMakesTheSameVisit) {
    const Visit first = ShopOnce("economy-seed-a", engine::AdMode::Random, 0, 11);
    const Visit second = ShopOnce("economy-seed-b", engine::AdMode::Random, 0, 11);
    EXPECT_EQ(first.player.piecesPlanned, second.player.piecesPlanned);
    EXPECT_EQ(first.player.advertsRequested, second.player.advertsRequested);
    EXPECT_EQ(first.player.purchases, second.player.purchases);
    EXPECT_EQ(first.money, second.money);
    EXPECT_EQ(first.lamps, second.lamps);
    EXPECT_EQ(first.rules.rowsCleared, second.rules.rowsCleared);
}

} // namespace
} // namespace lampfalltest

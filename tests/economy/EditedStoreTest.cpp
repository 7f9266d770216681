// A store a player edited by hand: coins or lamps below zero count as none everywhere the game
// shows or spends them, a time that is not a number counts as none, and the game's next write of
// the key puts a value it counted from into the file.
#include "tests/ui/InterfaceFixture.h"

#include <limits>

#include "game/core/Timer.h"
#include "game/light/LampResque.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// Writes the edited counts before the scene loads, so the game's first read already meets them,
// then starts play.
struct EditedGame : UiGame {
    EditedGame(int coins, int lamps)
        : UiGame([coins, lamps](engine::Preferences& prefs) {
              prefs.Set(prefkeys::Money, coins);
              prefs.Set(prefkeys::Lamps, lamps);
          }) {
        StartPlay();
    }
    LampResque& tool() { return *LampResque::Instance; }
    BuyObjects& buy() { return *popUps().shopPopUpObjects->gameObject().GetComponent<BuyObjects>(); }
};

float StoredTime(engine::World& world) {
    // The default of -1 tells a missing key from a stored zero.
    return world.prefs().Get(prefkeys::TimeSpent, -1.0f);
}

// The smallest int is the extreme case: taking even one coin from it would overflow.
const int kEditedCounts[] = {-1, -500, std::numeric_limits<int>::min()};

} // namespace

TEST(EditedStore, CoinsAndLampsBelowZeroShowAsNoneAndBuyNothing) {
    for (const int edited : kEditedCounts) {
        SCOPED_TRACE(edited);
        EditedGame g(edited, edited);
        EXPECT_EQ(g.Label(names::kCoinsCount), "0");
        EXPECT_EQ(g.tool().CountText->text, "0");
        g.Click(names::kShopButton);
        g.Wait(0.5);
        EXPECT_EQ(g.Label(names::kShopCoins), "0");
        g.Click(names::kBuyButton);
        EXPECT_EQ(g.ActivePopUp(), names::kMoreMoneyPopUp) << "too few coins for one lamp";
        // Showing "0" must not repair the store; the edited number stays until something is really
        // bought or earned.
        EXPECT_EQ(g.Stored(prefkeys::Lamps), edited) << "nothing written yet";
    }
}

TEST(EditedStore, TheNextWriteStartsFromNone) {
    for (const int edited : kEditedCounts) {
        SCOPED_TRACE(edited);
        EditedGame g(edited, edited);
        g.score().OnScore(240, 2);
        EXPECT_EQ(g.Stored(prefkeys::Lamps), 2) << "two rows, two lamps";

        // The score has just replaced the lamps with 2, so the edited value is put back for the
        // purchase.
        g.Store(prefkeys::Lamps, edited);
        g.Click(names::kShopButton);
        g.Wait(0.5);
        // A free lamp is the one purchase that zero coins can pay for, so both keys get written:
        // coins 0 - 0 = 0, lamps 0 + 1 = 1.
        g.buy().priceByOne = 0;
        g.Click(names::kBuyButton);
        EXPECT_EQ(g.Stored(prefkeys::Money), 0);
        EXPECT_EQ(g.Stored(prefkeys::Lamps), 1);
    }
}

TEST(EditedStore, ATimeThatIsNotAFiniteNumberCountsAsNone) {
    for (const float edited :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(edited);
        const auto editedStore = [edited](engine::Preferences& prefs) {
            prefs.Set(prefkeys::TimeSpent, edited);
        };
        {
            // The inner block ends this world before the second game is built from the same edited
            // store.
            UiGame g(editedStore);
            g.run.Step();
            // The played time is static and may hold seconds from an earlier game; at zero, the
            // total comes from the store alone.
            Timer::timespend = 0;
            engine::GameObject& stats = *g.popUps().playerStatsPopUp;
            stats.node().parent()->gameObject().SetActive(true);
            stats.SetActive(true);
            EXPECT_EQ(stats.GetComponent<StatsUI>()->timeSpent->text, "00:00:00");
            // NaN equals nothing, itself included, so this passes only if a real zero was written.
            EXPECT_EQ(StoredTime(g.world), 0.0f);
        }
        UiGame g(editedStore);
        g.StartPlay();
        g.Wait(3);
        const float played = Timer::timespend;
        g.EndTheGame();
        // The two bounds together reject all three edited values: NaN fails both, minus infinity
        // the first and infinity the second. The 5 seconds leave room for time counted while the
        // game ends.
        EXPECT_GE(StoredTime(g.world), played) << "the game's time, counted from none";
        EXPECT_LT(StoredTime(g.world), played + 5.0f);
    }
}

// The statistics pop-up's labels and what its opening and its clear button store.
#include "tests/ui/InterfaceFixture.h"

#include "game/economy/PlayerStats.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// The pop-up's component in its holder; its labels are filled when Show activates it, so call that
// first.
const StatsUI& Stats(UiGame& g) {
    return *g.popUps().playerStatsPopUp->GetComponent<StatsUI>();
}

// As the delayed opener shows it: its holder, then the pop-up.
void Show(UiGame& g) {
    engine::GameObject& popUp = *g.popUps().playerStatsPopUp;
    popUp.node().parent()->gameObject().SetActive(true);
    popUp.SetActive(true);
}

// The order here is the order of the expected lists below: high score, total score, time, games,
// lines, level.
std::vector<std::string> Labels(const StatsUI& s) {
    return {s.highScore->text,     s.totalScore->text, s.timeSpent->text,
            s.numberOfGames->text, s.maxLine->text,    s.maxLevel->text};
}

} // namespace

TEST(StatsUI, AnEmptyStoreShowsZerosAndLevelOne) {
    UiGame g;
    g.run.Step();
    Timer::timespend = 0; // no game played
    Show(g);
    // The level is the one statistic that starts at 1 and not at 0.
    EXPECT_EQ(Labels(Stats(g)), (std::vector<std::string>{"0", "0", "00:00:00", "0", "0", "1"}));
    const engine::Preferences& prefs = g.world.prefs();
    EXPECT_EQ(prefs.Get(prefkeys::MaxLevel), 1);
    // With a default of -1, a zero proves that opening the pop-up wrote the key.
    EXPECT_EQ(prefs.Get(prefkeys::TimeSpent, -1), 0.0f);
    EXPECT_EQ(prefs.Get(prefkeys::MaxLines), 0);
    EXPECT_EQ(prefs.Get(prefkeys::HighScore, -1), 0);
}

TEST(StatsUI, ShowsTheStoredStatistics) {
    UiGame g([](engine::Preferences& prefs) {
        prefs.Set(prefkeys::HighScore, 4320);
        prefs.Set(prefkeys::TotalScore, 98760);
        // 3725.4 seconds are 1 hour (3600), 2 minutes (120) and 5.4 seconds; the fraction is
        // dropped.
        prefs.Set(prefkeys::TimeSpent, 3725.4f);
        prefs.Set(prefkeys::NumberOfGames, 17);
        prefs.Set(prefkeys::MaxLines, 36);
        prefs.Set(prefkeys::MaxLevel, 4);
    });
    g.run.Step();
    Show(g);
    EXPECT_EQ(Labels(Stats(g)), (std::vector<std::string>{"4320", "98760", "01:02:05", "17", "36", "4"}));
}

TEST(StatsUI, TimePlayedShowsWholeHoursPastADay) {
    // 1000 * 3600 + 2. A float holds whole numbers exactly up to 16777216, so the two seconds
    // survive.
    UiGame g([](engine::Preferences& prefs) { prefs.Set(prefkeys::TimeSpent, 3'600'002.0f); });
    g.run.Step();
    Timer::timespend = 0;
    Show(g);
    EXPECT_EQ(Stats(g).timeSpent->text, "1000:00:02") << "a thousand hours and two seconds";
}

TEST(PlayerStats, ClearStatsZeroesTheSixStatisticsOnly) {
    engine::World world;
    ResetRun(world, 1);
    const auto store = engine::Preferences::OpenMemory();
    engine::Preferences& prefs = *store;
    // Gives every key a value that is not the cleared one, chosen by the key's type, so that both
    // a missed key and one cleared by mistake show up.
    prefkeys::ForEachKey([&]<class T>(const PrefKey<T>& key) {
        if constexpr (std::is_same_v<T, int>) prefs.Set(key, 7);
        if constexpr (std::is_same_v<T, float>) prefs.Set(key, 7.5f);
        if constexpr (std::is_same_v<T, std::string>) prefs.Set(key, "Off");
    });
    PlayerStats record;
    record.highScore = 99;
    record.ClearStats(prefs);
    // The default of -1 makes a deleted key fail: the zeros have to be stored.
    for (const PrefKey<int>* key : {&prefkeys::HighScore, &prefkeys::TotalScore, &prefkeys::NumberOfGames,
                                    &prefkeys::MaxLines, &prefkeys::MaxLevel})
        EXPECT_EQ(prefs.Get(*key, -1), 0) << key->name;
    EXPECT_EQ(prefs.Get(prefkeys::TimeSpent, -1), 0.0f);
    EXPECT_EQ(prefs.Get(prefkeys::Money), 7);
    EXPECT_EQ(prefs.Get(prefkeys::Lamps), 7);
    EXPECT_EQ(prefs.Get(prefkeys::ShapeColor), 7);
    EXPECT_EQ(prefs.Get(prefkeys::Sound), "Off");
    EXPECT_EQ(prefs.Get(prefkeys::ButtonPos), "Off");
    // Clearing works on the store passed in; a caller that shows this field must refresh it
    // itself.
    EXPECT_EQ(record.highScore, 99) << "the record's own fields stay";
}

// The statistics pop-up's labels and what its opening and its clear button store.
#include "tests/ui/InterfaceFixture.h"

#include "game/economy/PlayerStats.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

const StatsUI& Stats(UiGame& g) {
    return *g.popUps().playerStatsPopUp->GetComponent<StatsUI>();
}

// As the delayed opener shows it: its holder, then the pop-up.
void Show(UiGame& g) {
    engine::GameObject& popUp = *g.popUps().playerStatsPopUp;
    popUp.node().parent()->gameObject().SetActive(true);
    popUp.SetActive(true);
}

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
    EXPECT_EQ(Labels(Stats(g)), (std::vector<std::string>{"0", "0", "00:00:00", "0", "0", "1"}));
    const engine::Preferences& prefs = engine::Preferences::Current();
    EXPECT_EQ(prefs.GetInt(prefkeys::MaxLevel.name), 1);
    EXPECT_EQ(prefs.GetFloat(prefkeys::TimeSpent.name, -1), 0.0f);
    EXPECT_EQ(prefs.GetInt(prefkeys::MaxLines.name), 0);
    EXPECT_EQ(prefs.GetInt(prefkeys::HighScore.name, -1), 0);
}

TEST(StatsUI, ShowsTheStoredStatistics) {
    UiGame g([] {
        engine::Preferences& prefs = engine::Preferences::Current();
        prefs.SetInt(prefkeys::HighScore.name, 4320);
        prefs.SetInt(prefkeys::TotalScore.name, 98760);
        prefs.SetFloat(prefkeys::TimeSpent.name, 3725.4f);
        prefs.SetInt(prefkeys::NumberOfGames.name, 17);
        prefs.SetInt(prefkeys::MaxLines.name, 36);
        prefs.SetInt(prefkeys::MaxLevel.name, 4);
    });
    g.run.Step();
    Show(g);
    EXPECT_EQ(Labels(Stats(g)), (std::vector<std::string>{"4320", "98760", "01:02:05", "17", "36", "4"}));
}

TEST(StatsUI, TimePlayedShowsWholeHoursPastADay) {
    UiGame g([] { engine::Preferences::Current().SetFloat(prefkeys::TimeSpent.name, 3'600'002); });
    g.run.Step();
    Timer::timespend = 0;
    Show(g);
    EXPECT_EQ(Stats(g).timeSpent->text, "1000:00:02") << "a thousand hours and two seconds";
}

TEST(PlayerStats, ClearStatsZeroesTheSixStatisticsOnly) {
    ResetRun(1);
    engine::Preferences& prefs = engine::Preferences::Current();
    for (const PrefKey& key : prefkeys::kAll) {
        if (key.type == PrefKey::Int) prefs.SetInt(key.name, 7);
        if (key.type == PrefKey::Float) prefs.SetFloat(key.name, 7.5f);
        if (key.type == PrefKey::String) prefs.SetString(key.name, "Off");
    }
    PlayerStats record;
    record.highScore = 99;
    record.ClearStats();
    for (const PrefKey* key : {&prefkeys::HighScore, &prefkeys::TotalScore, &prefkeys::NumberOfGames,
                               &prefkeys::MaxLines, &prefkeys::MaxLevel})
        EXPECT_EQ(prefs.GetInt(key->name, -1), 0) << key->name;
    EXPECT_EQ(prefs.GetFloat(prefkeys::TimeSpent.name, -1), 0.0f);
    EXPECT_EQ(prefs.GetInt(prefkeys::Money.name), 7);
    EXPECT_EQ(prefs.GetInt(prefkeys::Lamps.name), 7);
    EXPECT_EQ(prefs.GetInt(prefkeys::ShapeColor.name), 7);
    EXPECT_EQ(prefs.GetString(prefkeys::Sound.name), "Off");
    EXPECT_EQ(prefs.GetString(prefkeys::ButtonPos.name), "Off");
    EXPECT_EQ(record.highScore, 99) << "the record's own fields stay";
}

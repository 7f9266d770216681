// The coin counter's short and long forms.
#include "tests/ui/InterfaceFixture.h"

#include "game/economy/Money.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

TEST(Money, ShortAndLongForms) {
    struct Case {
        std::int32_t coins;
        const char* shortForm;
        const char* longForm;
    };
    // The short form shortens from 1000 up, the long form only from 100000 up. Both cut and never
    // round: 1999 / 1000 gives "1K" and 999999 gives "999K". Millions are the largest unit, so the
    // greatest int, 2147483647, shows as "2147M".
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1K", "1000"},
        {1999, "1K", "1999"},
        {99999, "99K", "99999"},
        {100000, "100K", "100K"},
        {999999, "999K", "999K"},
        {1000000, "1M", "1M"},
        {2500000, "2M", "2M"},
        {std::numeric_limits<std::int32_t>::max(), "2147M", "2147M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::Format(c.coins, false), c.shortForm) << c.coins;
        EXPECT_EQ(Money::Format(c.coins, true), c.longForm) << c.coins;
    }
}

TEST(Money, TheCounterReadsTheStoreEveryFrameAndKeepsTheShortenedNumber) {
    UiGame g([](engine::Preferences& prefs) { prefs.Set(prefkeys::Money, 450); });
    g.run.Step();
    EXPECT_EQ(g.Label(names::kCoinsCount), "450");
    g.Store(prefkeys::Money, 2500);
    g.run.Step();
    EXPECT_EQ(g.Label(names::kCoinsCount), "2K");
    // The field keeps the number without its letter: 2500 / 1000 = 2 here, and 3400000 / 1000000 =
    // 3 below, so it does not tell thousands from millions.
    EXPECT_EQ(g.Object(names::kShopButton).GetComponent<Money>()->k, 2);
    g.Store(prefkeys::Money, 3400000);
    g.run.Step();
    EXPECT_EQ(g.Label(names::kCoinsCount), "3M");
    EXPECT_EQ(g.Object(names::kShopButton).GetComponent<Money>()->k, 3);
}

TEST(Money, TheShopShowsTheLongForm) {
    UiGame g([](engine::Preferences& prefs) { prefs.Set(prefkeys::Money, 12345); });
    g.StartPlay();
    g.Click(names::kShopButton);
    g.run.Step(); // the shop's counter starts with the shop's first frame
    // One stored value, two labels: 12345 is below the long form's limit of 100000 and stays
    // whole, while the play screen's counter cuts it to 12K.
    EXPECT_EQ(g.Label(names::kShopCoins), "12345");
    EXPECT_EQ(g.Label(names::kCoinsCount), "12K");
}

// The shop: the quantity held between 1 and its maximum, the price, and the purchase.
#include "tests/ui/InterfaceFixture.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// Starts with the given coins, begins play and opens the shop, so each test begins with the pop-up
// on screen.
struct ShopGame : UiGame {
    explicit ShopGame(int coins)
        : UiGame([coins](engine::Preferences& prefs) { prefs.Set(prefkeys::Money, coins); }) {
        StartPlay();
        Click(names::kShopButton);
        Wait(0.5);
    }
    ShopButtons& chooser() { return *popUps().shopPopUpObjects->gameObject().GetComponent<ShopButtons>(); }
    BuyObjects& buy() { return *popUps().shopPopUpObjects->gameObject().GetComponent<BuyObjects>(); }
    // Sets the count directly, past the buttons and the slider, then runs one frame so that the
    // limits, labels and price follow it.
    void Choose(int count) {
        chooser().butCount = count;
        run.Step();
    }
};

} // namespace

TEST(Shop, APriceThatBuysThreeLampsPerAdvert) {
    ShopGame g(0);
    EXPECT_EQ(g.buy().priceByOne, 50) << "an advert's 150 coins buy three lamps";
    EXPECT_EQ(g.chooser().max, 10);
}

TEST(Shop, TheNumberIsHeldBetweenOneAndTheMaximum) {
    struct Case {
        const char* what;
        int before;
        std::function<void(ShopButtons&)> change;
        int after;
        bool leftEnabled;
        bool rightEnabled;
    };
    // Slider values are cut to whole numbers before the lower limit applies: 0.7 becomes 0 and is
    // raised to 1, and 4.9 becomes 4. For 1e20 the conversion to int would be undefined behaviour
    // in C++, yet the result has to be the maximum. A button is disabled only at its own end of
    // the range.
    const Case cases[] = {
        {"at the maximum", 10, [](ShopButtons&) {}, 10, true, false},
        {"one more than the maximum", 10, [](ShopButtons& s) { s.Right(); }, 10, true, false},
        {"one below the maximum", 9, [](ShopButtons&) {}, 9, true, true},
        {"at one", 1, [](ShopButtons&) {}, 1, false, true},
        {"one less than one", 1, [](ShopButtons& s) { s.Left(); }, 1, false, true},
        {"a slider moved to 0.7", 3, [](ShopButtons& s) { s.OnSliderChange(0.7f); }, 1, false, true},
        {"a slider moved to 4.9", 3, [](ShopButtons& s) { s.OnSliderChange(4.9f); }, 4, true, true},
        {"a slider value no int holds", 3, [](ShopButtons& s) { s.OnSliderChange(1e20f); }, 10, true, false},
    };
    for (const Case& c : cases) {
        ShopGame g(0);
        g.Choose(c.before);
        c.change(g.chooser());
        // The change may leave the count outside its range until this frame; the checks are on the
        // settled state.
        g.run.Step();
        EXPECT_EQ(g.chooser().butCount, c.after) << c.what;
        EXPECT_EQ(g.chooser().left->interactable, c.leftEnabled) << c.what;
        EXPECT_EQ(g.chooser().right->interactable, c.rightEnabled) << c.what;
        EXPECT_EQ(g.chooser().LightCount->text, std::to_string(c.after)) << c.what;
        EXPECT_EQ(g.chooser().LampCountSlider->value(), static_cast<float>(c.after)) << c.what;
    }
}

TEST(Shop, TheButtonsAndTheSliderChangeTheNumber) {
    ShopGame g(0);
    // The count starts at 1, so two clicks on plus make 3.
    g.Click(names::kShopPlus);
    g.Click(names::kShopPlus);
    EXPECT_EQ(g.chooser().butCount, 3);
    g.Click(names::kShopMinus);
    EXPECT_EQ(g.chooser().butCount, 2);
    g.chooser().LampCountSlider->SetValue(7);
    g.run.Step();
    EXPECT_EQ(g.Label(names::kLampCount), "7");
}

TEST(Shop, ThePriceFollowsTheChoiceAndWarnsWhenTheCoinsFallShort) {
    ShopGame g(150);
    g.Choose(3);
    EXPECT_EQ(g.buy().price, 150);
    EXPECT_EQ(g.Label(names::kPriceText), "150");
    // Three lamps cost 3 * 50 = 150, exactly the coins held, which still counts as enough. A
    // fourth makes 200 and turns the warning colour on.
    EXPECT_EQ(g.buy().priceText->color, g.buy().priceTextColorDefault);
    g.Choose(4);
    EXPECT_EQ(g.buy().price, 200);
    EXPECT_EQ(g.buy().priceText->color, g.buy().priceTextColorUnavailable);
}

TEST(Shop, BuyingLampsForTheExactPriceLeavesNoCoinsAndClosesTheShop) {
    ShopGame g(150);
    // Lamps owned before the purchase must be added to, not replaced: 2 + 3 = 5.
    g.Store(prefkeys::Lamps, 2);
    g.Choose(3);
    g.Click(names::kBuyButton);
    EXPECT_EQ(g.Stored(prefkeys::Money), 0);
    EXPECT_EQ(g.Stored(prefkeys::Lamps), 5);
    g.Wait(0.3);
    EXPECT_FALSE(g.popUps().shopPopUp->activeSelf());
    // Time runs at normal speed again once the shop has closed.
    EXPECT_EQ(g.timeScale(), 1);
}

TEST(Shop, TheLampCounterShowsTheLampsBoughtInTheFrameAfterThePurchase) {
    ShopGame g(150);
    ASSERT_EQ(g.LampCounter(), "0");
    g.Choose(3);
    g.Click(names::kBuyButton);
    ASSERT_EQ(g.Stored(prefkeys::Lamps), 3);
    // The purchase writes the store; the counter on the play screen catches up one frame later.
    g.run.Step();
    EXPECT_EQ(g.LampCounter(), "3");
}

TEST(Shop, TooFewCoinsBuyNothingAndOpenTheMoreMoneyPopUp) {
    // One coin short of the 150 that three lamps cost.
    ShopGame g(149);
    g.Store(prefkeys::Lamps, 2);
    g.Choose(3);
    g.Click(names::kBuyButton);
    EXPECT_EQ(g.Stored(prefkeys::Money), 149);
    EXPECT_EQ(g.Stored(prefkeys::Lamps), 2);
    EXPECT_EQ(g.ActivePopUp(), names::kMoreMoneyPopUp);
    // The pop-up holds two texts, and a failed purchase must show this one and hide the other.
    EXPECT_TRUE(g.popUps().noMoneyText->activeSelf());
    EXPECT_FALSE(g.popUps().moreMoneyText->activeSelf());
    EXPECT_TRUE(g.popUps().shopPopUp->activeSelf());
    EXPECT_TRUE(g.buy().b->interactable) << "the buy button is never disabled";
}

TEST(Shop, AtAPriceOfNothingEveryPurchaseSucceeds) {
    ShopGame g(0);
    // Ten lamps at 0 cost 0, which an empty purse covers.
    g.buy().priceByOne = 0;
    g.Choose(10);
    g.Click(names::kBuyButton);
    EXPECT_EQ(g.Stored(prefkeys::Money), 0);
    EXPECT_EQ(g.Stored(prefkeys::Lamps), 10);
}

TEST(Shop, APricePastWhatAnIntHoldsIsOneNoPurchaseReaches) {
    ShopGame g(std::numeric_limits<int>::max());
    g.buy().priceByOne = std::numeric_limits<int>::max();
    g.Choose(2);
    // 2 * the greatest int does not fit an int, so the price stops at the greatest int. A wrapped
    // product would be -2, which any purse could pay.
    EXPECT_EQ(g.buy().price, std::numeric_limits<int>::max());
    // Puts the coins one below that price, so the purchase has to fail.
    g.Store(prefkeys::Money, std::numeric_limits<int>::max() - 1);
    g.Click(names::kBuyButton);
    EXPECT_EQ(g.Stored(prefkeys::Lamps), 0);
    EXPECT_EQ(g.ActivePopUp(), names::kMoreMoneyPopUp);
}

TEST(Shop, TheChoiceIsKeptBetweenVisits) {
    ShopGame g(0);
    g.Choose(6);
    // Closing only hides the pop-up here; the count of 6 must still be in place when it opens
    // again.
    g.Click(names::kShopClose);
    g.Wait(0.3);
    g.Click(names::kShopButton);
    EXPECT_EQ(g.Label(names::kLampCount), "6");
}

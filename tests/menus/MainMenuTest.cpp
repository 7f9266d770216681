// The menu layout's parts through the real menu scene: switched with the panel they belong to, and
// slid to their places and off the screen on game time, in whole units.
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using engine::GameObject;

namespace {

// The pointers don't own the parts; they stay good for as long as the scene `menu` belongs to is
// loaded.
std::vector<GameObject*> Parts(lampfall::MainMenu& menu) {
    return {menu.tetrisLogoText.get(), menu.menuButtons.get(), menu.infoIcon.get(), menu.ExitButton.get(),
            menu.Settings.get()};
}

TEST(MainMenu, ThePartsGoAndComeBackWithTheirPanel) {
    Menu m;
    m.Revealed();
    lampfall::MainMenu& menu = m.mainMenu();
    ASSERT_EQ(menu.gameObject().name, names::kMainMenu) << "it sits on the menu panel";
    menu.gameObject().SetActive(false);
    // activeSelf asks whether the part itself was switched off. activeInHierarchy would also be
    // false if just a parent were off, and so could not show that the menu switches its parts.
    for (GameObject* part : Parts(menu))
        EXPECT_FALSE(part->activeSelf()) << part->name;
    menu.gameObject().SetActive(true);
    for (GameObject* part : Parts(menu))
        EXPECT_TRUE(part->activeInHierarchy()) << part->name;
}

TEST(MainMenu, DisablingTheMenuButtonsHidesTheRowAlone) {
    Menu m;
    m.Revealed();
    lampfall::MainMenu& menu = m.mainMenu();
    menu.DisableMenuButtons();
    EXPECT_FALSE(menu.menuButtons->activeSelf());
    EXPECT_TRUE(menu.tetrisLogoText->activeSelf());
    EXPECT_TRUE(menu.ExitButton->activeSelf());
}

struct Target {
    float exitX, infoY, buttonsY, titleY, settingsX;
};

// Each part is read on the one axis it slides along: the exit and settings objects sideways, the
// icon, the row and the logo up and down.
Target Where(lampfall::MainMenu& menu) {
    return {menu.ExitButton->node().localPosition.x, menu.infoIcon->node().localPosition.y,
            menu.menuButtons->node().localPosition.y, menu.tetrisLogoText->node().localPosition.y,
            menu.Settings->node().localPosition.x};
}

// Exact comparison of floats works here because the expected positions are whole numbers, which a
// float holds without error.
void ExpectAt(const Target& at, const Target& expected, const char* when) {
    EXPECT_EQ(at.exitX, expected.exitX) << when;
    EXPECT_EQ(at.infoY, expected.infoY) << when;
    EXPECT_EQ(at.buttonsY, expected.buttonsY) << when;
    EXPECT_EQ(at.titleY, expected.titleY) << when;
    EXPECT_EQ(at.settingsX, expected.settingsX) << when;
}

TEST(MainMenu, TheEndAnimationSendsThePartsOffAndTheStartAnimationBringsThemBack) {
    struct Case {
        const char* name;
        void (lampfall::MainMenu::*animation)();
        double seconds;
        Target end; // the information icon's 163.5 lands on 164: every step is rounded
    };
    const Case cases[] = {
        {"end", &lampfall::MainMenu::MainMenuEndAnimation, 0.3, {300, -300, -1450, 1200, -300}},
        {"start", &lampfall::MainMenu::MainMenuStartAnimation, 1.0, {-400, 164, 0, -150, 400}},
    };
    Menu m;
    m.Revealed();
    lampfall::MainMenu& menu = m.mainMenu();
    // The order of the cases matters: both run on the same menu, so the start animation sets out
    // from where the end animation left the parts.
    for (const Case& c : cases) {
        (menu.*c.animation)();
        m.Wait(c.seconds / 2);
        const Target halfway = Where(menu);
        for (float v : {halfway.exitX, halfway.infoY, halfway.buttonsY, halfway.titleY, halfway.settingsX})
            EXPECT_EQ(v, std::round(v)) << c.name << ": the values move in whole units";
        // The two waits come to the full length plus 0.02 s, so for the end animation 0.15 s and
        // then 0.17 s; the margin lets the last step land before the places are compared.
        m.Wait(c.seconds / 2 + 0.02);
        ExpectAt(Where(menu), c.end, c.name);
    }
}

TEST(MainMenu, TheAnimationsRunOnGameTime) {
    Menu m;
    m.Revealed();
    lampfall::MainMenu& menu = m.mainMenu();
    const Target b = Where(menu);
    // Wait counts real time, so a whole second passes below, well over the end animation's 0.3 s,
    // while game time stands still.
    m.world.time().timeScale = 0;
    menu.MainMenuEndAnimation();
    m.Wait(1);
    // Where they stood, in whole units: the first step already rounds.
    ExpectAt(Where(menu),
             {std::round(b.exitX), std::round(b.infoY), std::round(b.buttonsY), std::round(b.titleY),
              std::round(b.settingsX)},
             "time stopped");
}

} // namespace

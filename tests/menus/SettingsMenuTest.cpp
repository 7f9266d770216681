// The settings panel's mute switch through the real menu scene: the stored "Sound" shown at start,
// and each press flipping the icons, the listener's volume and the store, with a click only when
// the sound comes back on.
#include "tests/menus/MenuFixture.h"

#include "game/economy/PrefKeys.h"

using namespace menutest;

namespace {

// Each case fills the preference store before the menu is built, opens the settings panel, then
// checks that the two icons, the listener volume and, after a press, the stored string agree. The
// store must come first because the switch reads it when it starts, and it starts with its panel.
// Presses go through the scene's named buttons, not through calls on the component.
std::string StoredSound(engine::World& world) {
    return world.prefs().Get(lampfall::prefkeys::Sound);
}

Menu WithSound(const char* stored) {
    return Menu([stored](engine::Preferences& prefs) {
        // Null leaves the key absent, while an empty string is written as a value, so the two are
        // separate cases.
        if (stored) prefs.Set(lampfall::prefkeys::Sound, stored);
    });
}

lampfall::SettingsMenu& Switch(Menu& m) {
    return *m.Object(names::kSoundButton).GetComponent<lampfall::SettingsMenu>();
}

void OpenSettings(Menu& m) {
    m.Revealed();
    m.Click(names::kSettingsButton);
    m.Wait(0.7);
}

TEST(SettingsMenu, ShowsTheStoredSettingWhenItStartsAndOnlyExactlyOffMutes) {
    struct Case {
        const char* stored; // none: no key
        bool on;
    };
    for (const Case c : {Case{nullptr, true}, Case{"", true}, Case{"On", true}, Case{"Off", false},
                         Case{"off", true}, Case{"muted", true}}) {
        const std::string what = c.stored ? std::string("\"") + c.stored + "\"" : "no key";
        Menu m = WithSound(c.stored);
        OpenSettings(m); // it starts with its panel
        const lampfall::SettingsMenu& sound = Switch(m);
        EXPECT_EQ(sound.soundOn->activeSelf(), c.on) << what;
        EXPECT_EQ(sound.soundCross->activeSelf(), !c.on) << what;
        EXPECT_EQ(m.world.listenerVolume(), c.on ? 1.0f : 0.0f) << what;
    }
}

TEST(SettingsMenu, EachPressFlipsTheSettingAndOnlySwitchingOnClicks) {
    struct Case {
        const char* stored;
        const char* afterOnePress;
        int clicksAfterOne;
        const char* afterTwo;
        int clicksAfterTwo;
    };
    // Click counts are running totals. From "Off" the first press clicks once and the second,
    // switching off, adds nothing, so both columns hold 1. The unknown "on?" counts as on, so its
    // first press stores "Off".
    for (const Case c :
         {Case{nullptr, "Off", 0, "On", 1}, Case{"Off", "On", 1, "Off", 1}, Case{"on?", "Off", 0, "On", 1}}) {
        Menu m = WithSound(c.stored);
        OpenSettings(m);
        // Drops whatever was played while the panel opened, so the counts below cover only the
        // presses.
        m.world.recorder().ClearRecord();
        const lampfall::SettingsMenu& sound = Switch(m);

        m.Click(names::kSoundButton);
        const bool on = std::string(c.afterOnePress) == "On";
        EXPECT_EQ(StoredSound(m.world), c.afterOnePress);
        EXPECT_EQ(sound.soundOn->activeSelf(), on);
        EXPECT_EQ(sound.soundCross->activeSelf(), !on);
        EXPECT_EQ(m.world.listenerVolume(), on ? 1.0f : 0.0f);
        EXPECT_EQ(m.Played(assets::Sound::Click), c.clicksAfterOne) << c.afterOnePress;

        m.Click(names::kSoundButton);
        EXPECT_EQ(StoredSound(m.world), c.afterTwo);
        EXPECT_EQ(m.Played(assets::Sound::Click), c.clicksAfterTwo) << c.afterTwo;
    }
}

} // namespace

// The audio manager: its play operations on their three sources, the mute switch and the stored
// "Sound" setting, and the effects volume step.
#include "tests/ui/InterfaceFixture.h"

#include "game/assets/SoundLibrary.h"
#include "game/ui/SoundIcons.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// The library's enum value doubles as the engine's clip id, so this cast is the whole mapping
// between the two and lets recorded plays be compared by sound.
engine::ClipId Clip(assets::Sound sound) {
    return static_cast<engine::ClipId>(sound);
}

// A null pointer writes no key at all, so a start without the setting can be told from a start
// with any stored text. The lambda captures the pointer and not the characters: pass text that
// outlives it, as the literals in the tables below do.
UiGame WithSound(const char* stored) {
    return UiGame([stored](engine::Preferences& prefs) {
        if (stored) prefs.Set(prefkeys::Sound, stored);
    });
}

std::string StoredSound(engine::World& world) {
    return world.prefs().Get(prefkeys::Sound);
}

} // namespace

TEST(MuteSwitch, TheStoredValueDecidesAtStartAndOnlyExactlyOffMutes) {
    struct Case {
        const char* stored; // none: no key
        bool on;
    };
    // Three near misses of "Off" (lower case, upper case, a trailing space) pin that the
    // comparison neither folds case nor trims.
    const Case cases[] = {{nullptr, true}, {"", true},    {"On", true},   {"Off", false},
                          {"off", true},   {"OFF", true}, {"Off ", true}, {"muted", true}};
    for (const Case& c : cases) {
        const std::string what = c.stored ? std::string("\"") + c.stored + "\"" : "no key";
        UiGame g = WithSound(c.stored);
        g.run.Step();
        EXPECT_EQ(g.world.listenerVolume(), c.on ? 1.0f : 0.0f) << what;
        EXPECT_EQ(g.audio().SoundOn->activeSelf(), c.on) << what;
        EXPECT_EQ(g.audio().SoundOff->activeSelf(), !c.on) << what;
    }
}

TEST(MuteSwitch, EachPressFlipsVolumeIconsAndStoredValueWithoutAClick) {
    struct Case {
        const char* stored;
        const char* afterOnePress;
        const char* afterTwo;
    };
    // In the last row "off" is not the muting text, so the sound starts on; the first press
    // therefore mutes, and it replaces the odd spelling with the exact "Off".
    const Case cases[] = {
        {nullptr, "Off", "On"}, {"On", "Off", "On"}, {"Off", "On", "Off"}, {"off", "Off", "On"}};
    for (const Case& c : cases) {
        UiGame g = WithSound(c.stored);
        g.StartPlay();
        // Cleared after play has started, so that the click count at the end covers just the two
        // presses of the mute button.
        g.world.recorder().ClearRecord();
        g.Click(names::kSoundButton);
        // The expected volume and icons are derived from the text stored by the first press: "Off"
        // means volume 0, SoundOn hidden and SoundOff shown.
        const bool on = std::string(c.afterOnePress) == "On";
        EXPECT_EQ(StoredSound(g.world), c.afterOnePress) << c.afterOnePress;
        EXPECT_EQ(g.world.listenerVolume(), on ? 1.0f : 0.0f);
        EXPECT_EQ(g.audio().SoundOn->activeSelf(), on);
        EXPECT_EQ(g.audio().SoundOff->activeSelf(), !on);
        g.Click(names::kSoundButton);
        EXPECT_EQ(StoredSound(g.world), c.afterTwo);
        EXPECT_EQ(g.Played(assets::Sound::Click), 0) << "the mute button plays no click either way";
    }
}

TEST(MuteSwitch, ThePausePopUpsSoundButtonSwitchesTooAndBothShowTheSameState) {
    // The sound is on at this point, so a single press in the pop-up must end in "Off", whichever
    // of the two buttons a player uses.
    UiGame g;
    g.StartPlay();
    g.Click(names::kPauseButton);
    g.Click(names::kPauseSoundButton);
    EXPECT_EQ(StoredSound(g.world), "Off");
    EXPECT_EQ(g.world.listenerVolume(), 0);
    const SoundIcons& icons = *g.Object(names::kPauseSoundButton).GetComponent<SoundIcons>();
    EXPECT_FALSE(icons.soundOn->activeSelf());
    EXPECT_TRUE(icons.soundOff->activeSelf());
    EXPECT_FALSE(g.audio().SoundOn->activeSelf()) << "the HUD's icons follow";
    EXPECT_TRUE(g.audio().SoundOff->activeSelf());
}

TEST(MuteSwitch, WithAnIconMissingTheVolumeIsStillSetAndNoIconIsTouched) {
    UiGame g = WithSound("Off");
    // Taken before the field is cleared, since afterwards the manager no longer leads to the icon.
    // The field is cleared before the first frame, so the start itself meets the missing icon.
    engine::GameObject& on = *g.audio().SoundOn;
    g.audio().SoundOn = nullptr;
    g.run.Step();
    EXPECT_EQ(g.world.listenerVolume(), 0);
    // This is the telling check: a muted start normally hides SoundOn. SoundOff would be showing
    // after a normal muted start too, so it proves less by itself.
    EXPECT_TRUE(on.activeSelf());
    EXPECT_TRUE(g.audio().SoundOff->activeSelf());
}

TEST(PlayOperations, EachCutsOffItsOwnSourceOnly) {
    using Play = void (AudioManager::*)();
    // The values index the sources array below: Effects is 0 for soundSource, Interface 1 for
    // uiClickSource, LevelUp 2 for lvlUpSource. Reorder one and the other must follow.
    enum Source { Effects, Interface, LevelUp };
    struct Case {
        const char* operation;
        Play play;
        Source source;
        assets::Sound clip;
    };
    const Case cases[] = {
        {"PlayDropSound", &AudioManager::PlayDropSound, Effects, assets::Sound::DropStep},
        {"PlayLineClearSound", &AudioManager::PlayLineClearSound, Effects, assets::Sound::LineClear},
        {"PlayLoseSound", &AudioManager::PlayLoseSound, Effects, assets::Sound::Lose},
        {"PlayWinSound", &AudioManager::PlayWinSound, Effects, assets::Sound::Win},
        {"PlayPlaceShapeSound", &AudioManager::PlayPlaceShapeSound, Effects, assets::Sound::Place},
        {"PlayUIClick", &AudioManager::PlayUIClick, Interface, assets::Sound::Click},
        {"PlayReturnLater", &AudioManager::PlayReturnLater, Interface, assets::Sound::ReturnLater},
        {"PlayLvlUpSound", &AudioManager::PlayLvlUpSound, LevelUp, assets::Sound::LevelUp},
    };
    for (const Case& c : cases) {
        UiGame g;
        g.run.Step();
        AudioManager& audio = g.audio();
        const engine::Ref<engine::AudioSource> sources[] = {audio.soundSource, audio.uiClickSource,
                                                            audio.lvlUpSource};
        // Each source busy with a long, looping sound of its own.
        for (const auto& source : sources) {
            source->clip = Clip(assets::Sound::Hum);
            // A looping hum does not run out by itself, so a changed clip or a silent source can
            // only come from the operation under test.
            source->loop = true;
            source->Play();
        }
        // The three hums were recorded as plays too; without this the list would hold four entries
        // instead of the one that is expected.
        g.world.recorder().ClearRecord();
        (audio.*c.play)();
        ASSERT_EQ(g.world.recorder().recentPlays().size(), 1u) << c.operation;
        EXPECT_EQ(g.world.recorder().recentPlays().front().clip, Clip(c.clip)) << c.operation;
        for (int s = 0; s < 3; ++s) {
            const engine::AudioSource& source = *sources[s];
            EXPECT_TRUE(source.isPlaying()) << c.operation << " source " << s;
            // For PlayUIClick, for example, source 1 must now hold Click while sources 0 and 2
            // still hold Hum.
            EXPECT_EQ(source.clip, s == c.source ? Clip(c.clip) : Clip(assets::Sound::Hum))
                << c.operation << " source " << s;
        }
        // Two hums and the new clip make three. Four would mean that the new sound was laid over
        // the hum on its own source instead of replacing it.
        EXPECT_EQ(g.world.recorder().playingCount(), 3u) << c.operation << ": the cut-off hum is stopped";
    }
}

TEST(PlayOperations, TheSilentOnesPlayNothing) {
    UiGame g;
    g.run.Step();
    g.world.recorder().ClearRecord();
    g.audio().PlaySplashScreenSound();
    g.audio().PlayPopUpOpenSound();
    g.audio().PlayPopUpCloseSound();
    EXPECT_TRUE(g.world.recorder().recentPlays().empty());
}

TEST(PlayOperations, WithSoundOffTheyStillPlayButNothingIsHeard) {
    UiGame g = WithSound("Off");
    g.run.Step();
    g.world.recorder().ClearRecord();
    g.audio().PlayLineClearSound();
    g.audio().PlayUIClick();
    ASSERT_EQ(g.world.recorder().recentPlays().size(), 2u);
    // Muting works through the master volume and does not skip the play: both sounds are recorded,
    // each with a master volume of 0.
    for (const auto& played : g.world.recorder().recentPlays())
        EXPECT_EQ(played.masterVolume, 0);
}

TEST(EffectsVolume, AStepOutsideZeroToOneIsRefusedNotClamped) {
    struct Case {
        float volume;
        float step;
        float after;
    };
    // The step is added to the volume and the sum decides. 0.875 + 0.25 = 1.125 is refused, so
    // 0.875 stays, where clamping would give 1; 0.25 - 0.5 = -0.25 is refused likewise. The bounds
    // themselves are allowed: 0.75 + 0.25 = 1 and 1 - 1 = 0. These fractions are exact in binary,
    // so rounding cannot push a sum past a bound.
    const Case cases[] = {
        {0.875f, 0.25f, 0.875f}, {0.75f, 0.25f, 1}, {1, -1, 0}, {0.25f, -0.5f, 0.25f}, {0.5f, 0, 0.5f}};
    for (const Case& c : cases) {
        UiGame g;
        g.run.Step();
        engine::AudioSource& effects = *g.audio().soundSource;
        effects.SetVolume(c.volume);
        g.audio().SetSoundFxVolume(c.step);
        EXPECT_FLOAT_EQ(effects.volume, c.after) << c.volume << " " << c.step;
        EXPECT_EQ(g.audio().uiClickSource->volume, 1) << "the other sources keep theirs";
        EXPECT_FALSE(g.world.prefs().HasKey(prefkeys::Sound.name)) << "nothing is stored";
    }
}

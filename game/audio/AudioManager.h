#pragma once
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Media.h"
#include "engine/Preferences.h"
#include "engine/Ref.h"

namespace lampfall {

// Plays the game's sound effects on its own sources: the effects source, the interface source and
// the level-up source, so a click or a level-up never cuts off an effect, nor the other way round.
// It also owns the mute setting: the stored "Sound" sets the listener's volume, which every source
// of the game follows.
class AudioManager : public engine::ComponentOf<AudioManager> {
  public:
    engine::ClipId dropSound = engine::kNoClip;
    engine::ClipId lineClearSound = engine::kNoClip;
    engine::Ref<engine::AudioSource> soundSource;   // drop, line clear, lose, win, place
    engine::Ref<engine::AudioSource> uiClickSource; // clicks and the return-later notice
    engine::Ref<engine::AudioSource> lvlUpSource;
    engine::ClipId miniGameMusic = engine::kNoClip; // kept with the scene; nothing plays it
    engine::ClipId uiClick = engine::kNoClip;
    engine::ClipId winSound = engine::kNoClip;
    engine::ClipId loseSound = engine::kNoClip;
    engine::ClipId popUpOpen = engine::kNoClip;  // kept with the scene; nothing plays it
    engine::ClipId popUpClose = engine::kNoClip; // kept with the scene; nothing plays it
    engine::ClipId placeShape = engine::kNoClip;
    engine::ClipId blinkSound = engine::kNoClip; // the hum of a failing block, looped by the block
    engine::ClipId lvlUpSound = engine::kNoClip;
    engine::ClipId ReturnLaterSound = engine::kNoClip;
    engine::Ref<engine::GameObject> SoundOn;  // the mute button's icon while sound is on
    engine::Ref<engine::GameObject> SoundOff; // and while it is off

    // Applies the stored setting; without both icons the volume is still set.
    void Start() override;

    void PlayDropSound();
    void PlayLineClearSound();
    void PlayLoseSound();
    void PlayWinSound();
    void PlayPlaceShapeSound();
    void PlayUIClick();
    void PlayReturnLater();
    void PlayLvlUpSound();
    // Offered to interface events; they play nothing.
    void PlaySplashScreenSound() {}
    void PlayPopUpOpenSound() {}
    void PlayPopUpCloseSound() {}

    // The mute button: flips the setting, its icons and the volume. It plays no click.
    void ChangeSound();
    // A step of the effects source's volume; a step that would leave 0 to 1 is refused.
    void SetSoundFxVolume(float value);

    // Sound is on unless "Sound" is exactly "Off": an absent key and any other value mean on.
    static bool IsSoundOn(const engine::Preferences& prefs);
    static constexpr const char* kOn = "On";
    static constexpr const char* kOff = "Off";

  private:
    // Sets the source's clip and starts it from the beginning, cutting off what it played.
    static void Play(const engine::Ref<engine::AudioSource>& source, engine::ClipId clip);
    void ShowIcons(bool on);
};

} // namespace lampfall

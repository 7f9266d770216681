/*
 * Effects all go through Play, which puts a clip on one of three sources and starts it. Muting
 * works apart from that: the stored setting becomes a listener volume of 1 or 0, and effects are
 * still started while it is 0.
 */
#include "game/audio/AudioManager.h"

#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace lampfall {

bool AudioManager::IsSoundOn(const engine::Preferences& prefs) {
    return prefs.Get(prefkeys::Sound) != kOff;
}

void AudioManager::Start() {
    const bool on = IsSoundOn(world().prefs());
    world().SetListenerVolume(on ? 1.0f : 0.0f);
    if (SoundOn && SoundOff) ShowIcons(on);
}

void AudioManager::ChangeSound() {
    // The new state is the opposite of the stored one, so a first press with no stored key, which
    // counts as on, turns the sound off.
    const bool on = !IsSoundOn(world().prefs());
    world().SetListenerVolume(on ? 1.0f : 0.0f);
    ShowIcons(on);
    world().prefs().Set(prefkeys::Sound, on ? kOn : kOff);
}

void AudioManager::ShowIcons(bool on) {
    SoundOn->SetActive(on);
    SoundOff->SetActive(!on);
}

void AudioManager::SetSoundFxVolume(float value) {
    const float volume = soundSource->volume + value;
    // The step is refused, not clamped: from 0.5, a step of 0.25 gives 0.75, but a step of 0.75
    // leaves the volume at 0.5.
    if (volume < 0 || volume > 1) return;
    soundSource->SetVolume(volume);
}

void AudioManager::PlayDropSound() {
    Play(soundSource, dropSound);
}

void AudioManager::PlayLineClearSound() {
    Play(soundSource, lineClearSound);
}

void AudioManager::PlayLoseSound() {
    Play(soundSource, loseSound);
}

void AudioManager::PlayWinSound() {
    Play(soundSource, winSound);
}

void AudioManager::PlayPlaceShapeSound() {
    Play(soundSource, placeShape);
}

void AudioManager::PlayUIClick() {
    Play(uiClickSource, uiClick);
}

void AudioManager::PlayReturnLater() {
    Play(uiClickSource, ReturnLaterSound);
}

void AudioManager::PlayLvlUpSound() {
    Play(lvlUpSource, lvlUpSound);
}

void AudioManager::Play(const engine::Ref<engine::AudioSource>& source, engine::ClipId clip) {
    source->clip = clip;
    source->Play();
}

} // namespace lampfall

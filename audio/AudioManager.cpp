/*
 * Starts sounds through one helper; drop, line clear and lose share a source, so a later one cuts
 * off an earlier.
 */
#include "audio/AudioManager.h"

namespace lampfall {

void AudioManager::PlayDropSound() {
    Play(soundSource, dropSound);
}

void AudioManager::PlayLineClearSound() {
    Play(soundSource, lineClearSound);
}

void AudioManager::PlayLoseSound() {
    Play(soundSource, loseSound);
}

void AudioManager::PlayLvlUpSound() {
    Play(lvlUpSource, lvlUpSound);
}

void AudioManager::Play(const engine::Ref<engine::AudioSource>& source, engine::ClipId clip) {
    // Set before the start, since the source's Play() takes no clip.
    source->clip = clip;
    source->Play();
}

} // namespace lampfall

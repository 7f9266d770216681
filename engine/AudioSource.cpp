/*
 * Turns a source's fields into calls on the world's audio device and keeps in voice_ the one voice
 * it can later stop, query or change. Play drops the old voice before it checks the clip, so
 * playing with no clip just silences the source.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

void AudioSource::Play() {
    Stop();
    if (clip == kNoClip) return;
    voice_ = world().audio().Play(clip, mute ? 0.0f : volume, loop);
}

// A one-shot plays beside whatever the source is playing, as the game's effect sources expect.
void AudioSource::PlayOneShot(ClipId oneShot, float volumeScale) {
    if (oneShot == kNoClip) return;
    // The returned id is not kept, so Stop and SetVolume do not reach a one-shot.
    world().audio().Play(oneShot, mute ? 0.0f : volume * volumeScale, false);
}

void AudioSource::Stop() {
    if (voice_ == kNoVoice) return;
    world().audio().Stop(voice_);
    voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const { return voice_ != kNoVoice && world().audio().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = v;
    // The mute field is read here and when a sound starts; setting it alone leaves a sounding
    // voice as it is.
    if (voice_ != kNoVoice) world().audio().SetVolume(voice_, mute ? 0.0f : volume);
}

float AudioListener::volume(const World& world) { return world.listenerVolume(); }

void AudioListener::SetVolume(World& world, float v) { world.SetListenerVolume(std::clamp(v, 0.0f, 1.0f)); }

} // namespace engine

#pragma once
#include "engine/AudioDevice.h"
#include "engine/Component.h"

namespace engine {

// A sound source: one clip at a time; playing again cuts off what it was playing.
class AudioSource : public ComponentOf<AudioSource> {
public:
    ClipId clip = kNoClip;
    bool loop = false;
    float volume = 1;
    bool mute = false;

    void Play();
    void PlayOneShot(ClipId oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    VoiceId voice_ = kNoVoice;
};

// The world's one listener: its volume scales every source of the world (the game's master volume).
class AudioListener {
public:
    static float volume(const World& world);
    static void SetVolume(World& world, float v);
};

} // namespace engine

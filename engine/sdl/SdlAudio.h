#pragma once
// Sound through SDL2_mixer: one mixer channel per playing voice. Without a sound card it logs one
// line and carries on as a silent device that still times its clips, so the game cannot tell.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

struct SdlAudioSettings {
    int sampleRate = 44100;
    int channels = 32; // voices at once; grown when a play finds none free
    int bufferSamples = 1024;
    std::string driver = {}; // empty: SDL's choice
    // False: silent until Open(), for a browser, which lets a page sound only once the player has
    // touched it or pressed a key.
    bool openAtStart = true;
};

class SdlAudio final : public AudioDevice {
public:
    explicit SdlAudio(const SdlAudioSettings& settings = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void LoadClips(const std::vector<Clip>& clips) override;
    VoiceId Play(ClipId clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Advance(double realSeconds) override;

    // Opens the sound device if it is not open yet, also one that failed before. The clips, the
    // master volume and the pause carry over; what was playing silently stays unheard. True once
    // sound is heard.
    bool Open();

    // False when no device could be opened and sounds are only timed, not heard.
    bool audible() const { return open_; }

    // At the end of the process: the sound stops and the device closes now, while SDL's sound
    // system is left to the process's end. Taking it down joins SDL's threads, among them ALSA's
    // device watcher, which sleeps a tenth of a second at a time and every few seconds lists every
    // sound device: a quit that lands in a listing waits for all of it.
    void CloseForProcessEnd();
    // SDL's sound system is up.
    static bool SoundSystemRunning();

private:
    static constexpr int kMaxChannels = 256;
    void CloseDevice();
    void FreeChunks();
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;
    void LoadChunks(const std::vector<Clip>& clips);

    bool open_ = false;
    bool subsystem_ = false;
    bool paused_ = false;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int outChannels_ = 0;
    std::size_t clipCount_ = 0;
    std::vector<Mix_Chunk*> chunks_;
    std::vector<std::vector<std::uint8_t>> buffers_; // the converted samples the chunks point into
    std::vector<std::uint32_t> generation_;          // per channel: bumped by every play on it
    RecordingAudioDevice silent_;
    SdlAudioSettings settings_;
    std::vector<Clip> clipsForLater_; // kept while silent, for the device once it opens
    VoiceId lastSilentVoice_ = 0;     // the mixer's voice ids start above it, so no id means two sounds
    std::uint32_t firstGeneration_ = 0;
};

} // namespace engine

/*
 * Plays clips through SDL_mixer when a device is open and otherwise passes the calls to silent_,
 * which only times them. Clips, master volume and pause are recorded in both states, so Open can
 * bring a device up later with the same settings. Each clip is converted once to the device's own
 * format, and Play hands out ids that combine a channel with a generation, which ChannelOf checks
 * before a later call touches the channel.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

// A voice is its channel and the play's generation on that channel, so the id of a sound that has
// ended never reaches the next sound on the same channel. Generations start at one: no id is 0.
constexpr unsigned kChannelBits = 8;

// Channel 3 in generation 2 gives 2 * 256 + 3 = 515. Channels must stay below 256 to fit the low
// eight bits, which kMaxChannels ensures.
VoiceId MakeVoice(int channel, std::uint32_t generation) {
    return generation << kChannelBits | static_cast<std::uint32_t>(channel);
}

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudio::SdlAudio(const SdlAudioSettings& settings) : settings_(settings) {
    if (settings.openAtStart)
        Open();
    else
        Log::Write("audio: silent until the player's first touch or key");
}

bool SdlAudio::Open() {
    if (open_) return true;
    const SdlAudioSettings& settings = settings_;
    if (!subsystem_) {
        // The override makes the chosen driver win over the environment. The hint is global to
        // SDL, so it is reset once the subsystem has started.
        if (!settings.driver.empty())
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.driver.c_str(), SDL_HINT_OVERRIDE);
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!settings.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (subsystem_ && Mix_OpenAudio(settings.sampleRate, AUDIO_S16SYS, 2, settings.bufferSamples) == 0) {
        // The device may differ from what was asked for, so its real rate, format and channel
        // count are read back; LoadChunks converts to them.
        open_ = Mix_QuerySpec(&frequency_, &format_, &outChannels_) != 0;
        if (!open_) Mix_CloseAudio();
    }
    if (!open_) {
        Log::Write(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return false;
    }
    const int channels = std::clamp(settings.channels, 1, kMaxChannels);
    Mix_AllocateChannels(channels);
    // Generations start past every id the silent device gave out.
    firstGeneration_ = (lastSilentVoice_ >> kChannelBits) + 1;
    // If the last silent id was 515, its generation is 2, so channels start at 3 and the first
    // play gets 4.
    generation_.assign(std::size_t(channels), firstGeneration_);
    if (!settings.openAtStart) Log::Write("audio: sound on");
    LoadChunks(clipsForLater_);
    clipsForLater_.clear();
    // silent_ has recorded the volume all along, also while no device was open.
    Mix_MasterVolume(MixVolume(silent_.masterVolume()));
    if (paused_) Mix_Pause(-1);
    return true;
}

SdlAudio::~SdlAudio() {
    CloseDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::CloseForProcessEnd() {
    CloseDevice();
    // Makes the destructor skip SDL_QuitSubSystem.
    subsystem_ = false;
}

bool SdlAudio::SoundSystemRunning() {
    return SDL_WasInit(SDL_INIT_AUDIO) != 0;
}

// Sounds still playing stop first, so the mixer never reads a clip being freed.
void SdlAudio::CloseDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    FreeChunks();
    Mix_CloseAudio();
    open_ = false;
}

void SdlAudio::FreeChunks() {
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    // The chunks only point into buffers_, so they are freed before the samples they refer to.
    chunks_.clear();
    buffers_.clear();
}

void SdlAudio::LoadClips(const std::vector<Clip>& clips) {
    silent_.LoadClips(clips);
    clipCount_ = clips.size();
    if (!open_) {
        // A copy, because the device that will need the clips may be opened long after this call.
        clipsForLater_ = clips;
        return;
    }
    LoadChunks(clips);
}

void SdlAudio::LoadChunks(const std::vector<Clip>& clips) {
    Mix_HaltChannel(-1);
    FreeChunks();
    for (const Clip& clip : clips) {
        SDL_AudioCVT cvt;
        const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
        // The order matters: SDL_BuildAudioCVT fills in len_mult, which the size check after it
        // reads. That check keeps the converted size within an int.
        if (clip.samples.empty() || clip.sampleRate <= 0 ||
            SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, Uint8(outChannels_),
                              frequency_) < 0 ||
            bytes > std::size_t(INT32_MAX / std::max(cvt.len_mult, 1))) {
            // A clip that cannot be used still takes its place, since a ClipId is an index into
            // chunks_. Play returns kNoVoice for it.
            chunks_.push_back(nullptr);
            buffers_.emplace_back();
            continue;
        }
        // SDL converts in place, so the buffer needs room for the largest intermediate size:
        // len_mult times the input.
        std::vector<std::uint8_t> data(bytes * std::size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(data.data(), clip.samples.data(), bytes);
        cvt.len = static_cast<int>(bytes);
        cvt.buf = data.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) cvt.len_cvt = 0;
        const Uint32 length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        chunks_.push_back(length > 0 ? Mix_QuickLoad_RAW(data.data(), length) : nullptr);
        // Moving a vector keeps its storage where it is, so the chunk's pointer into the samples
        // stays good.
        buffers_.push_back(std::move(data));
    }
}

// Returns a channel with nothing on it, or -1 at the limit. When all are busy the count doubles,
// 32 to 64 and so on up to 256, and the first new channel is returned. A paused sound still
// occupies its channel.
int SdlAudio::FreeChannel() {
    const int count = static_cast<int>(generation_.size());
    for (int ch = 0; ch < count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (count >= kMaxChannels) return -1;
    const int grown = std::min(count * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    generation_.resize(std::size_t(grown), firstGeneration_);
    return count;
}

VoiceId SdlAudio::Play(ClipId clip, float volume, bool loop) {
    if (clip >= clipCount_) return kNoVoice;
    if (!open_) {
        const VoiceId voice = silent_.Play(clip, volume, loop);
        lastSilentVoice_ = std::max(lastSilentVoice_, voice);
        return voice;
    }
    if (!chunks_[clip]) return kNoVoice;
    const int ch = FreeChannel();
    if (ch < 0) return kNoVoice;
    // The volume is set before the sound starts, so no buffer goes out at the old one.
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunks_[clip], loop ? -1 : 0) < 0) return kNoVoice;
    // Pausing all channels affects only sounds already started, so one begun during a pause has to
    // be held on its own.
    if (paused_) Mix_Pause(ch);
    std::uint32_t& gen = generation_[std::size_t(ch)];
    // Generations have 24 bits and wrap from 0xFFFFFF to 0, which is skipped so that no id becomes
    // 0.
    gen = (gen + 1) & (0xFFFFFFFFu >> kChannelBits);
    if (gen == 0) gen = 1;
    return MakeVoice(ch, gen);
}

int SdlAudio::ChannelOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    const int ch = static_cast<int>(voice & ((1u << kChannelBits) - 1));
    if (ch >= static_cast<int>(generation_.size())) return -1;
    // A later play on the channel has raised its generation, so an old id gives -1 and the callers
    // leave the new sound alone. Ids from the silent time fail here too, their generations being
    // lower.
    return generation_[std::size_t(ch)] == voice >> kChannelBits ? ch : -1;
}

void SdlAudio::Stop(VoiceId voice) {
    if (!open_) return silent_.Stop(voice);
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    if (!open_) return silent_.IsPlaying(voice);
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    if (!open_) return silent_.SetVolume(voice, volume);
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudio::SetMasterVolume(float volume) {
    // Recorded even while a device is open, as silent_ is where Open reads it from.
    silent_.SetMasterVolume(volume);
    if (open_) Mix_MasterVolume(MixVolume(volume));
}

void SdlAudio::SetPaused(bool paused) {
    silent_.SetPaused(paused);
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudio::Advance(double realSeconds) {
    // With a device open the mixer keeps its own time.
    if (!open_) silent_.Advance(realSeconds);
}

} // namespace engine

/*
 * Simulates playback without sound. LoadClips turns each clip into a length in seconds, Play
 * records the request and starts a voice with that length, and Advance counts the voices down and
 * drops those that ran out. A voice is playing for as long as it stays in voices_, which Stop,
 * SetVolume and IsPlaying search by id. Clips have to be loaded before they are played, because an
 * id outside the table counts as zero seconds long.
 */
#include "engine/AudioDevice.h"

#include <algorithm>

namespace engine {

void RecordingAudioDevice::LoadClips(const std::vector<Clip>& clips) {
    clipSeconds_.clear();
    // 22050 samples at a rate of 44100 give 0.5 seconds; a rate of zero gives length 0 instead of
    // a division by zero.
    for (const Clip& c : clips)
        clipSeconds_.push_back(c.sampleRate > 0 ? double(c.samples.size()) / c.sampleRate : 0.0);
}

VoiceId RecordingAudioDevice::Play(ClipId clip, float volume, bool loop) {
    recent_.push_back({clip, volume, loop, master_});
    if (recent_.size() > kRecentPlays) recent_.pop_front();
    ++plays_;
    ++playsByClip_[clip];
    const double length = clip < clipSeconds_.size() ? clipSeconds_[clip] : 0.0;
    const VoiceId id = next_++;
    // A clip without length still gets an id, but no voice unless it loops, so IsPlaying is false
    // for it at once.
    if (length > 0 || loop) voices_.push_back({id, clip, volume, loop, length});
    return id;
}

std::uint64_t RecordingAudioDevice::playCount(ClipId clip) const {
    const auto found = playsByClip_.find(clip);
    return found == playsByClip_.end() ? 0 : found->second;
}

void RecordingAudioDevice::ClearRecord() {
    recent_.clear();
    playsByClip_.clear();
    plays_ = 0;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void RecordingAudioDevice::Advance(double realSeconds) {
    if (paused_) return;
    for (Voice& v : voices_)
        if (!v.loop) v.remaining -= realSeconds;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

} // namespace engine

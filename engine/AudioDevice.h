#pragma once
// Where sound sources play: the SDL mixer in the window, a recorder in headless runs and tests.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/Media.h"

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The clip table, indexed by ClipId; given once at start-up.
    virtual void LoadClips(const std::vector<Clip>& clips) = 0;
    virtual VoiceId Play(ClipId clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The listener's volume scales every voice.
    virtual void SetMasterVolume(float volume) = 0;
    // Pauses every voice while the game is suspended (an advert covers it, the app is in the background).
    virtual void SetPaused(bool paused) = 0;
    // Real time passed; a device without a clock of its own ends clips by it.
    virtual void Advance(double realSeconds) { (void)realSeconds; }
};

// Plays nothing, keeps a record of what was played, and times clips by the frames' real time.
// The record is what tests read and stays the same size however long a run goes: how often each
// clip was played, and the last few plays.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Played {
        ClipId clip;
        float volume;
        bool loop;
        float masterVolume;
    };
    static constexpr std::size_t kRecentPlays = 64;

    void LoadClips(const std::vector<Clip>& clips) override;
    VoiceId Play(ClipId clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(double realSeconds) override;

    // Since the last ClearRecord: the last kRecentPlays plays, oldest first, and the counts of all.
    const std::deque<Played>& recentPlays() const { return recent_; }
    std::uint64_t playCount() const { return plays_; }
    std::uint64_t playCount(ClipId clip) const;
    void ClearRecord();
    float masterVolume() const { return master_; }
    bool paused() const { return paused_; }
    std::size_t playingCount() const { return voices_.size(); }

private:
    struct Voice {
        VoiceId id;
        ClipId clip;
        float volume;
        bool loop;
        double remaining;
    };
    std::vector<double> clipSeconds_;
    std::vector<Voice> voices_;
    std::deque<Played> recent_;
    std::map<ClipId, std::uint64_t> playsByClip_;
    std::uint64_t plays_ = 0;
    VoiceId next_ = 1;
    float master_ = 1;
    bool paused_ = false;
};

} // namespace engine

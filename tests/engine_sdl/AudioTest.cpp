// The SDL mixer device as sources use it, on SDL's dummy audio driver (it mixes in real time
// without a sound card), opened at once or later (as a browser lets a page sound only after the
// player's first touch), and on the silent fallback taken when no device opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/sdl/SdlAudio.h"

using namespace engine;

namespace {

// Ten seconds each, far longer than any test runs, so no clip ends by itself mid-test.
std::vector<Clip> LongClips() {
    std::vector<Clip> clips(2);
    for (Clip& c : clips) {
        c.sampleRate = 22050;
        c.samples.assign(22050 * 10, 0);
    }
    clips[1].samples[100] = 1000; // not the same sound
    return clips;
}

// Hands every call to the device under test and notes the voices it was given.
class Spy final : public AudioDevice {
public:
    explicit Spy(AudioDevice* inner) : inner_(inner) {}
    void LoadClips(const std::vector<Clip>& clips) override { inner_->LoadClips(clips); }
    VoiceId Play(ClipId clip, float volume, bool loop) override {
        plays.push_back(inner_->Play(clip, volume, loop));
        return plays.back();
    }
    void Stop(VoiceId voice) override { inner_->Stop(voice); }
    bool IsPlaying(VoiceId voice) const override { return inner_->IsPlaying(voice); }
    void SetVolume(VoiceId voice, float volume) override { inner_->SetVolume(voice, volume); }
    void SetMasterVolume(float volume) override { inner_->SetMasterVolume(volume); }
    void SetPaused(bool paused) override { inner_->SetPaused(paused); }
    void Advance(double s) override { inner_->Advance(s); }
    std::vector<VoiceId> plays;

private:
    AudioDevice* inner_;
};

struct DeviceCase {
    const char* name;
    SdlAudioSettings settings;
    bool audible;
    bool openLater = false; // Open() once the clips are loaded
    friend void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }
};

class SdlAudioDevice : public ::testing::TestWithParam<DeviceCase> {
protected:
    SdlAudioDevice() {
        Log::SetQuiet(true);
        Log::StartCapture();
        audio = std::make_unique<SdlAudio>(GetParam().settings);
        spy = Spy(audio.get());
        log = Log::TakeCaptured();
        Log::SetQuiet(false);
        audio->LoadClips(LongClips());
        if (GetParam().openLater) audio->Open();
        world.SetAudioDevice(&spy);
        source = &world.CreateObject("speaker").AddComponent<AudioSource>();
        source->clip = 0;
    }
    ~SdlAudioDevice() override { world.SetAudioDevice(nullptr); }

    World world;
    std::unique_ptr<SdlAudio> audio;
    Spy spy{nullptr};
    std::vector<std::string> log;
    AudioSource* source = nullptr;
};

TEST_P(SdlAudioDevice, OpensOrSaysInOneLineThatItPlaysSilently) {
    EXPECT_EQ(audio->audible(), GetParam().audible);
    EXPECT_EQ(log.size(), GetParam().audible && !GetParam().openLater ? 0u : 1u);
}

TEST_P(SdlAudioDevice, APlayOnASourceCutsOffItsPreviousClip) {
    const VoiceId beside = spy.Play(1, 1, false);
    source->Play();
    source->clip = 1;
    source->Play();
    ASSERT_EQ(spy.plays.size(), 3u);
    EXPECT_FALSE(audio->IsPlaying(spy.plays[1])) << "the first clip was cut off";
    EXPECT_TRUE(audio->IsPlaying(spy.plays[2]));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(audio->IsPlaying(beside)) << "other voices play on";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->IsPlaying(beside));
}

TEST_P(SdlAudioDevice, ListenerVolumeZeroStillPlays) {
    world.SetListenerVolume(0);
    source->loop = true;
    source->Play();
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    world.SetListenerVolume(1);
    EXPECT_TRUE(source->isPlaying()) << "and is heard again when the volume comes back";
}

TEST_P(SdlAudioDevice, AStaleVoiceNeverStopsTheSoundAfterIt) {
    const VoiceId old = audio->Play(0, 1, false);
    audio->Stop(old);
    EXPECT_FALSE(audio->IsPlaying(old));
    const VoiceId next = audio->Play(1, 1, false); // most likely on the channel just freed
    audio->Stop(old);
    audio->SetVolume(old, 0);
    EXPECT_FALSE(audio->IsPlaying(old));
    EXPECT_TRUE(audio->IsPlaying(next));
    EXPECT_NE(old, next);
}

TEST_P(SdlAudioDevice, LoopsPlayUntilStoppedAndPausingKeepsVoices) {
    const VoiceId loop = audio->Play(0, 0.5f, true);
    audio->SetPaused(true);
    EXPECT_TRUE(audio->IsPlaying(loop)) << "a paused voice has not ended";
    audio->SetPaused(false);
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
}

TEST_P(SdlAudioDevice, MoreVoicesThanChannelsStillPlay) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i)
        voices.push_back(audio->Play(0, 0.1f, false));
    for (VoiceId v : voices)
        EXPECT_TRUE(audio->IsPlaying(v));
    EXPECT_EQ(audio->Play(kNoClip - 1, 1, false), kNoVoice) << "a clip outside the table plays nothing";
}

INSTANTIATE_TEST_SUITE_P(
    SdlAudio, SdlAudioDevice,
    ::testing::Values(DeviceCase{"dummy_driver", {.driver = "dummy"}, true},
                      DeviceCase{"opened_later", {.driver = "dummy", .openAtStart = false}, true, true},
                      DeviceCase{"no_device", {.driver = "no-such-driver"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Sources keep the voices the silent device gave them; once the real device opens, none of those
// may reach a sound it plays, however many there were.
TEST(SdlAudioOpenedLater, VoicesFromTheSilentTimeNeverReachTheDevicesSounds) {
    Log::SetQuiet(true);
    SdlAudio audio({.driver = "dummy", .openAtStart = false});
    audio.LoadClips(LongClips());
    std::vector<VoiceId> silent;
    for (int i = 0; i < 700; ++i)
        silent.push_back(audio.Play(i % 2, 1, true));
    EXPECT_FALSE(audio.audible());
    ASSERT_TRUE(audio.Open());
    Log::SetQuiet(false);
    EXPECT_TRUE(audio.Open()) << "opening again changes nothing";

    std::vector<VoiceId> heard;
    for (int i = 0; i < 40; ++i) // past the first channels, so the mixer grows its table
        heard.push_back(audio.Play(0, 1, false));
    for (VoiceId old : silent) {
        EXPECT_FALSE(audio.IsPlaying(old));
        audio.Stop(old);
        audio.SetVolume(old, 0);
    }
    for (VoiceId v : heard) {
        EXPECT_TRUE(audio.IsPlaying(v));
        EXPECT_EQ(std::count(silent.begin(), silent.end(), v), 0);
    }
}

TEST(SdlAudioOpenedLater, ADeviceThatCannotOpenStaysSilentAndSaysWhy) {
    Log::SetQuiet(true);
    Log::StartCapture();
    SdlAudio audio({.driver = "no-such-driver", .openAtStart = false});
    audio.LoadClips(LongClips());
    EXPECT_FALSE(audio.Open());
    const std::vector<std::string> log = Log::TakeCaptured();
    Log::SetQuiet(false);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[1].starts_with("audio: no sound device")) << log[1];
    const VoiceId v = audio.Play(0, 1, false);
    EXPECT_TRUE(audio.IsPlaying(v)) << "timed as before";
}

TEST(SdlAudioFallback, TimesClipsByTheFramesRealTime) {
    Log::SetQuiet(true);
    SdlAudio audio({.driver = "no-such-driver"});
    Log::SetQuiet(false);
    Clip half{.sampleRate = 1000, .samples = std::vector<std::int16_t>(500)};
    audio.LoadClips({half});
    const VoiceId v = audio.Play(0, 1, false);
    audio.Advance(0.4);
    EXPECT_TRUE(audio.IsPlaying(v));
    audio.Advance(0.2);
    EXPECT_FALSE(audio.IsPlaying(v));
}

// The end of the process waits for nothing of SDL's sound system: the sound stops and the device
// closes, but the system (its threads) is left up for the process's end to take down. It stays up
// for the rest of this process, so this comes last.
TEST(SdlAudioAtProcessEnd, StopsTheSoundAndLeavesSdlsSoundSystemToTheProcessEnd) {
    {
        SdlAudio audio({.driver = "dummy"});
        ASSERT_TRUE(audio.audible());
        audio.LoadClips(LongClips());
        const VoiceId playing = audio.Play(0, 1, true);
        ASSERT_TRUE(audio.IsPlaying(playing));
        audio.CloseForProcessEnd();
        EXPECT_FALSE(audio.audible());
        EXPECT_FALSE(audio.IsPlaying(playing));
    }
    EXPECT_TRUE(SdlAudio::SoundSystemRunning());
}

} // namespace

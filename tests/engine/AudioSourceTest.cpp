// Sound in headless runs: the recorder stands in for the sound card and keeps what was played.
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;

namespace {
struct SoundFixture : ::testing::Test {
    World world;
    HeadlessRunner run{world};
    AudioSource& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    SoundFixture() {
        // Two clips of a quarter and half a second.
        world.audio().LoadClips({Clip{.sampleRate = 100, .samples = std::vector<std::int16_t>(25)},
                                 Clip{.sampleRate = 100, .samples = std::vector<std::int16_t>(50)}});
    }
};
} // namespace

using HeadlessSound = SoundFixture;

TEST_F(HeadlessSound, APlayCutsOffThePreviousClipOfTheSameSource) {
    AudioSource& other = world.CreateObject("other").AddComponent<AudioSource>();
    other.clip = 1;
    other.Play();
    source.clip = 1;
    source.Play();
    source.clip = 0;
    source.Play();
    EXPECT_EQ(world.recorder().recentPlays().size(), 3u);
    EXPECT_EQ(world.recorder().playingCount(), 2u) << "the source's first clip was cut off, the other source's not";
    EXPECT_TRUE(other.isPlaying());
    run.RunFor(0.3);
    EXPECT_FALSE(source.isPlaying()) << "a quarter-second clip has ended";
    EXPECT_TRUE(other.isPlaying());
}

TEST_F(HeadlessSound, ListenerVolumeZeroStillPlays) {
    AudioListener::SetVolume(world, 0);
    source.clip = 1;
    source.Play();
    ASSERT_EQ(world.recorder().recentPlays().size(), 1u);
    EXPECT_EQ(world.recorder().recentPlays()[0].masterVolume, 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted, not stopped: the clip still runs its course";
    AudioListener::SetVolume(world, 1);
    EXPECT_EQ(world.recorder().masterVolume(), 1.0f);
}

TEST_F(HeadlessSound, LoopingSourcePlaysUntilStoppedAndStopsWithItsObject) {
    source.clip = 0;
    source.loop = true;
    source.Play();
    run.RunFor(2);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SetActive(false);
    EXPECT_EQ(world.recorder().playingCount(), 0u);
}

// A headless run of days plays millions of sounds: the record keeps their counts and only the last
// few plays, so it stays the same size however long the run goes.
TEST_F(HeadlessSound, TheRecordCountsEveryPlayButKeepsOnlyTheLastFew) {
    constexpr int kPlays = 10'000;
    for (int i = 0; i < kPlays; ++i) {
        source.clip = static_cast<ClipId>(i % 2);
        source.volume = static_cast<float>(i) / kPlays;
        source.Play();
    }
    const RecordingAudioDevice& record = world.recorder();
    EXPECT_EQ(record.playCount(), std::uint64_t{kPlays});
    EXPECT_EQ(record.playCount(0), std::uint64_t{kPlays / 2});
    EXPECT_EQ(record.playCount(1), std::uint64_t{kPlays / 2});
    ASSERT_EQ(record.recentPlays().size(), RecordingAudioDevice::kRecentPlays);
    EXPECT_EQ(record.recentPlays().back().volume, static_cast<float>(kPlays - 1) / kPlays)
        << "the newest last";
    EXPECT_EQ(record.playingCount(), 1u) << "each play cut off the one before";

    world.recorder().ClearRecord();
    EXPECT_EQ(record.playCount(), 0u);
    EXPECT_EQ(record.playCount(1), 0u);
    EXPECT_TRUE(record.recentPlays().empty());
}

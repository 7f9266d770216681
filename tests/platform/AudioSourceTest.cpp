// Sound in headless runs: the recorder stands in for the sound card and keeps what was played.
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;

namespace {
// Gives each test a fresh world, a runner that advances its time and one source, with clips chosen
// by index: 0 lasts 25 / 100 = 0.25 s and 1 lasts 0.5 s. The member order matters, since the
// runner and the source are both built from the world. Tests start sounds on sources, then read
// the outcome from the world's recorder.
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
    // The played list keeps clips that were cut off, so it holds three while only two still sound.
    EXPECT_EQ(world.recorder().played().size(), 3u);
    EXPECT_EQ(world.recorder().playingCount(), 2u) << "the source's first clip was cut off, the other source's not";
    EXPECT_TRUE(other.isPlaying());
    // 0.3 s lies between the two clip lengths: past 0.25, short of 0.5.
    run.RunFor(0.3);
    EXPECT_FALSE(source.isPlaying()) << "a quarter-second clip has ended";
    EXPECT_TRUE(other.isPlaying());
}

TEST_F(HeadlessSound, ListenerVolumeZeroStillPlays) {
    AudioListener::SetVolume(0);
    source.clip = 1;
    source.Play();
    ASSERT_EQ(world.recorder().played().size(), 1u);
    EXPECT_EQ(world.recorder().played()[0].masterVolume, 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted, not stopped: the clip still runs its course";
    AudioListener::SetVolume(1);
    EXPECT_EQ(world.recorder().masterVolume(), 1.0f);
}

TEST_F(HeadlessSound, LoopingSourcePlaysUntilStoppedAndStopsWithItsObject) {
    source.clip = 0;
    source.loop = true;
    source.Play();
    // Eight lengths of the 0.25 s clip, so only looping can keep it playing.
    run.RunFor(2);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SetActive(false);
    // No frame runs after the deactivation, so the sound must end within that call.
    EXPECT_EQ(world.recorder().playingCount(), 0u);
}

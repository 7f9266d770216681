/*
 * Checks the synthesised clips by measuring their samples: length, loudness, how they start and
 * end, and how loops join. SoundLibrary::MakeAll makes the set once for the suite, and the tests
 * read it with the Sound value as index. SoundLibrary::Loops decides which of the two end tests
 * applies to a clip: one-shots must begin and end near silence, loops must run on smoothly from
 * last sample to first.
 */
#include "game/assets/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace assets {
namespace {

// The largest value of a signed 16-bit sample.
constexpr int kFullScale = 32767;

// Relies on the Sound values running from 0 to kSoundCount - 1 without gaps.
std::vector<Sound> AllSounds() {
    std::vector<Sound> all;
    for (int i = 0; i < kSoundCount; ++i)
        all.push_back(static_cast<Sound>(i));
    return all;
}

// Widening to int first lets -32768 have an absolute value, which 16 bits cannot hold. An empty
// clip gives 0 and so fails the audibility check.
int Peak(const engine::Clip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

class SoundLibraryTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite; the tests share these clips and must leave
    // them unchanged.
    static void SetUpTestSuite() { clips_ = SoundLibrary::MakeAll(); }
    static const engine::Clip& Clip(Sound sound) { return clips_.at(static_cast<std::size_t>(sound)); }
    static std::vector<engine::Clip> clips_;
};

std::vector<engine::Clip> SoundLibraryTest::clips_;

struct Length {
    Sound sound;
    float minSeconds, maxSeconds;
};

// A drop step plays on every move of a piece and a click on every button, so those two must be
// over before the next one can come.
const Length kLengths[] = {
    {Sound::DropStep, 0.02f, 0.06f}, {Sound::Click, 0.015f, 0.05f},    {Sound::Place, 0.08f, 0.2f},
    {Sound::LineClear, 0.3f, 0.6f},  {Sound::Lose, 0.8f, 1.3f},        {Sound::Win, 0.6f, 1.f},
    {Sound::LevelUp, 0.45f, 0.8f},   {Sound::ReturnLater, 0.3f, 0.6f}, {Sound::Hum, 0.9f, 1.1f},
};

TEST_F(SoundLibraryTest, EveryClipLastsAsLongAsItsPartNeeds) {
    ASSERT_EQ(clips_.size(), static_cast<std::size_t>(kSoundCount));
    // Makes a newly added sound fail here until the table of lengths has a row for it.
    ASSERT_EQ(std::size(kLengths), static_cast<std::size_t>(kSoundCount));
    for (const Length& expected : kLengths) {
        const engine::Clip& clip = Clip(expected.sound);
        SCOPED_TRACE(SoundLibrary::Name(expected.sound));
        EXPECT_EQ(clip.sampleRate, 44100);
        // Samples over rate: 2205 samples at 44100 a second last 0.05 seconds.
        const float seconds = float(clip.samples.size()) / float(clip.sampleRate);
        EXPECT_GE(seconds, expected.minSeconds);
        EXPECT_LE(seconds, expected.maxSeconds);
    }
}

TEST_F(SoundLibraryTest, EveryClipIsAudibleAndWellBelowClipping) {
    for (Sound sound : AllSounds()) {
        SCOPED_TRACE(SoundLibrary::Name(sound));
        const int peak = Peak(Clip(sound));
        // In integers the limits are 26213 and 3276, which leaves a fifth of the range as
        // headroom.
        EXPECT_LE(peak, kFullScale * 8 / 10);
        EXPECT_GE(peak, kFullScale / 10);
    }
}

// A one-shot that starts or stops away from zero clicks in the speaker.
TEST_F(SoundLibraryTest, OneShotsStartAndEndOnSilence) {
    // One percent of full scale, 327, since a fading clip need not reach exactly zero.
    constexpr int kNearSilence = kFullScale / 100;
    for (Sound sound : AllSounds()) {
        if (SoundLibrary::Loops(sound)) continue;
        const engine::Clip& clip = Clip(sound);
        SCOPED_TRACE(SoundLibrary::Name(sound));
        // Fatal, because front() and back() of an empty vector are undefined.
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LE(std::abs(int(clip.samples.front())), kNearSilence);
        EXPECT_LE(std::abs(int(clip.samples.back())), kNearSilence);
    }
}

// Played in a loop the last sample is followed by the first: that join must look like any other
// pair of neighbours, in its step and in its bend, or the loop ticks once per turn.
TEST_F(SoundLibraryTest, LoopsJoinWithoutASeam) {
    for (Sound sound : AllSounds()) {
        if (!SoundLibrary::Loops(sound)) continue;
        const std::vector<std::int16_t>& s = Clip(sound).samples;
        SCOPED_TRACE(SoundLibrary::Name(sound));
        // A bend takes three neighbouring samples, and s[n - 2] below needs them as well.
        ASSERT_GE(s.size(), 3u);
        int largestStep = 0;
        int largestBend = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            // The bend is the change between two steps: 0, 3, 5 has steps 3 and 2 and so a bend of
            // -1. A join can have a small step and still tick if the slope turns sharply there.
            largestBend = std::max(largestBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
        }
        const std::size_t n = s.size();
        // One step crosses the join, from the last sample to the first, but two bends do: one
        // centred on the last sample and one on the first. The clip's own largest values are the
        // limit, so no fixed threshold is needed.
        EXPECT_LE(std::abs(s[0] - s[n - 1]), largestStep);
        EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), largestBend);
        EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), largestBend);
    }
}

TEST_F(SoundLibraryTest, HumHoldsWholePeriodsOfTheMains) {
    const engine::Clip& hum = Clip(Sound::Hum);
    EXPECT_TRUE(SoundLibrary::Loops(Sound::Hum));
    // At 44100 samples a second one period of 50 Hz is 882 samples. A remainder would make the
    // loop start again in the middle of a period.
    EXPECT_EQ(hum.samples.size() % (hum.sampleRate / 50), 0u);
}

TEST_F(SoundLibraryTest, ClipsDifferFromEachOther) {
    for (Sound a : AllSounds()) {
        for (Sound b : AllSounds()) {
            // Takes each pair once and skips a sound paired with itself.
            if (a >= b) continue;
            EXPECT_NE(Clip(a).samples, Clip(b).samples)
                << SoundLibrary::Name(a) << " and " << SoundLibrary::Name(b);
        }
    }
}

TEST_F(SoundLibraryTest, NamesAreDistinct) {
    std::set<std::string> names;
    for (Sound sound : AllSounds()) {
        const std::string name = SoundLibrary::Name(sound);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

TEST_F(SoundLibraryTest, SynthesisIsDeterministic) {
    const std::vector<engine::Clip> again = SoundLibrary::MakeAll();
    ASSERT_EQ(again.size(), clips_.size());
    for (Sound sound : AllSounds()) {
        const auto i = static_cast<std::size_t>(sound);
        EXPECT_EQ(again[i].samples, clips_[i].samples) << SoundLibrary::Name(sound);
        // Makes the sound alone and compares it with its place in the set. This catches a wrong
        // order in MakeAll, on which the look-ups in Clip rest, and any state carried from one
        // sound to the next, such as an unreset noise generator.
        EXPECT_EQ(SoundLibrary::Make(sound).samples, clips_[i].samples)
            << SoundLibrary::Name(sound) << " out of place in MakeAll";
    }
}

} // namespace
} // namespace assets

// The art and the clips made on worker threads at start-up are exactly those made in place: the
// screenshots and the sound record of a run cannot tell where they were made.
#include <gtest/gtest.h>

#include "game/assets/ArtLibrary.h"
#include "game/assets/AssetsMadeAhead.h"
#include "game/assets/SoundLibrary.h"

TEST(AssetsMadeAhead, AreTheSamePicturesAndSamplesAsMadeInPlace) {
    assets::AssetsMadeAhead ahead;
    const std::vector<engine::Image> art = ahead.TakeArt();
    const std::vector<engine::Clip> clips = ahead.TakeClips();
    const std::vector<engine::Image> artInPlace = assets::ArtLibrary::MakeAll();
    const std::vector<engine::Clip> clipsInPlace = assets::SoundLibrary::MakeAll();
    ASSERT_EQ(art.size(), artInPlace.size());
    for (std::size_t i = 0; i < art.size(); ++i) {
        EXPECT_EQ(art[i].width, artInPlace[i].width) << "picture " << i;
        EXPECT_EQ(art[i].height, artInPlace[i].height) << "picture " << i;
        EXPECT_TRUE(art[i].rgba == artInPlace[i].rgba) << "picture " << i;
    }
    ASSERT_EQ(clips.size(), clipsInPlace.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i].sampleRate, clipsInPlace[i].sampleRate) << "clip " << i;
        EXPECT_TRUE(clips[i].samples == clipsInPlace[i].samples) << "clip " << i;
    }
}

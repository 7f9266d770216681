#pragma once
// Pictures and sounds as plain data: the art and clips the game makes at start-up are handed to
// the backend in these forms, so nothing outside the backend knows how they are drawn or played.
#include <cstdint>
#include <vector>

namespace engine {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Mono 16-bit PCM.
struct Clip {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

// Index of an image or clip in the tables the backend was given.
using TextureId = std::uint16_t;
using ClipId = std::uint16_t;
inline constexpr TextureId kNoTexture = 0xFFFF;
inline constexpr ClipId kNoClip = 0xFFFF;

} // namespace engine

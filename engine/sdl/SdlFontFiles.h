#pragma once
// Where the game's fonts are at run time. Desktop and the web build (which carries the two files at
// the same paths) read Debian's DejaVu; an Android package has them among its assets, which SDL
// opens by a path relative to the package (LAMPFALL_FONT_DIR="" there).
#ifndef LAMPFALL_FONT_DIR
#define LAMPFALL_FONT_DIR "/usr/share/fonts/truetype/dejavu/"
#endif

namespace engine::fontfiles {
inline constexpr const char* kRegular = LAMPFALL_FONT_DIR "DejaVuSans.ttf";
inline constexpr const char* kBold = LAMPFALL_FONT_DIR "DejaVuSans-Bold.ttf";
} // namespace engine::fontfiles

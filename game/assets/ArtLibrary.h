#pragma once
// Every picture of the game, drawn at start-up. All are white or grey on transparent so the game
// tints them with the lamp, panel or button colour; the soft shadow alone is black, since a
// shadow only ever darkens.
#include "engine/Media.h"

#include <vector>

namespace assets {

// The value is the texture's index in MakeAll() and in the backend's table.
enum class Art : engine::TextureId {
    // Tiles and interface shapes.
    Block,        // 64 x 64 glass lamp tile
    Glow,         // 128 x 128 radial light, fully transparent at its border
    Circle,       // 128 x 128
    Ring,         // 128 x 128
    RoundedPanel, // 96 x 96, corner radius 24, edges reach the border so it stretches cleanly
    Square,       // 4 x 4
    SoftShadow,   // 96 x 96
    // Parts of the intro's game-controller logo that need more than a flat disc.
    JoystickBase, // 128 x 128 recessed well
    Button,       // 96 x 96 domed button
    // Icons, 96 x 96.
    LampBulb,
    Coin,
    Pause,
    Play,
    SoundOn,
    SoundOff,
    ArrowLeft,
    ArrowRight,
    ArrowDown,
    Rotate,
    FreeFall,
    Plus,
    Minus,
    Close,
    Home,
    Restart,
    Stats,
    Cart,
    Info,
    Settings,
    Share,
    Exit,
    Star,
    Hand,
    KeyCap,
    Question, // how to play
    Shield,   // privacy
    Games,    // the studio's other games
    Count
};

inline constexpr int kArtCount = static_cast<int>(Art::Count);

class ArtLibrary {
  public:
    static engine::Image Make(Art art);
    // Every picture, in the order of Art.
    static std::vector<engine::Image> MakeAll();
    static const char* Name(Art art);
};

} // namespace assets

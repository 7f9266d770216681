#pragma once
#include <cstdint>

namespace engine {
class World;
}

namespace lampfall {

struct MenuSceneSettings {
    // The world behind the menu: a stack of lamps like a game's remnant, wide enough for a wide
    // window, with a few of them failing now and then.
    int lampColumns = 41;
    float lampIntensity = 0.3f;
    // The title's glow steps through the theme's lights, one every few seconds.
    float titleGlowSeconds = 2.5f;
};

// The menu at build index 1, where the intro leads and every trip home returns: the title, play,
// rate, share and the coins; the settings panel (sound, privacy, the studio's games, the controls,
// how to play, about), the information panel, their pop-ups, and the quit question. It carries the
// advert controller and its pacing the first time, as the game scene does.
void RegisterMenuScene(engine::World& world, MenuSceneSettings settings = {});

} // namespace lampfall

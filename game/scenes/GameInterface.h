#pragma once
#include <cstdint>

namespace engine {
class GameObject;
class Node;
class UIText;
class World;
} // namespace engine

namespace lampfall {

class InGameUI;
class PopUp;

struct GameInterfaceSettings {
    // One advert pays 150 coins and buys three lamps: about what three cleared rows earn.
    std::int32_t lampPrice = 50;
    // A full slider is four adverts' worth; ten steps stay wide enough to hit with a thumb.
    std::int32_t mostLampsAtOnce = 10;
};

// What the game scene wires its managers to.
struct GameHud {
    engine::UIText* levelLabel = nullptr;
    InGameUI* inGameUI = nullptr;
};

struct GamePopUps {
    PopUp* popUps = nullptr;
    engine::GameObject* panel = nullptr;     // the backdrop behind the pop-ups
    engine::GameObject* lockPanel = nullptr; // the grid's game-over panel
};

// The game scene's interface on its 1080 x 1920 canvas: the heads-up display, and over it the
// game-over panel, the backdrop and the six pop-ups. Every pop-up carries the tag "DontClose":
// each but the game-over one stops time, and a press outside would hide it while leaving time
// stopped, with nothing on screen to go on from; the game-over pop-up is the only way on from a
// finished game.
class GameInterface {
  public:
    // Before the lamp tool, so that the tool is drawn over the display. Wires the audio manager's
    // mute icons.
    static GameHud BuildHud(engine::World& world, engine::Node& canvas, engine::GameObject& registry);
    // After the lamp tool, drawn over everything: the HUD's lamp counter is the tool's counter.
    static GamePopUps BuildPopUps(engine::World& world, engine::Node& canvas, engine::GameObject& registry,
                                  InGameUI& hud, const GameInterfaceSettings& settings = {});
};

} // namespace lampfall

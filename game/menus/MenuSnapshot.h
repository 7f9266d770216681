#pragma once
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace lampfall {

// What the menu screen shows, for the state dump and the tests: its flags, its three panels and
// its coin counter. Read only; taken while the menu scene runs.
struct MenuSnapshot {
    struct Panel {
        bool active = false;
        float alpha = 0; // its fade mask
    };

    bool isPopUpOpen = false;
    std::optional<std::string> openedPopUp; // the name of SettingsButtons' OpenedPopUp
    Panel menu;
    Panel settings;
    Panel info;
    std::optional<std::string> coins; // the coin counter's text; none without a counter

    // False while another scene runs.
    static bool Take(engine::World& world, MenuSnapshot& out);
};

} // namespace lampfall

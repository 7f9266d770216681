#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lampfall {

// What the game scene's interface shows, as plain values: for state dumps and for tests.
struct UISnapshot {
    using Labels = std::vector<std::pair<std::string, std::string>>; // field name, text

    std::optional<std::string> activePopUp; // the open pop-up's object name
    bool stopTime = false;
    bool isInShop = false;
    bool isStatsCleared = false;
    // The heads-up display: score, highScore, lvlText, lineText, timeText, LightBulbText, coinsCount.
    Labels hud;
    // The statistics pop-up's six labels, as they were last filled.
    Labels stats;
    // The shop's choice and its price.
    int butCount = 0;
    int price = 0;

    // False when the game scene's interface is not loaded.
    static bool Take(UISnapshot& out);
};

} // namespace lampfall

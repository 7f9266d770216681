#pragma once

namespace engine {
class Preferences;
}

namespace lampfall {

// The shared record of play statistics. Its fields last for the run only: the statistics that
// persist are the preference keys of the same names, which ClearStats resets.
struct PlayerStats {
    int highScore = 0;
    int totalScore = 0;
    float timeSpent = 0.0f; // the play state adds each play period when it ends
    int numberOfGames = 0;
    int MaxLines = 0;
    int MaxLevel = 1;

    // Zeroes the six stored statistics. Coins, lamps, the settings and this record's own fields
    // stay as they are.
    void ClearStats(engine::Preferences& store) const;

    // The one record of the run, which the game scene hands to its game manager.
    static PlayerStats& Asset();
};

} // namespace lampfall

#pragma once
// A recording played back. Its opening sets the run up as the recorded run was set up before its
// game opened (seed, first scene, screen, advert settings, the store's keys), so that every frame
// after it goes as it went. It plays on a store of its own in memory: watching a recording neither
// reads nor writes the player's store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"

namespace engine {
class Preferences;
}

namespace lampfall {

class Replay {
  public:
    // Takes a recording's opening off the front of its commands; none when the script is no recording.
    static std::optional<Replay> Take(std::vector<ScriptCommand>& commands);

    // The options of the recorded run, over those given: no built-in player either, since its
    // input is in the recording.
    void SetUp(Options& options) const;
    // Before the first scene is built, on the screen the game was given. False with the reason
    // when it is not the recording's.
    bool Start(engine::Preferences& store, int screenWidth, int screenHeight, std::string& error) const;

  private:
    std::optional<std::uint32_t> seed_;
    int scene_ = 0;
    std::optional<ScreenCommand> screen_;
    std::vector<AdSettingCommand> adverts_;
    std::vector<PrefSetCommand> store_;
};

} // namespace lampfall

/*
 * Splits a parsed script's opening off its front and applies it in two steps. Take removes the
 * leading commands and keeps their values, SetUp writes them over the run's options, and Start
 * compares the screen and fills the store. Take comes first, since the other two read only what it
 * gathered.
 */
#include "app/Replay.h"

#include <type_traits>
#include <variant>

#include "app/ScriptRunner.h"
#include "engine/Preferences.h"

namespace lampfall {

std::optional<Replay> Replay::Take(std::vector<ScriptCommand>& commands) {
    if (commands.empty() || !std::holds_alternative<RecordingCommand>(commands.front().action))
        return std::nullopt;
    Replay replay;
    // Index 0 is the recording command itself, so the scan starts behind it. With recording, seed,
    // scene, frames it stops at 3, and the erase leaves frames in front.
    std::size_t end = 1;
    for (; end < commands.size(); ++end) {
        // A repeated seed, scene or screen replaces the earlier one; ad and pref lines pile up and
        // are applied in their order.
        const bool opening = std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, SeedCommand>)
                    replay.seed_ = c.seed;
                else if constexpr (std::is_same_v<T, SceneCommand>)
                    replay.scene_ = c.index;
                else if constexpr (std::is_same_v<T, ScreenCommand>)
                    replay.screen_ = c;
                else if constexpr (std::is_same_v<T, AdSettingCommand>)
                    replay.adverts_.push_back(c);
                else if constexpr (std::is_same_v<T, PrefSetCommand>)
                    replay.store_.push_back(c);
                else
                    return false;
                return true;
            },
            commands[end].action);
        if (!opening) break;
    }
    commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(end));
    return replay;
}

void Replay::SetUp(Options& options) const {
    if (seed_) options.seed = seed_;
    options.scene = scene_;
    if (screen_) options.window = {.width = screen_->width, .height = screen_->height};
    // Cleared first, so that advert settings given for this run do not mix with the recorded ones.
    options.adverts = {};
    for (const AdSettingCommand& setting : adverts_)
        options.adverts.Set(setting.name, setting.value);
    options.prefsPath = ":memory:";
    options.autoplay = false;
}

bool Replay::Start(engine::Preferences& store, int screenWidth, int screenHeight, std::string& error) const {
    // Compared before the store is touched, so a refused start has written no keys.
    if (screen_ && (screen_->width != screenWidth || screen_->height != screenHeight)) {
        error =
            "the recording was made on a screen of " + std::to_string(screen_->width) + "x" +
            std::to_string(screen_->height) + " pixels and this one has " + std::to_string(screenWidth) +
            "x" + std::to_string(screenHeight) +
            " (a display of more than one pixel a point, or a window the system would not size): watch it "
            "with --headless";
        return false;
    }
    for (const PrefSetCommand& pref : store_)
        SetStoreValue(store, pref);
    return true;
}

} // namespace lampfall

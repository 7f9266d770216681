#pragma once
// The command line of the lampfall program. The parser never prints and never exits, so every
// fault can be tested; main() prints the message it returns and stops with its status.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Time.h"
#include "engine/ads/LocalAdSettings.h"
#include "engine/sdl/SdlVideo.h"

namespace lampfall {

struct WindowSize {
    int width = 540;
    int height = 960;
    bool operator==(const WindowSize&) const = default;
};

struct Options {
    bool headless = false;               // no window, no sound card, frames of frameSeconds
    std::optional<std::uint32_t> seed;   // none: seeded from the clock
    std::string prefsPath;               // empty: the store in the user's data folder
    int scene = 0;                       // build index of the first scene
    std::string scriptPath;              // empty: no script; "-": standard input, line at a time
    std::optional<std::uint64_t> frames; // stop after this many frames
    double frameSeconds = engine::Time::kDefaultDelta; // headless and scripted runs
    std::string dumpPath;                              // state JSON at exit; "-": standard output
    std::string screenshotPath;                        // PNG at exit
    WindowSize window;
    bool fullscreen = false;
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
    std::string logPath; // the debug log goes to this file too
    engine::LocalAdSettings adverts; // how the local advertising network behaves
    std::string analyticsPath;       // empty: analytics are kept nowhere
    std::string recordPath;          // empty: the run is not recorded
    bool autoplay = false; // the built-in player plays: the demo, and the soak tests' driver
    bool operator==(const Options&) const = default;
};

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // an expectation failed or a script command could not be done
inline constexpr int kExitUsage = 2;  // a bad command line or a script that cannot be read

struct ParsedOptions {
    Options options;
    // Set when the program must stop at once: kExitOk after --help, kExitUsage after a fault.
    std::optional<int> exitStatus;
    // What to print before stopping: the usage (to standard output, after --help), or the fault and
    // the usage (to standard error).
    std::string message;
};

// The arguments after the program name. Both "--seed 7" and "--seed=7" are taken; a later
// repeat of an option replaces the earlier value.
ParsedOptions ParseOptions(std::span<const std::string_view> args);
ParsedOptions ParseOptions(int argc, const char* const* argv);

std::string UsageText();

} // namespace lampfall

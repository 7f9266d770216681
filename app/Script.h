#pragma once
// Scripted runs: a text of one command a line that drives the game through the player's input
// path. A whole file is parsed before anything runs, so a typo on line 40 is reported at once
// instead of after a long run; standard input is parsed a line at a time as it arrives.
//
// Text arguments (object names, pref strings, file names) may be written as a JSON string
// ("Play # 2", "") when they hold a '#' or must be empty; a '#' outside such quotes starts a comment.
#include "app/Json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lampfall {

enum class ScriptKey { Left, Right, Up, Down, A, D, Escape, Space, Enter };
// `key NAME` presses and lets go within one frame; `key down NAME` and `key up NAME` are the halves.
enum class KeyStroke { Press, Down, Up };
enum class TouchPhase { Down, Move, Up };
enum class PointerAction { Press, Release, Click };
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// The word a script uses for each: "Left", "==".
std::string_view ScriptKeyName(ScriptKey key);
std::string_view CompareOpText(CompareOp op);

struct FramesCommand {
    int count = 0;
    bool operator==(const FramesCommand&) const = default;
};

// Runs frames until this much real time of the run has passed.
struct WaitCommand {
    double seconds = 0;
    bool operator==(const WaitCommand&) const = default;
};

// The key goes down (and up, or stays held) in the next frame.
struct KeyCommand {
    ScriptKey key = ScriptKey::Left;
    KeyStroke stroke = KeyStroke::Press;
    bool operator==(const KeyCommand&) const = default;
};

// Screen pixels, origin bottom-left, y up; takes effect in the next frame. Finger 0 is the mouse's.
struct TouchCommand {
    TouchPhase phase = TouchPhase::Down;
    float x = 0;
    float y = 0;
    int finger = 0;
    bool operator==(const TouchCommand&) const = default;
};

// The mouse moved with no button held.
struct HoverCommand {
    float x = 0;
    float y = 0;
    bool operator==(const HoverCommand&) const = default;
};

// The pointer over the centre of the named active object, hit testing applied.
struct PointerCommand {
    PointerAction action = PointerAction::Click;
    std::string objectName;
    bool operator==(const PointerCommand&) const = default;
};

using PrefValue = std::variant<int, float, std::string>;

struct PrefSetCommand {
    std::string key;
    PrefValue value;
    bool operator==(const PrefSetCommand&) const = default;
};

struct SeedCommand {
    std::uint32_t seed = 0;
    bool operator==(const SeedCommand&) const = default;
};

struct TimeScaleCommand {
    float scale = 1;
    bool operator==(const TimeScaleCommand&) const = default;
};

// The state JSON now; "-" is standard output, one line, flushed.
struct DumpCommand {
    std::string file;
    bool ToStandardOutput() const { return file == "-"; }
    bool operator==(const DumpCommand&) const = default;
};

struct ShotCommand {
    std::string file;
    bool operator==(const ShotCommand&) const = default;
};

// The value is a number, string, bool or null; ordering operators only come with a number or a
// string, so "< true" is refused when the script is read rather than failing when it runs.
struct ExpectCommand {
    std::string path;
    CompareOp op = CompareOp::Equal;
    Json value;
    bool operator==(const ExpectCommand&) const = default;
};

// A setting of the local advertising network, named as the --ad-* options are without "--ad-":
// `ad mode watch`, `ad fill 0.5`. The value is checked when the script is read.
struct AdSettingCommand {
    std::string name;
    std::string value;
    bool operator==(const AdSettingCommand&) const = default;
};

// Seconds each frame lasts from now on, as --dt.
struct FrameTimeCommand {
    double seconds = 0;
    bool operator==(const FrameTimeCommand&) const = default;
};

// The app goes to the background (focus lost, minimised), as a phone's home key sends it.
struct SuspendCommand {
    bool operator==(const SuspendCommand&) const = default;
};

// The script ends here with the message and status 1: where a recording cannot be followed.
struct StopCommand {
    std::string message;
    bool operator==(const StopCommand&) const = default;
};

// A recording's first line; the commands after it up to the first of another kind (its opening:
// seed, scene, screen, ad, pref set) set the run up before the game opens.
struct RecordingCommand {
    int version = 1;
    bool operator==(const RecordingCommand&) const = default;
};

// Of a recording's opening only: the first scene, and the screen in pixels.
struct SceneCommand {
    int index = 0;
    bool operator==(const SceneCommand&) const = default;
};

struct ScreenCommand {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenCommand&) const = default;
};

// The worst board on the game under way (`board worst`: every row but the top nearly full, the
// piece held on the top row), or lamps failing on the board through the game's own pick
// (`board fail N`): what the benchmarks measure, for a run in a window to be measured the same way.
struct BoardCommand {
    int failLamps = 0; // 0: lay the worst board
    bool operator==(const BoardCommand&) const = default;
};

using ScriptAction =
    std::variant<FramesCommand, WaitCommand, KeyCommand, TouchCommand, HoverCommand, PointerCommand,
                 PrefSetCommand, SeedCommand, TimeScaleCommand, DumpCommand, ShotCommand, ExpectCommand,
                 AdSettingCommand, FrameTimeCommand, SuspendCommand, StopCommand, RecordingCommand,
                 SceneCommand, ScreenCommand, BoardCommand>;

struct ScriptCommand {
    int line = 0; // 1-based line of the script it came from
    ScriptAction action;
    bool operator==(const ScriptCommand&) const = default;
};

struct ScriptError {
    int line = 0;
    std::string message; // "FILE:LINE: what is wrong"
};

// Either the commands or the first error (and then no commands).
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
    // A recording whose last line was cut short (the run was killed while writing it): the line is
    // left out and this says so; the rest plays.
    std::optional<std::string> note;
};

// A script's bounds: what is larger is refused with its FILE:LINE (a line) or FILE (a file) rather
// than read into memory. The longest commands, pref strings of a few thousand bytes, stay far below.
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

// Accepts LF or CRLF line ends and a leading UTF-8 byte order mark.
ParsedScript ParseScript(std::string_view text, std::string_view fileName);

// One line of the line-at-a-time mode: a command, nothing for a blank or comment line, or an
// error message without the FILE:LINE prefix.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::optional<std::string> error;
};

ParsedLine ParseScriptLine(std::string_view line, int lineNumber);

// The command as a line of a script (without its end) that reads back as the same command: numbers
// in the shortest digits that do, text as a JSON string where a bare word would not.
std::string ScriptLine(const ScriptAction& action);

struct ExpectResult {
    bool ok = false;
    std::string message; // empty when ok; otherwise "line 12: expect game.score == 240: actual 120"
};

ExpectResult CheckExpectation(const ExpectCommand& expect, int line, const Json& state);

} // namespace lampfall

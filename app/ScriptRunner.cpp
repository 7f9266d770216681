#include "app/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/PointerEvents.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ads/LocalAdNetwork.h"
#include "game/core/WorstBoard.h"

namespace lampfall {

namespace {

engine::Key EngineKey(ScriptKey key) {
    switch (key) {
    case ScriptKey::Left:
        return engine::Key::Left;
    case ScriptKey::Right:
        return engine::Key::Right;
    case ScriptKey::Up:
        return engine::Key::Up;
    case ScriptKey::Down:
        return engine::Key::Down;
    case ScriptKey::A:
        return engine::Key::A;
    case ScriptKey::D:
        return engine::Key::D;
    case ScriptKey::Escape:
        return engine::Key::Escape;
    case ScriptKey::Space:
        return engine::Key::Space;
    case ScriptKey::Enter:
        return engine::Key::Enter;
    }
    return engine::Key::Escape;
}

std::string_view ActionWord(PointerAction action) {
    switch (action) {
    case PointerAction::Press:
        return "press";
    case PointerAction::Release:
        return "release";
    case PointerAction::Click:
        return "click";
    }
    return "click";
}

// The next line of the stream without its end, false at the end of the stream. Of a line longer
// than a script's line may be, one byte too many is kept, so that it is refused as too long, and
// the rest is skipped: a stream without line ends takes no more memory than a line.
bool ReadBoundedLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& source = *in.rdbuf();
    for (int c = source.sbumpc();; c = source.sbumpc()) {
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        if (line.size() <= kMaxScriptLineBytes) line.push_back(static_cast<char>(c));
    }
}

// A sum of frame times lands a hair below the exact total (60 x 1/60 < 1); that must not cost a frame.
constexpr double kTimeTolerance = 1e-9;

} // namespace

ScriptRunner::ScriptRunner(engine::World& world, const StateDump& dump, ScriptRunnerSettings settings)
    : world_(world), dump_(dump), settings_(std::move(settings)), input_(world),
      out_(settings_.standardOutput ? *settings_.standardOutput : std::cout),
      err_(settings_.errors ? *settings_.errors : std::cerr) {
    if (!settings_.stepFrame) throw std::invalid_argument("ScriptRunner needs a function that runs a frame");
}

int ScriptRunner::Run(std::span<const ScriptCommand> commands) {
    for (const ScriptCommand& command : commands) {
        if (stopped_) break;
        Run(command);
    }
    return exitStatus_;
}

void ScriptRunner::Run(const ScriptCommand& command) {
    const int line = command.line;
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, FramesCommand>)
                Frames(c.count);
            else if constexpr (std::is_same_v<T, WaitCommand>)
                Wait(c.seconds);
            else if constexpr (std::is_same_v<T, KeyCommand>)
                Key(c);
            else if constexpr (std::is_same_v<T, TouchCommand>)
                Touch(c);
            else if constexpr (std::is_same_v<T, HoverCommand>)
                input_.PointerMove({c.x, c.y});
            else if constexpr (std::is_same_v<T, PointerCommand>)
                Pointer(line, c);
            else if constexpr (std::is_same_v<T, PrefSetCommand>)
                SetPref(c);
            else if constexpr (std::is_same_v<T, SeedCommand>)
                Seed(c);
            else if constexpr (std::is_same_v<T, TimeScaleCommand>)
                SetTimeScale(c);
            else if constexpr (std::is_same_v<T, DumpCommand>)
                Dump(line, c);
            else if constexpr (std::is_same_v<T, ShotCommand>)
                Shot(line, c);
            else if constexpr (std::is_same_v<T, ExpectCommand>)
                Expect(line, c);
            else if constexpr (std::is_same_v<T, AdSettingCommand>)
                SetAdvertSetting(line, c);
            else if constexpr (std::is_same_v<T, FrameTimeCommand>)
                SetFrameSeconds(line, c.seconds);
            else if constexpr (std::is_same_v<T, SuspendCommand>)
                Suspend(line);
            else if constexpr (std::is_same_v<T, StopCommand>)
                Stop(line, c.message);
            else if constexpr (std::is_same_v<T, RecordingCommand> || std::is_same_v<T, SceneCommand> ||
                               std::is_same_v<T, ScreenCommand>)
                Fail(line, ScriptLine(c) + ": belongs to a recording's opening, which the program reads before "
                                           "the game opens: play the recording with --script FILE");
            else if constexpr (std::is_same_v<T, BoardCommand>)
                Board(line, c);
            else
                static_assert(!sizeof(T), "every script command needs a way to run");
        },
        command.action);
}

void ScriptRunner::RunLine(std::string_view line) {
    if (stopped_) return;
    ParsedLine parsed = ParseScriptLine(line, ++linesRead_);
    if (parsed.error) {
        err_ << settings_.scriptName << ": line " << linesRead_ << ": " << *parsed.error << std::endl;
        exitStatus_ = std::max(exitStatus_, 2);
        return;
    }
    if (parsed.command) Run(*parsed.command);
}

int ScriptRunner::RunLines(std::istream& in) {
    std::string line;
    while (!stopped_ && ReadBoundedLine(in, line))
        RunLine(line);
    return exitStatus_;
}

// --- frames and time

bool ScriptRunner::StepFrame() {
    if (stopped_ || (settings_.stopRequested && settings_.stopRequested())) {
        stopped_ = true;
        return false;
    }
    settings_.stepFrame();
    return true;
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!StepFrame()) return;
    }
}

// Real time, so that a script waits as long at any time scale; from now, not from the start.
void ScriptRunner::Wait(double seconds) {
    const double end = world_.time().realTime + seconds - kTimeTolerance;
    while (world_.time().realTime < end) {
        if (!StepFrame()) return;
    }
}

// --- input

// `key`: down and up again within the next frame, so the key went down in that frame only and is
// never left held if the script (or the program driving it) runs no further frame. `key down` and
// `key up` are the halves, as a window hands on a key that is held.
void ScriptRunner::Key(const KeyCommand& key) {
    using Type = engine::InputEvent::Type;
    const engine::Key which = EngineKey(key.key);
    if (key.stroke == KeyStroke::Press) return input_.PressKey(which);
    world_.input().Queue({.type = key.stroke == KeyStroke::Down ? Type::KeyDown : Type::KeyUp,
                          .key = which,
                          .finger = 0,
                          .position = {}});
}

void ScriptRunner::Touch(const TouchCommand& touch) {
    const engine::Vector2 at{touch.x, touch.y};
    switch (touch.phase) {
    case TouchPhase::Down:
        input_.TouchDown(at, touch.finger);
        break;
    case TouchPhase::Move:
        input_.TouchMove(at, touch.finger);
        break;
    case TouchPhase::Up:
        input_.TouchUp(at, touch.finger);
        break;
    }
}

void ScriptRunner::Board(int line, const BoardCommand& board) {
    const bool done = board.failLamps ? WorstBoard::FailLamps(board.failLamps) : WorstBoard::Lay(world_);
    if (!done) return Fail(line, std::string(board.failLamps ? "board fail" : "board worst") + ": no game under way");
    Changed(board);
}

void ScriptRunner::Pointer(int line, const PointerCommand& pointer) {
    const std::string what = std::string(ActionWord(pointer.action)) + " " + DumpJson(pointer.objectName);
    const engine::GameObject* object = world_.Find(pointer.objectName);
    // The advert's close control is drawn by the platform, not by the game: a script reaches it by
    // its name all the same, as a finger reaches it.
    const engine::Input& screen = world_.input();
    const auto advertControl =
        object ? std::nullopt
               : world_.adverts().ControlCentre(pointer.objectName, screen.screenWidth(),
                                                            screen.screenHeight());
    if (!object && !advertControl) return Fail(line, what + ": no active object has that name");
    engine::Vector2 centre = advertControl.value_or(engine::Vector2{});
    if (object && !engine::PointerEvents::ScreenCentre(world_, *object, centre)) {
        return Fail(line, what + ": the object takes no presses (no interface rectangle on a canvas, and no "
                                 "collider seen by the main camera)");
    }
    // The touch lands where the object's centre is; hit testing decides what it reaches, so an
    // element drawn over the object takes the press, as it would from a finger.
    switch (pointer.action) {
    case PointerAction::Press:
        input_.TouchDown(centre);
        break;
    case PointerAction::Release:
        input_.TouchUp(centre);
        break;
    case PointerAction::Click:
        input_.TouchDown(centre);
        input_.TouchUp(centre);
        break;
    }
}

// --- the store, the state and pictures

void SetStoreValue(engine::Preferences& store, const PrefSetCommand& pref) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>)
                store.SetInt(pref.key, value);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(pref.key, value);
            else
                store.SetString(pref.key, value);
        },
        pref.value);
}

void ScriptRunner::SetPref(const PrefSetCommand& pref) {
    SetStoreValue(world_.prefs(), pref);
    Changed(pref);
}

void ScriptRunner::Dump(int line, const DumpCommand& dump) {
    std::string error;
    if (!StateDump::Write(dump_.Build(world_), dump.file, out_, error)) Fail(line, "dump: " + error);
}

void ScriptRunner::Shot(int line, const ShotCommand& shot) {
    const std::string what = "shot " + shot.file;
    if (!settings_.screenshot) return Fail(line, what + ": screenshots need the renderer");
    std::string error;
    if (!settings_.screenshot(shot.file, error))
        Fail(line, what + ": " + (error.empty() ? "not written" : error));
}

void ScriptRunner::Expect(int line, const ExpectCommand& expect) {
    const ExpectResult result = CheckExpectation(expect, line, dump_.Build(world_));
    if (result.ok) return;
    err_ << settings_.scriptName << ": " << result.message << std::endl;
    exitStatus_ = std::max(exitStatus_, 1);
}

void ScriptRunner::SetAdvertSetting(int line, const AdSettingCommand& setting) {
    auto* local = dynamic_cast<engine::LocalAdNetwork*>(&world_.adverts());
    if (!local) {
        return Fail(line,
                    "ad " + setting.name + ": the advert settings belong to the local network, which is not in use");
    }
    engine::LocalAdSettings settings = local->settings();
    if (!settings.Set(setting.name, setting.value))
        return Fail(line, "ad " + setting.name + ": cannot take " + DumpJson(setting.value));
    local->SetSettings(settings);
    Changed(setting);
}

void ScriptRunner::Seed(const SeedCommand& seed) {
    world_.random().Seed(seed.seed);
    Changed(seed);
}

void ScriptRunner::SetTimeScale(const TimeScaleCommand& scale) {
    world_.time().timeScale = scale.scale;
    Changed(scale);
}

void ScriptRunner::SetFrameSeconds(int line, double seconds) {
    if (!settings_.setFrameSeconds) return Fail(line, "dt: this run's frames have no time step to set");
    settings_.setFrameSeconds(seconds);
}

void ScriptRunner::Suspend(int line) {
    if (!settings_.suspend) return Fail(line, "suspend: this run has no app to send to the background");
    settings_.suspend();
}

// Where a recording could not be followed: going on would only show a game that never was.
void ScriptRunner::Stop(int line, const std::string& message) {
    Fail(line, "stop: " + message);
    stopped_ = true;
}

void ScriptRunner::Changed(const ScriptAction& action) {
    if (settings_.changedRun) settings_.changedRun(action);
}

void ScriptRunner::Fail(int line, const std::string& message) {
    err_ << settings_.scriptName << ": line " << line << ": " << message << std::endl;
    exitStatus_ = std::max(exitStatus_, 1);
}

ParsedScript ReadScriptFile(const std::string& path) {
    const auto unreadable = [&](const std::string& reason) {
        return ParsedScript{
            .commands = {},
            .error = ScriptError{.line = 0, .message = path + ": cannot read the script: " + reason},
            .note = {}};
    };
    // A folder opens like a file here and would read as an empty script that passes; a device or a
    // pipe may never end. Standard input has its own mode, "-".
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(path, ignored);
    if (std::filesystem::is_directory(status)) return unreadable("it is a folder");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return unreadable("it is not a regular file (for standard input use --script -)");
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(errno ? std::strerror(errno) : "cannot open it");
    // Read as it comes rather than by the size the file claims, and no further than the bound.
    std::string text;
    std::array<char, 64 * 1024> chunk;
    do {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes)
            return unreadable("it is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB");
    } while (in);
    if (in.bad()) return unreadable(errno ? std::strerror(errno) : "read failed");
    return ParseScript(text, path);
}

} // namespace lampfall

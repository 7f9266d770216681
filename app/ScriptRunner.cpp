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
                Key(c.key);
            else if constexpr (std::is_same_v<T, TouchCommand>)
                Touch(c);
            else if constexpr (std::is_same_v<T, PointerCommand>)
                Pointer(line, c);
            else if constexpr (std::is_same_v<T, PrefSetCommand>)
                SetPref(c);
            else if constexpr (std::is_same_v<T, SeedCommand>)
                engine::Random::Seed(c.seed);
            else if constexpr (std::is_same_v<T, TimeScaleCommand>)
                world_.time().timeScale = c.scale;
            else if constexpr (std::is_same_v<T, DumpCommand>)
                Dump(line, c);
            else if constexpr (std::is_same_v<T, ShotCommand>)
                Shot(line, c);
            else if constexpr (std::is_same_v<T, ExpectCommand>)
                Expect(line, c);
            else if constexpr (std::is_same_v<T, AdSettingCommand>)
                SetAdvertSetting(line, c);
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

// Down and up again within the next frame: the key went down in that frame only, and is never
// left held if the script (or the program driving it) runs no further frame.
void ScriptRunner::Key(ScriptKey key) {
    input_.PressKey(EngineKey(key));
}

void ScriptRunner::Touch(const TouchCommand& touch) {
    const engine::Vector2 at{touch.x, touch.y};
    switch (touch.phase) {
    case TouchPhase::Down:
        input_.TouchDown(at);
        break;
    case TouchPhase::Move:
        input_.TouchMove(at);
        break;
    case TouchPhase::Up:
        input_.TouchUp(at);
        break;
    }
}

void ScriptRunner::Board(int line, const BoardCommand& board) {
    const bool done = board.failLamps ? WorstBoard::FailLamps(board.failLamps) : WorstBoard::Lay(world_);
    if (!done)
        Fail(line, std::string(board.failLamps ? "board fail" : "board worst") + ": no game under way");
}

void ScriptRunner::Pointer(int line, const PointerCommand& pointer) {
    const std::string what = std::string(ActionWord(pointer.action)) + " " + DumpJson(pointer.objectName);
    const engine::GameObject* object = world_.Find(pointer.objectName);
    // The advert's close control is drawn by the platform, not by the game: a script reaches it by
    // its name all the same, as a finger reaches it.
    const engine::Input& screen = world_.input();
    const auto advertControl =
        object ? std::nullopt
               : engine::AdNetwork::Current().ControlCentre(pointer.objectName, screen.screenWidth(),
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

void ScriptRunner::SetPref(const PrefSetCommand& pref) {
    engine::Preferences& store = engine::Preferences::Current();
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
    auto* local = dynamic_cast<engine::LocalAdNetwork*>(&engine::AdNetwork::Current());
    if (!local) {
        return Fail(line,
                    "ad " + setting.name + ": the advert settings belong to the local network, which is not in use");
    }
    engine::LocalAdSettings settings = local->settings();
    if (!settings.Set(setting.name, setting.value))
        return Fail(line, "ad " + setting.name + ": cannot take " + DumpJson(setting.value));
    local->SetSettings(settings);
}

void ScriptRunner::Fail(int line, const std::string& message) {
    err_ << settings_.scriptName << ": line " << line << ": " << message << std::endl;
    exitStatus_ = std::max(exitStatus_, 1);
}

ParsedScript ReadScriptFile(const std::string& path) {
    const auto unreadable = [&](const std::string& reason) {
        return ParsedScript{
            .commands = {},
            .error = ScriptError{.line = 0, .message = path + ": cannot read the script: " + reason}};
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

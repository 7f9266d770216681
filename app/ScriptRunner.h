#pragma once
// Plays script commands against the running game. Input goes into the world's input queue, the
// path a player's keys and touches take, so a script exercises the real game rather than a side
// door. The runner does not own the frame loop: it is handed the program's one-frame function, so
// the windowed and the headless program are driven the same way.
//
// A command that cannot be carried out (an object that is not there, a file that cannot be
// written, a failed expectation) is reported and the script goes on; the run then ends with
// status 1. A script file that cannot be read is refused before anything runs (status 2).
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "app/StateDump.h"
#include "engine/headless/HeadlessRunner.h"

namespace engine {
class Preferences;
class World;
} // namespace engine

namespace lampfall {

struct ScriptRunnerSettings {
    // Starts every message: the script's file name, or "stdin".
    std::string scriptName = "script";
    // Runs exactly one frame of the program. Required.
    std::function<void()> stepFrame;
    // Asked before every frame; true ends the script there (window closed, --frames reached).
    std::function<bool()> stopRequested;
    // Writes the picture of the last frame to the file; false with the reason in `error`.
    // None: `shot` fails with "screenshots need the renderer".
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // `dt`: every frame from now on lasts this long. None: `dt` fails.
    std::function<void(double seconds)> setFrameSeconds;
    // `suspend`: the app goes to the background. None: `suspend` fails.
    std::function<void()> suspend;
    // Told of each command that changes the run other than by input (seed, timescale, pref set,
    // ad), after it ran, so that a recording of the run holds it.
    std::function<void(const ScriptAction&)> changedRun;
    std::ostream* standardOutput = nullptr; // `dump -`; none: std::cout
    std::ostream* errors = nullptr;         // failures and faults; none: std::cerr
};

class ScriptRunner {
  public:
    // `world` and `dump` must outlive the runner.
    ScriptRunner(engine::World& world, const StateDump& dump, ScriptRunnerSettings settings);

    // Runs the commands in order and returns exitStatus().
    int Run(std::span<const ScriptCommand> commands);
    void Run(const ScriptCommand& command);

    // The line-at-a-time mode: parses the next line and runs it at once. A line that cannot be
    // read is reported and the session goes on. Lines are numbered from 1 in the order given.
    void RunLine(std::string_view line);
    // Runs each line of the stream as it arrives, until its end or a stop request.
    int RunLines(std::istream& in);

    // 0 while everything held; 1 after a failed command or expectation; 2 after a line of the
    // line-at-a-time mode that could not be read.
    int exitStatus() const { return exitStatus_; }
    // A stop request ended the script; the commands after it are skipped.
    bool stopped() const { return stopped_; }

  private:
    void Frames(int count);
    void Wait(double seconds);
    bool StepFrame();
    void Key(const KeyCommand& key);
    void Touch(const TouchCommand& touch);
    void Pointer(int line, const PointerCommand& pointer);
    void Board(int line, const BoardCommand& board);
    void SetPref(const PrefSetCommand& pref);
    void Dump(int line, const DumpCommand& dump);
    void Shot(int line, const ShotCommand& shot);
    void Expect(int line, const ExpectCommand& expect);
    void SetAdvertSetting(int line, const AdSettingCommand& setting);
    void Seed(const SeedCommand& seed);
    void SetTimeScale(const TimeScaleCommand& scale);
    void SetFrameSeconds(int line, double seconds);
    void Suspend(int line);
    void Stop(int line, const std::string& message);
    void Changed(const ScriptAction& action);
    void Fail(int line, const std::string& message);

    engine::World& world_;
    const StateDump& dump_;
    ScriptRunnerSettings settings_;
    engine::HeadlessRunner input_; // queues input only; frames come from settings_.stepFrame
    std::ostream& out_;
    std::ostream& err_;
    int exitStatus_ = 0;
    int linesRead_ = 0;
    bool stopped_ = false;
};

// Writes the value into the store as its type.
void SetStoreValue(engine::Preferences& store, const PrefSetCommand& pref);

// Reads and parses a whole script file, so that a fault anywhere in it is found before anything
// runs. A file that cannot be read gives an error "FILE: cannot read the script: reason".
ParsedScript ReadScriptFile(const std::string& path);

} // namespace lampfall

#pragma once
// Writes a run as a script that plays it again, frame for frame: a recording. It listens where
// input enters the world, so a player's window, a script and the built-in player are recorded
// alike. The file is flushed after every frame, so a run that crashes leaves a recording up to
// the frame it crashed in: the open run of untouched frames is one line at the end of the file,
// written over with its new count each frame.
//
// What it holds: the seed, the first scene, the screen, the advert network's settings and the
// game's keys of the store as the run starts (the opening), then every frame's time step and the
// input queued before it, and the script commands that change the run other than by input. No
// path, no name of the player.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/Input.h"

namespace engine {
class World;
}

namespace lampfall {

class Recorder {
  public:
    // None, with the reason in `error`, when the file cannot be written.
    static std::unique_ptr<Recorder> Open(const std::string& path, std::string& error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Writes the opening and listens to the world's input from now on. Before the first scene is
    // built: the store as the scene will read it, the screen as the game is laid out on.
    void Start(engine::World& world, std::uint32_t seed, int scene);
    // A change of the run made other than by input (a script's seed, pref set, ad, timescale; the
    // app sent to the background); it goes before the next frame.
    void Note(const ScriptAction& change);
    // The store was opened again with what another copy of the game saved meanwhile (another tab of
    // the browser): its values go before the next frame, as a script's `pref set` would.
    void StoreReopened();
    // A frame of this many seconds is about to run, with the input queued since the last one.
    void Frame(double seconds);

  private:
    Recorder() = default;
    void WriteHeader(std::uint32_t seed, int scene);
    void WriteAdverts();
    void WriteStore();
    void WriteInput();
    void Write(const ScriptAction& action);
    void WriteLine(const std::string& line);
    void Stop(const std::string& why);
    void ExtendRun();
    void WatchScreen();

    std::ofstream out_;
    engine::World* world_ = nullptr;
    std::vector<engine::InputEvent> events_; // queued since the last frame
    std::vector<ScriptAction> changes_;      // made since the last frame
    double frameSeconds_ = -1;               // of the last frame written
    int screenWidth_ = 0, screenHeight_ = 0; // the game's screen at the last frame
    std::streamoff runStart_ = -1;           // where the open run's line starts; -1: none open
    int runFrames_ = 0;
    std::uint64_t frames_ = 0;
    bool ended_ = false; // nothing more is written: the replay stops where this one did
};

} // namespace lampfall

#pragma once
// The lampfall program: the world with its scenes, the window or the offscreen target, sound,
// events and pacing, and one function that runs exactly one frame, so that a browser build can
// call it from its animation callback instead of a loop of ours.
#include <chrono>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "app/StateDump.h"
#include "engine/Media.h"
#include "engine/World.h"

namespace engine {
class SdlAdOverlay;
class SdlAudio;
class SdlEvents;
class SdlPacer;
class SdlRenderer;
class SdlVideo;
} // namespace engine

namespace lampfall {

class Autoplay;
class Recorder;
class Replay;

// Who runs the frames. A browser calls each one from its animation callback and lets a page sound
// only once the player has touched it or pressed a key.
struct AppHost {
    bool pacesFrames = false;          // never sleep or wait on events between frames
    bool soundAfterFirstInput = false; // open the sound device at the player's first touch or key
};

class App {
public:
    explicit App(Options options, AppHost host = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the store, the video, sound and events, and loads the first scene.
    bool Open(std::string& error);
    // Closes the store and opens it again from its file, which another copy of the game may have
    // changed meanwhile (a browser's other tab).
    void ReopenStore();
    // One frame: events, the world's frame, present, pacing. False once the program should stop.
    bool RunOneFrame();
    // The whole run: the script if there is one, then frames until the end; the exit status.
    int Run();

    bool SaveScreenshot(const std::string& path, std::string& error);
    // The picture of the frame that has just run, drawn afresh, the advert overlay on top.
    engine::Image Picture();
    const engine::SdlRenderer& renderer() const { return *renderer_; }
    // The folder of the player's data (SDL's pref path for the game, ending in a separator) and the
    // store's file in it; empty when the system gives no such folder.
    static std::string DataFolder();
    static std::string StoreFile();
    engine::World& world() { return world_; }
    Autoplay* autoplay() { return autoplay_.get(); } // none without --autoplay
    StateDump& dump() { return dump_; }

private:
    bool StopRequested() const;
    void ReportFirstPresent();
    double PaceToNextFrame(bool presented);
    void CheckpointAtQuietMoments();
    void LeaveRoomForTheBanner();
    std::uint64_t FramesRun() const;
    void ReadScript();
    bool StartReplayAndRecording(std::uint32_t seed, std::string& error);
    double FrameSeconds() const;
    int RunScript();
    void Suspend();
    void ReleaseMemory();
    void Finish(int& status);

    Options options_;
    AppHost host_;
    engine::World world_;
    StateDump dump_;
    std::unique_ptr<engine::SdlVideo> video_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::SdlAudio> audio_;
    std::unique_ptr<engine::SdlEvents> events_;
    std::unique_ptr<engine::SdlPacer> pacer_;
    std::unique_ptr<engine::SdlAdOverlay> adOverlay_;
    std::unique_ptr<Autoplay> autoplay_;
    ParsedScript script_; // a script file, read before the run opens
    std::unique_ptr<Replay> replay_;     // the script is a recording
    std::unique_ptr<Recorder> recorder_; // --record
    bool scripted_ = false;              // a script runs the frames: they last what it says
    double delta_;
    bool quit_ = false;
    bool wasHidden_ = false;
    bool soundWaitsForPlayer_ = false;
    bool reportedFirstPresent_ = false;
    bool wasStopped_ = false;
    bool wasOver_ = false;
    int lastScene_ = -1;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace lampfall

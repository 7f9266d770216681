#pragma once
// The lampfall program: the world with its scenes, the window or the offscreen target, sound,
// events and pacing, and one function that runs exactly one frame, so that a browser build can
// call it from its animation callback instead of a loop of ours.
#include <chrono>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/StateDump.h"
#include "platform/World.h"

namespace engine {
class AdPresenter;
class SdlAdOverlay;
class SdlAudio;
class SdlEvents;
class SdlPacer;
class SdlRenderer;
class SdlVideo;
} // namespace engine

namespace lampfall {

class Autoplay;

class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the store, the video, sound and events, and loads the first scene.
    bool Open(std::string& error);
    // One frame: events, the world's frame, present, pacing. False once the program should stop.
    bool RunOneFrame();
    // The whole run: the script if there is one, then frames until the end; the exit status.
    int Run();

    bool SaveScreenshot(const std::string& path, std::string& error);
    engine::World& world() { return world_; }
    Autoplay* autoplay() { return autoplay_.get(); } // none without --autoplay
    StateDump& dump() { return dump_; }

private:
    bool StopRequested() const;
    void ReportFirstPresent();
    void CheckpointAtQuietMoments();
    void LeaveRoomForTheBanner();
    std::uint64_t FramesRun() const;
    int RunScript();
    void Suspend();
    void Finish(int& status);

    Options options_;
    engine::World world_;
    StateDump dump_;
    std::unique_ptr<engine::SdlVideo> video_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::SdlAudio> audio_;
    std::unique_ptr<engine::SdlEvents> events_;
    std::unique_ptr<engine::SdlPacer> pacer_;
    std::unique_ptr<engine::SdlAdOverlay> adOverlay_;
    std::unique_ptr<engine::AdPresenter> adverts_;
    std::unique_ptr<Autoplay> autoplay_;
    double delta_;
    bool quit_ = false;
    bool wasHidden_ = false;
    bool reportedFirstPresent_ = false;
    bool wasStopped_ = false;
    int lastScene_ = -1;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace lampfall

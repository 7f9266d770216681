#include "app/App.h"

#include <chrono>
#include <iostream>

#include "game/ads/Ads.h"
#include "app/Autoplay.h"
#include "app/HeapSettings.h"
#include "app/Recorder.h"
#include "app/Replay.h"
#include "app/ScriptRunner.h"
#include "game/ui/PopUp.h"
#include "app/SceneRegistry.h"
#include "game/assets/AssetsMadeAhead.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/Managers.h"
#include "engine/Analytics.h"
#include "engine/Application.h"
#include "engine/ExternalLinks.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/ads/AdLayout.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/headless/RecordingShare.h"
#include "engine/sdl/SdlApplication.h"
#include "engine/sdl/SdlAdOverlay.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlEvents.h"
#include "engine/sdl/SdlPacer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlVideo.h"
#include "game/scenes/InterfaceKit.h"

namespace lampfall {
namespace {
constexpr const char* kOrganisation = "Lampfall";
constexpr const char* kApplication = "Lampfall";
constexpr const char* kStoreFile = "prefs.sqlite3";

bool GameIsOver() {
    const GameManager* game = Managers::Game();
    return game && dynamic_cast<const GameOverState*>(game->State());
}

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The demo keeps to a store of its own, so that the built-in player's best score, games and
// purchases never become the player's: memory, unless --prefs names one.
std::unique_ptr<engine::Preferences> OpenStore(const Options& options) {
    const std::string& givenPath = options.prefsPath;
    if (givenPath == ":memory:" || (givenPath.empty() && options.autoplay))
        return engine::Preferences::OpenMemory();
    std::string path = givenPath;
    if (path.empty()) {
        path = App::StoreFile();
        if (path.empty()) {
            engine::Log::Write(
                "store: the system gives no folder for the player's data; playing without saving");
            return engine::Preferences::OpenMemory();
        }
    }
    return engine::Preferences::OpenFile(path);
}

// The advertising network as the player sees it, so that scripts can check the advert paths.
void WriteAdNetwork(const engine::AdNetwork& network, Json& state) {
    const engine::AdNetwork::ShownAdvert* shown = network.shown();
    const engine::AdNetwork::Counts& counts = network.counts();
    Json& section = state["adNetwork"] = Json::object();
    section["showing"] = shown ? Json(engine::AdKindName(shown->kind)) : Json();
    section["unit"] = shown ? Json(shown->unit) : Json();
    section["secondsLeft"] = shown ? Json(shown->secondsLeft()) : Json();
    section["rewardEarned"] = shown ? Json(shown->rewardEarned) : Json();
    section["banner"] = network.banner().has_value();
    for (const auto& [name, count] : {std::pair{"loadsRequested", counts.loadsRequested},
                                      {"loadsFilled", counts.loadsFilled},
                                      {"loadsFailed", counts.loadsFailed},
                                      {"showsRequested", counts.showsRequested},
                                      {"opened", counts.opened},
                                      {"showsFailed", counts.showsFailed},
                                      {"rewards", counts.rewards},
                                      {"closed", counts.closed}})
        section[name] = count;
}
} // namespace

App::App(Options options, AppHost host)
    : options_(std::move(options)), host_(host), delta_(options_.frameSeconds) {}

App::~App() {
    world_.SetApplication(nullptr); // it ends this app's loop
    world_.SetRenderer(nullptr);
    world_.SetAudioDevice(nullptr);
}

bool App::Open(std::string& error) {
    HeapSettings::Apply();
    assets::AssetsMadeAhead assets;
    if (!options_.logPath.empty()) engine::Log::SetFile(options_.logPath);
    ReadScript();
    const std::uint32_t seed = options_.seed ? *options_.seed : ClockSeed();
    world_.random().Seed(seed);
    ReopenStore();
    if (!options_.analyticsPath.empty()) world_.analytics().Open(options_.analyticsPath);
    // The adverts' chances follow the run's seed, from a generator of their own.
    world_.SetAdverts(std::make_unique<engine::LocalAdNetwork>(options_.adverts, world_.random().seed()));

    engine::SdlVideoSettings video{.width = options_.window.width,
                                   .height = options_.window.height,
                                   .offscreen = options_.headless,
                                   .fullscreen = options_.fullscreen,
                                   .renderer = options_.renderer};
    video_ = engine::SdlVideo::Open(video, &error);
    if (!video_) {
        // An accelerated renderer that cannot be had says itself what to ask for instead.
        if (!options_.headless && options_.renderer != engine::RendererChoice::Accelerated)
            error += "\nlampfall: to run without a window: --headless with --frames N or --script FILE";
        return false;
    }
    renderer_ = std::make_unique<engine::SdlRenderer>(*video_, assets.TakeArt());
    events_ = std::make_unique<engine::SdlEvents>(*video_);
    pacer_ =
        std::make_unique<engine::SdlPacer>(*video_, engine::SdlPacerSettings{.sleeps = !host_.pacesFrames});
    adOverlay_ = std::make_unique<engine::SdlAdOverlay>(
        *video_, *renderer_,
        engine::SdlAdOverlaySettings{.reserved = engine::ReservedBannerStrip{.size = Ads::kBannerSize,
                                                                             .edge = Ads::kBannerEdge,
                                                                             .fill = kit::kCard,
                                                                             .line = kit::kCardEdge}});
    // Headless runs draw only when a picture is asked for, and play sound into the recorder.
    if (!options_.headless) {
        world_.SetRenderer(renderer_.get());
        soundWaitsForPlayer_ = host_.soundAfterFirstInput;
        audio_ = std::make_unique<engine::SdlAudio>(
            engine::SdlAudioSettings{.openAtStart = !soundWaitsForPlayer_});
        world_.SetAudioDevice(audio_.get());
    }
    world_.audio().LoadClips(assets.TakeClips());
    // Quitting ends the run. A headless run opens no browser and fills no clipboard: it logs.
    const auto endRun = [this] { quit_ = true; };
    const std::string shareClass(engine::ExternalLinks::kShareClass);
    if (options_.headless) {
        world_.SetApplication(std::make_unique<engine::RecordingApplication>(endRun));
        engine::RecordingShare::Register(shareClass);
    } else {
        world_.SetApplication(std::make_unique<engine::SdlApplication>(endRun));
        engine::SdlApplication::RegisterShareClass(shareClass);
    }
    const engine::PixelSize size = video_->drawableSize();
    world_.input().SetScreenSize(size.width, size.height);

    RegisterScenes(world_, dump_);
    dump_.AddSection([this](Json& state) { WriteAdNetwork(world_.adverts(), state); });
    if (!HasScene(world_, options_.scene)) {
        error = "there is no scene with build index " + std::to_string(options_.scene);
        return false;
    }
    if (!StartReplayAndRecording(seed, error)) return false;
    world_.LoadSceneImmediately(options_.scene);
    // In a window it plays at a pace a person can follow.
    if (options_.autoplay) {
        AutoplaySettings play;
        play.seed = seed;
        play.secondsBetweenActions = options_.headless ? 0.05 : 0.12;
        autoplay_ = std::make_unique<Autoplay>(world_, play);
    }
    return true;
}

bool App::RunOneFrame() {
    const bool hidden = events_->hidden();
    const bool wait = hidden && !host_.pacesFrames;
    const engine::SdlLifecycle life = wait ? events_->WaitAndPoll(world_, 100) : events_->Poll(world_);
    if (life.quit) quit_ = true;
    if (life.suspend && !replay_) Suspend(); // a recording holds its own
    if (life.lowMemory) ReleaseMemory();
    if (life.exposed) renderer_->RedrawNextFrame();
    if (soundWaitsForPlayer_ && life.playerActed) {
        soundWaitsForPlayer_ = false;
        audio_->Open();
    }
    if (quit_) return false;
    if (life.hidden) {
        // Nothing can be seen: draw nothing and let the loop sleep on events.
        if (!wasHidden_) world_.audio().SetPaused(true);
        wasHidden_ = true;
        return true;
    }
    if (wasHidden_) {
        // Still paused if an advert covers the game.
        world_.audio().SetPaused(world_.covered());
        pacer_->Restart();
        wasHidden_ = false;
    }
    // First the screen as this frame lays it out (below a banner), then the built-in player's look
    // at it: its taps land where the frame will hit-test them.
    LeaveRoomForTheBanner();
    if (autoplay_) autoplay_->Act();
    const double seconds = FrameSeconds();
    if (recorder_) recorder_->Frame(seconds);
    // The frame: the advertising network's step (an advert's input, its time, its events), then
    // the game's frame, or only real time passing while an advert covers the game.
    engine::AdNetwork& adverts = world_.adverts();
    adverts.Step(world_.input(), engine::World::FrameStep(seconds));
    adverts.covering() ? world_.RunCoveredFrame(seconds) : world_.RunFrame(seconds);
    // A frame that ends the run shows nothing more and waits for no next frame.
    if (quit_) return false;
    CheckpointAtQuietMoments();
    if (!options_.headless) {
        // A frame that drew nothing leaves the screen as presented last.
        const bool drew = adOverlay_->Draw(world_, adverts);
        const bool presents = renderer_->PresentDue() || drew;
        if (presents) video_->Present();
        ReportFirstPresent();
        delta_ = PaceToNextFrame(presents);
    }
    return !StopRequested();
}

// A frame that changed the screen is followed by the next at the frame rate; after one that did
// not, the loop sleeps until the world or the advertising network has its next step due (a title's
// next flicker, a timed wait, an advert's load), or until an event comes, which wakes it at once.
double App::PaceToNextFrame(bool presented) {
    const bool busy = presented || autoplay_;
    const double idle =
        busy ? 0 : std::min(world_.SecondsUntilDue(), world_.adverts().SecondsUntilDue());
    return pacer_->Pace(idle);
}

// The banner's strip across the top of the screen is not the game's: the game is laid out below it
// from the first frame, banner or not, so nothing under a finger moves when one arrives or goes.
// A full-screen advert covers the whole screen, strip included, and runs no game frame.
void App::LeaveRoomForTheBanner() {
    static_assert(Ads::kBannerEdge == engine::BannerEdge::Top, "the renderer keeps room at the top only");
    const engine::PixelSize size = video_->drawableSize();
    const int inset = static_cast<int>(
        engine::AdLayout::Banner(Ads::kBannerSize, Ads::kBannerEdge, size.width, size.height).height);
    renderer_->SetTopInset(inset);
    world_.input().SetScreenSize(size.width, size.height - inset);
}

// The store's checkpoint can take some milliseconds, so it runs when nobody is playing: when the
// game stops its time (a pause, a pop-up), when a game is over (its time runs on) and when a scene
// has just been loaded. A restart loads the same scene again: its game over was the quiet moment.
void App::CheckpointAtQuietMoments() {
    const bool stopped = world_.time().timeScale == 0;
    const bool over = GameIsOver();
    const int scene = world_.activeScene();
    if ((stopped && !wasStopped_) || (over && !wasOver_) || scene != lastScene_)
        world_.prefs().Checkpoint();
    wasStopped_ = stopped;
    wasOver_ = over;
    lastScene_ = scene;
}

// The startup figure of the benchmarks: from the start of the program to the first frame shown.
void App::ReportFirstPresent() {
    if (reportedFirstPresent_) return;
    reportedFirstPresent_ = true;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_);
    engine::Log::Write("startup: first frame presented after " + std::to_string(ms.count()) + " ms");
}

bool App::StopRequested() const {
    return quit_ || (options_.frames && FramesRun() >= *options_.frames);
}

// Frames an advert covered ran no game frame, but they are frames of the run.
std::uint64_t App::FramesRun() const {
    return world_.time().frameCount + world_.coveredFrames();
}

// The store open before is closed first: it holds the file's lock.
void App::ReopenStore() {
    world_.SetPrefs(nullptr);
    world_.SetPrefs(OpenStore(options_));
    if (recorder_) recorder_->StoreReopened();
}

// The app loses the player's eye (focus, minimised, sent to the background): keep what was written
// and hold a game under way as the pause button would.
void App::Suspend() {
    world_.prefs().Checkpoint();
    PopUp::PauseForBackground();
    if (recorder_) recorder_->Note(SuspendCommand{});
}

std::string App::DataFolder() {
    return engine::SdlSystem::PrefPath(kOrganisation, kApplication);
}

std::string App::StoreFile() {
    const std::string folder = DataFolder();
    return folder.empty() ? std::string() : folder + kStoreFile;
}

// What can be made again is given back; the game and its store are untouched.
void App::ReleaseMemory() {
    renderer_->ReleaseCaches();
    engine::Log::Write(
        "memory: the system is short of memory; cached pictures let go, drawn again when needed");
}

engine::Image App::Picture() {
    // Drawn afresh: the picture of the frame that has just run, whatever the window did with it. A
    // GPU's back buffer holds no earlier frame to leave as it was.
    if (!video_->software()) renderer_->RedrawNextFrame();
    if (!world_.adverts().covering()) renderer_->Render(world_);
    adOverlay_->Draw(world_, world_.adverts());
    return engine::SdlScreenshot::Capture(*video_);
}

bool App::SaveScreenshot(const std::string& path, std::string& error) {
    if (engine::SdlScreenshot::WritePng(Picture(), path)) return true;
    error = "cannot write the screenshot " + path;
    return false;
}

// A script file is read whole before the run opens: a recording's opening sets the run up.
void App::ReadScript() {
    if (options_.scriptPath.empty() || options_.scriptPath == "-") return;
    script_ = ReadScriptFile(options_.scriptPath);
    if (script_.error) return; // reported when the script would run
    if (auto replay = Replay::Take(script_.commands)) {
        replay_ = std::make_unique<Replay>(std::move(*replay));
        replay_->SetUp(options_);
    }
}

// Before the first scene is built: what it reads at its start is what a recording holds.
bool App::StartReplayAndRecording(std::uint32_t seed, std::string& error) {
    const engine::Input& screen = world_.input();
    if (replay_ && !replay_->Start(world_.prefs(), screen.screenWidth(), screen.screenHeight(), error)) return false;
    // The window's own input would only stray into a recorded game.
    events_->SetInputMuted(replay_ != nullptr);
    if (options_.recordPath.empty()) return true;
    recorder_ = Recorder::Open(options_.recordPath, error);
    if (!recorder_) return false;
    recorder_->Start(world_, seed, options_.scene);
    return true;
}

// A scripted frame lasts what the script says, in a window too, so that a recording plays as it ran.
double App::FrameSeconds() const {
    return options_.headless || scripted_ ? options_.frameSeconds : delta_;
}

int App::RunScript() {
    ScriptRunner runner(world_, dump_,
                        {.scriptName = options_.scriptPath == "-" ? "stdin" : options_.scriptPath,
                         .stepFrame = [this] { RunOneFrame(); },
                         .stopRequested = [this] { return StopRequested(); },
                         .screenshot = [this](const std::string& file,
                                              std::string& err) { return SaveScreenshot(file, err); },
                         .setFrameSeconds = [this](double seconds) { options_.frameSeconds = seconds; },
                         .suspend = [this] { Suspend(); },
                         .changedRun =
                             [this](const ScriptAction& change) {
                                 if (recorder_) recorder_->Note(change);
                             },
                         .standardOutput = nullptr,
                         .errors = nullptr});
    scripted_ = true;
    int status = kExitOk;
    if (options_.scriptPath == "-") {
        status = runner.RunLines(std::cin);
    } else if (script_.error) {
        std::cerr << script_.error->message << '\n';
        status = kExitUsage;
    } else {
        if (script_.note) std::cerr << *script_.note << '\n';
        status = runner.Run(script_.commands);
    }
    // A window stays open after the script, and is the player's from then on.
    scripted_ = false;
    replay_.reset();
    events_->SetInputMuted(false);
    return status;
}

int App::Run() {
    int status = kExitOk;
    if (!options_.scriptPath.empty()) status = RunScript();
    // A headless run ends with its script or its frame count; a window stays open until closed.
    const bool keepGoing = !options_.headless || options_.frames;
    if (status != kExitUsage && keepGoing)
        while (!StopRequested() && RunOneFrame()) {
        }
    Finish(status);
    return status;
}

void App::Finish(int& status) {
    std::string error;
    if (!options_.dumpPath.empty() && !StateDump::Write(dump_.Build(world_), options_.dumpPath, std::cout, error)) {
        std::cerr << error << '\n';
        status = status == kExitOk ? kExitFailed : status;
    }
    if (!options_.screenshotPath.empty() && !SaveScreenshot(options_.screenshotPath, error)) {
        std::cerr << error << '\n';
        status = status == kExitOk ? kExitFailed : status;
    }
    // Closing the store checkpoints it, at a quiet moment. It closes first: nothing of the run
    // waits on the sound system.
    world_.SetPrefs(nullptr);
    if (audio_) audio_->CloseForProcessEnd();
}

} // namespace lampfall

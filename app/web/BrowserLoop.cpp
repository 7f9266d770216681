#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/sdl/SdlEventInjector.h"
#include "game/core/WorstBoard.h"

namespace lampfall {
namespace {

BrowserLoop* running = nullptr;

} // namespace

void BrowserLoop::Start(Options options) {
    running = new BrowserLoop(std::move(options)); // lives as long as the page
    // 0 frames a second: the browser's animation frames, which stop while the tab is hidden.
    emscripten_set_main_loop_arg(&BrowserLoop::FrameCallback, running, 0, false);
}

BrowserLoop* BrowserLoop::Current() {
    return running;
}

BrowserLoop::BrowserLoop(Options options) : options_(std::move(options)), store_(App::DataFolder()) {
    engine::WebPage::ShowNote("Loading...");
}

// The frame's own work, timed as the page sees it: the browser's time between frames is not ours.
void BrowserLoop::FrameCallback(void* self) {
    auto* loop = static_cast<BrowserLoop*>(self);
    const double started = emscripten_get_now();
    loop->Frame();
    if (!loop->app_) return;
    loop->workMs_[loop->framesTimed_ % kFramesTimed] = static_cast<float>(emscripten_get_now() - started);
    ++loop->framesTimed_;
}

std::string BrowserLoop::FrameWork() const {
    std::string json = "{\"frames\":" + std::to_string(framesTimed_) + ",\"ms\":[";
    const std::uint64_t kept = std::min<std::uint64_t>(framesTimed_, kFramesTimed);
    for (std::uint64_t i = framesTimed_ - kept; i < framesTimed_; ++i)
        json += (i == framesTimed_ - kept ? "" : ",") + std::to_string(workMs_[i % kFramesTimed]);
    return json + "]}";
}

std::string BrowserLoop::Recording() const {
    if (options_.recordPath.empty()) return "";
    std::ifstream in(options_.recordPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool BrowserLoop::LayWorstBoard() {
    return app_ && !ended_ && WorstBoard::Lay(app_->world());
}

bool BrowserLoop::FailLamps(int lamps) {
    return app_ && !ended_ && WorstBoard::FailLamps(lamps);
}

void BrowserLoop::Frame() {
    if (ended_ || !store_.loaded()) return;
    if (!app_ && !OpenGame()) return;
    if (reopenStore_) {
        reopenStore_ = false;
        app_->ReopenStore();
    }
    if (!app_->RunOneFrame()) return End();
    store_.SaveIfChanged(App::StoreFile());
}

bool BrowserLoop::OpenGame() {
    if (!store_.kept())
        engine::Log::Write(
            "store: this browser keeps no data for the page; playing without saving between visits");
    app_ = std::make_unique<App>(options_, AppHost{.pacesFrames = true, .soundAfterFirstInput = true});
    std::string error;
    if (!app_->Open(error)) {
        engine::Log::Write("lampfall: " + error);
        engine::WebPage::ShowNote("Lampfall cannot start here: " + error);
        ended_ = true;
        emscripten_cancel_main_loop();
        return false;
    }
    // Watched from now on: SDL's own handlers, registered as the game opened, see the page first.
    page_ = std::make_unique<engine::WebPage>(engine::WebPageHooks{
        .hidden = [this] { HiddenPage(); },
        .visible = [this] { VisiblePage(); },
        .back =
            [] {
                engine::SdlEventInjector::BackButton(true);
                engine::SdlEventInjector::BackButton(false);
            },
    });
    engine::WebPage::ShowNote("");
    return true;
}

// No animation frame comes while the tab is hidden, so the frame that takes the news runs now: it
// pauses a game under way and the sound, as a phone does for an app sent to the background. Then
// the store is saved, as the tab may never come back.
void BrowserLoop::HiddenPage() {
    if (ended_) return;
    if (!app_->RunOneFrame()) return End();
    store_.Save();
}

// Another tab of the game may have played while this one was out of sight, and saved when it went
// out of sight in turn: this tab takes up the store as that one left it instead of writing its own
// older values over it later. The store stays closed, and no frame runs, until the copy is in.
// (This tab's own changes were saved when it was hidden.)
void BrowserLoop::VisiblePage() {
    if (ended_ || !app_) return;
    app_->world().SetPrefs(nullptr);
    store_.Reload();
    reopenStore_ = true;
}

// The game has ended: the page is going away (SDL reports the app terminating), or the game ended
// itself (the back key on its first screen) and the page leaves. The store is closed and saved.
void BrowserLoop::End() {
    ended_ = true;
    emscripten_cancel_main_loop();
    app_->world().SetPrefs(nullptr);
    store_.Save();
    if (!page_->closing()) page_->Leave();
}

std::string BrowserLoop::State() {
    if (!app_ || ended_) return "null";
    return DumpJson(app_->dump().Build(app_->world()));
}

} // namespace lampfall

// For the page and its tests: the game's state as JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lampfall_state() {
    static std::string state;
    lampfall::BrowserLoop* loop = lampfall::BrowserLoop::Current();
    state = loop ? loop->State() : "null";
    return state.c_str();
}

// The frame callback's own times, as JSON (BrowserLoop::FrameWork), valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lampfall_frame_work() {
    static std::string work;
    lampfall::BrowserLoop* loop = lampfall::BrowserLoop::Current();
    work = loop ? loop->FrameWork() : "null";
    return work.c_str();
}

// The recording so far, for the page's download link and its test, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lampfall_recording() {
    static std::string recording;
    lampfall::BrowserLoop* loop = lampfall::BrowserLoop::Current();
    recording = loop ? loop->Recording() : "";
    return recording.c_str();
}

// The page's test builds the worst board in a game under way, then fails lamps on it.
extern "C" EMSCRIPTEN_KEEPALIVE int lampfall_lay_worst_board() {
    lampfall::BrowserLoop* loop = lampfall::BrowserLoop::Current();
    return loop && loop->LayWorstBoard() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int lampfall_fail_lamps(int lamps) {
    lampfall::BrowserLoop* loop = lampfall::BrowserLoop::Current();
    return loop && loop->FailLamps(lamps) ? 1 : 0;
}

#include "app/Recorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ads/LocalAdNetwork.h"
#include "game/economy/PrefKeys.h"

namespace lampfall {

namespace {

constexpr std::string_view kHeader =
    "# A Lampfall recording: a script that plays this run again, frame for frame.\n"
    "# Watch it: lampfall --script FILE (or lampfall --headless --script FILE --screenshot end.png)\n"
    "# It holds the seed, the first scene, the screen, the advert settings and the game's keys of the\n"
    "# store as the run started, then each frame's time step and the input that reached the game. It\n"
    "# plays on a store of its own in memory, made from the pref lines below; no player's store is used.\n";

// A recording stays a script the game can read: it ends, playable, short of the bound.
constexpr std::streamoff kLongestRecording =
    static_cast<std::streamoff>(kMaxScriptBytes - 2 * kMaxScriptLineBytes);

ScriptKey KeyOf(engine::Key key) {
    switch (key) {
    case engine::Key::Left:
        return ScriptKey::Left;
    case engine::Key::Right:
        return ScriptKey::Right;
    case engine::Key::Up:
        return ScriptKey::Up;
    case engine::Key::Down:
        return ScriptKey::Down;
    case engine::Key::A:
        return ScriptKey::A;
    case engine::Key::D:
        return ScriptKey::D;
    case engine::Key::Space:
        return ScriptKey::Space;
    case engine::Key::Enter:
        return ScriptKey::Enter;
    case engine::Key::Escape:
    case engine::Key::Count:
        break;
    }
    return ScriptKey::Escape;
}

std::string Digits(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TouchPhase PhaseOf(engine::InputEvent::Type type) {
    using Type = engine::InputEvent::Type;
    return type == Type::TouchDown ? TouchPhase::Down
           : type == Type::TouchUp ? TouchPhase::Up
                                   : TouchPhase::Move;
}

// The key as its own type; a key held as another type reads as absent to the game, so it is left out.
template <class T>
std::optional<PrefValue> StoredValue(const engine::Preferences& store, const PrefKey<T>& key) {
    if constexpr (std::is_same_v<T, int>)
        return store.HeldInt(key.name);
    else if constexpr (std::is_same_v<T, float>)
        return store.HeldFloat(key.name);
    else
        return store.HeldString(key.name);
}

// The game's keys the store holds, as the script lines that set them.
std::vector<PrefSetCommand> StoreAsScript(const engine::Preferences& store) {
    std::vector<PrefSetCommand> lines;
    prefkeys::ForEachKey([&](const auto& key) {
        if (auto value = StoredValue(store, key))
            lines.push_back({.key = key.name, .value = std::move(*value)});
    });
    return lines;
}

} // namespace

std::unique_ptr<Recorder> Recorder::Open(const std::string& path, std::string& error) {
    std::unique_ptr<Recorder> recorder(new Recorder());
    errno = 0;
    recorder->out_.open(path, std::ios::binary | std::ios::trunc);
    if (!recorder->out_) {
        error =
            "cannot write the recording " + path + ": " + (errno ? std::strerror(errno) : "cannot open it");
        return nullptr;
    }
    return recorder;
}

Recorder::~Recorder() {
    if (world_) world_->input().SetListener(nullptr);
    if (!ended_ && world_) WriteLine("# the run ended here, after " + std::to_string(frames_) + " frames");
}

void Recorder::Start(engine::World& world, std::uint32_t seed, int scene) {
    world_ = &world;
    screenWidth_ = world.input().screenWidth();
    screenHeight_ = world.input().screenHeight();
    WriteHeader(seed, scene);
    out_.flush();
    world.input().SetListener([this](const engine::InputEvent& event) { events_.push_back(event); });
}

void Recorder::WriteHeader(std::uint32_t seed, int scene) {
    out_ << kHeader;
    Write(RecordingCommand{});
    Write(SeedCommand{.seed = seed});
    Write(SceneCommand{.index = scene});
    Write(ScreenCommand{.width = screenWidth_, .height = screenHeight_});
    WriteAdverts();
    WriteStore();
}

void Recorder::WriteAdverts() {
    const auto* local = dynamic_cast<const engine::LocalAdNetwork*>(&world_->adverts());
    if (!local) {
        // The game asks for its first adverts in its first frame.
        out_ << "# The adverts came from a network a replay cannot ask again: it stops at the first frame.\n";
        return Stop("the adverts of this run came from a network a replay cannot ask again");
    }
    const engine::LocalAdSettings& settings = local->settings();
    const std::pair<std::string_view, std::string> lines[] = {
        {"fill", Digits(settings.fillRate)},
        {"load-delay", Digits(settings.loadDelay)},
        {"show-fail", Digits(settings.showFailRate)},
        {"length", Digits(settings.advertLength)},
        {"mode", std::string(engine::AdModeName(settings.mode))},
    };
    engine::LocalAdSettings replayed;
    for (const auto& [name, value] : lines) {
        replayed.Set(name, value);
        Write(AdSettingCommand{.name = std::string(name), .value = value});
    }
    if (!(replayed == settings)) Stop("the advert settings of this run cannot be written as a script's");
}

void Recorder::WriteStore() {
    for (PrefSetCommand& pref : StoreAsScript(world_->prefs()))
        Write(pref);
}

void Recorder::StoreReopened() {
    if (!world_) return;
    for (PrefSetCommand& pref : StoreAsScript(world_->prefs()))
        Note(pref);
}

void Recorder::Note(const ScriptAction& change) {
    if (world_) changes_.push_back(change);
}

void Recorder::Frame(double seconds) {
    if (!world_ || ended_) return;
    WatchScreen();
    // As the world counts it: the same frame, in fewer digits after a long stall.
    seconds = std::clamp(seconds, 0.0, engine::Time::kMaxDelta);
    const bool touched = !events_.empty() || !changes_.empty() || seconds != frameSeconds_;
    if (touched) {
        runStart_ = -1;
        if (seconds != frameSeconds_) Write(FrameTimeCommand{.seconds = seconds});
        frameSeconds_ = seconds;
        for (const ScriptAction& change : changes_)
            Write(change);
        changes_.clear();
        WriteInput();
    }
    ++frames_;
    if (!ended_) ExtendRun();
    out_.flush();
}

// A window resized mid-run lays the game out anew; a replay has one screen from start to end.
void Recorder::WatchScreen() {
    const engine::Input& input = world_->input();
    if (frames_ == 0) {
        screenWidth_ = input.screenWidth();
        screenHeight_ = input.screenHeight();
    }
    if (input.screenWidth() == screenWidth_ && input.screenHeight() == screenHeight_) return;
    Stop("the window changed size here; a replay plays on the screen it started on");
}

// The events in the order they were queued: a key pressed and let go at once is one `key` line,
// and of hovers in a row only the last counts, as the input takes them.
void Recorder::WriteInput() {
    using Type = engine::InputEvent::Type;
    for (std::size_t i = 0; i < events_.size() && !ended_; ++i) {
        const engine::InputEvent& event = events_[i];
        const engine::InputEvent* next = i + 1 < events_.size() ? &events_[i + 1] : nullptr;
        switch (event.type) {
        case Type::KeyDown:
        case Type::KeyUp: {
            if (event.key == engine::Key::Count) break;
            const bool tap =
                event.type == Type::KeyDown && next && next->type == Type::KeyUp && next->key == event.key;
            const KeyStroke stroke = tap                           ? KeyStroke::Press
                                     : event.type == Type::KeyDown ? KeyStroke::Down
                                                                   : KeyStroke::Up;
            Write(KeyCommand{.key = KeyOf(event.key), .stroke = stroke});
            i += tap ? 1 : 0;
            break;
        }
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp:
            Write(TouchCommand{.phase = PhaseOf(event.type),
                               .x = event.position.x,
                               .y = event.position.y,
                               .finger = event.finger});
            break;
        case Type::PointerMove:
            if (!next || next->type != Type::PointerMove)
                Write(HoverCommand{.x = event.position.x, .y = event.position.y});
            break;
        }
    }
    events_.clear();
}

// Only what reads back as the same command is written; anything else ends the recording there.
void Recorder::Write(const ScriptAction& action) {
    if (ended_) return;
    const std::string line = ScriptLine(action);
    const ParsedLine parsed = ParseScriptLine(line, 1);
    if (!parsed.command || !(parsed.command->action == action))
        return Stop("this run holds something a script cannot say exactly: " + line.substr(0, 200));
    WriteLine(line);
}

void Recorder::WriteLine(const std::string& line) {
    out_ << line << '\n';
    if (out_.tellp() > kLongestRecording) {
        out_ << "# The recording ends here: a script holds at most " << kMaxScriptBytes / (1024 * 1024)
             << " MB.\n";
        ended_ = true;
    }
}

// The replay ends here too, saying why.
void Recorder::Stop(const std::string& why) {
    if (ended_) return;
    runStart_ = -1;
    WriteLine(ScriptLine(StopCommand{.message = why}));
    out_.flush();
    ended_ = true;
}

// The open run's line is the last in the file; its count only grows, so the new line covers the old.
void Recorder::ExtendRun() {
    if (runStart_ < 0) {
        runStart_ = out_.tellp();
        runFrames_ = 0;
    }
    ++runFrames_;
    out_.seekp(runStart_);
    WriteLine(ScriptLine(FramesCommand{.count = runFrames_}));
    if (runFrames_ == std::numeric_limits<int>::max()) runStart_ = -1;
}

} // namespace lampfall

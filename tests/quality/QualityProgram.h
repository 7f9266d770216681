#pragma once
// The lampfall program in this process, headless, with the rules of GameInvariants checked after
// every frame; and the knobs that let scripts/soak run the same tests far longer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/App.h"
#include "app/Autoplay.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "tests/quality/GameInvariants.h"

namespace lampfalltest {

// A whole number from the environment, or the CI default when it is unset or not a number.
inline std::uint64_t Knob(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return *end == '\0' ? value : fallback;
}

inline std::string FreshStorePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("lampfall-quality-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return (folder / "prefs.sqlite3").string();
}

// The program as `lampfall --headless --seed SEED --prefs PATH [--autoplay]` runs it.
inline lampfall::Options HeadlessOptions(std::uint32_t seed, const std::string& prefsPath, bool autoplay) {
    lampfall::Options options;
    options.headless = true;
    options.seed = seed;
    options.prefsPath = prefsPath;
    options.autoplay = autoplay;
    return options;
}

class QualityProgram {
  public:
    explicit QualityProgram(lampfall::Options options) : app_(std::move(options)) {
        engine::Log::SetQuiet(true);
        std::string error;
        opened_ = app_.Open(error);
        EXPECT_TRUE(opened_) << error;
        // In this process a quit (the menu's back key, its exit button) is only taken down: the
        // run goes on, and the test decides when it ends.
        app_.world().SetApplication(std::make_unique<engine::RecordingApplication>());
        if (opened_) Expect(invariants_.Check(app_.world()));
    }
    ~QualityProgram() {
        // What App::Run does on the way out: close the store at a quiet moment.
        app_.world().SetPrefs(nullptr);
        engine::Log::SetQuiet(false);
    }
    QualityProgram(const QualityProgram&) = delete;
    QualityProgram& operator=(const QualityProgram&) = delete;

    // One frame of the program, then every rule; false once a rule broke (reported) or the
    // program wants to stop.
    bool Step() {
        if (!opened_ || broken_) return false;
        const bool goesOn = app_.RunOneFrame();
        Expect(invariants_.Check(app_.world()));
        return goesOn && !broken_;
    }

    lampfall::App& app() { return app_; }
    engine::World& world() { return app_.world(); }
    const InvariantFigures& figures() const { return invariants_.figures(); }
    bool broken() const { return broken_; }

  private:
    void Expect(const std::vector<std::string>& broken) {
        for (const std::string& rule : broken)
            ADD_FAILURE() << "frame " << app_.world().time().frameCount << ": " << rule;
        broken_ = broken_ || !broken.empty();
    }

    lampfall::App app_;
    GameInvariants invariants_;
    bool opened_ = false;
    bool broken_ = false;
};

} // namespace lampfalltest

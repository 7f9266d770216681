// How long the store holds up a frame in real play: the program runs headless with the built-in
// player on a file store, and every call into SQLite made inside a frame is timed (the linker
// sends sqlite3_step, sqlite3_exec and sqlite3_wal_checkpoint_v2 through the wrappers below).
// The goal: no frame spends more than 20 ms in the store. The checkpoints run at the game's quiet
// moments (a pause, a game over, a scene load) and count for the frame they run in.
//
// The run starts in the game scene and the player always restarts a finished game, so that the
// hour is all play: the menu writes nothing to the store.
//
//   store_frames [FRAMES] [SEED] [MISPLACED_PER_THOUSAND]
//     FRAMES   frames of 1/60 s to play (default 216000: an hour of play)
//     SEED     the run's seed (default 1)
//     MISPLACED_PER_THOUSAND  pieces the player drops anywhere, so that games end (default 120)
//
// Exit status 0 when the goal holds, 1 when a frame spent longer, 2 on a bad command line.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <unistd.h>

#include "Samples.h"
#include "app/App.h"
#include "app/Autoplay.h"
#include "game/core/SceneIndex.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

constexpr double kGoalSeconds = 0.020;

// The processor time of this thread: beside the wall-clock time, it tells working from waiting
// (for the disk, or for a processor on a busy machine).
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the store did in the current frame.
struct StoreClock {
    double seconds = 0;
    double working = 0; // of them, on the processor
    double checkpointSeconds = 0;
    int calls = 0;
    double longestCall = 0;

    void Begin() { *this = {}; }
    void Add(double s, double cpu, bool checkpoint) {
        seconds += s;
        working += cpu;
        if (checkpoint) checkpointSeconds += s;
        ++calls;
        longestCall = std::max(longestCall, s);
    }
};
StoreClock g_frame;

template <class F> auto Timed(bool checkpoint, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadSeconds();
    const auto result = f();
    g_frame.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                ThreadSeconds() - cpu, checkpoint);
    return result;
}

} // namespace

extern "C" {
int __real_sqlite3_step(sqlite3_stmt* statement);
int __real_sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* arg,
                        char** error);
int __real_sqlite3_wal_checkpoint_v2(sqlite3* db, const char* name, int mode, int* log, int* done);

int __wrap_sqlite3_step(sqlite3_stmt* statement) {
    return Timed(false, [&] { return __real_sqlite3_step(statement); });
}
int __wrap_sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* arg,
                        char** error) {
    return Timed(false, [&] { return __real_sqlite3_exec(db, sql, callback, arg, error); });
}
int __wrap_sqlite3_wal_checkpoint_v2(sqlite3* db, const char* name, int mode, int* log, int* done) {
    return Timed(true, [&] { return __real_sqlite3_wal_checkpoint_v2(db, name, mode, log, done); });
}
}

namespace {

struct Plan {
    std::uint64_t frames = 216'000;
    std::uint32_t seed = 1;
    int misplacedPerThousand = 120;
};

bool ReadPlan(int argc, char** argv, Plan& plan) {
    if (argc > 4) return false;
    char* end = nullptr;
    if (argc > 1) plan.frames = std::strtoull(argv[1], &end, 10);
    if (argc > 1 && (*end || plan.frames == 0)) return false;
    if (argc > 2) plan.seed = static_cast<std::uint32_t>(std::strtoul(argv[2], &end, 10));
    if (argc > 2 && *end) return false;
    if (argc > 3) plan.misplacedPerThousand = static_cast<int>(std::strtol(argv[3], &end, 10));
    return argc <= 3 || (!*end && plan.misplacedPerThousand >= 0 && plan.misplacedPerThousand <= 1000);
}

struct Figures {
    std::uint64_t frames = 0;
    std::uint64_t framesWithStoreWork = 0;
    std::uint64_t calls = 0;
    std::uint64_t framesWithCheckpoint = 0;
    std::uint64_t framesOverGoal = 0;
    double longestStoreInFrame = 0;
    double longestFrameWorking = 0; // of it, on the processor
    std::uint64_t longestFrameIndex = 0;
    double longestSetFrame = 0;        // store time of the worst frame without a checkpoint
    double longestCheckpointFrame = 0; // and of the worst with one
    double longestCall = 0;
    double longestFrame = 0; // the whole frame, store or not
    benchsupport::Samples storeFrames;
    benchsupport::Samples checkpoints;

    void Note(double frameSeconds) {
        ++frames;
        longestFrame = std::max(longestFrame, frameSeconds);
        if (g_frame.calls == 0) return;
        ++framesWithStoreWork;
        calls += static_cast<std::uint64_t>(g_frame.calls);
        storeFrames.Add(g_frame.seconds);
        longestCall = std::max(longestCall, g_frame.longestCall);
        if (g_frame.checkpointSeconds > 0) {
            ++framesWithCheckpoint;
            checkpoints.Add(g_frame.checkpointSeconds);
            longestCheckpointFrame = std::max(longestCheckpointFrame, g_frame.seconds);
        } else {
            longestSetFrame = std::max(longestSetFrame, g_frame.seconds);
        }
        if (g_frame.seconds > kGoalSeconds) ++framesOverGoal;
        if (g_frame.seconds > longestStoreInFrame) {
            longestStoreInFrame = g_frame.seconds;
            longestFrameWorking = g_frame.working;
            longestFrameIndex = frames;
        }
    }
};

double Ms(double seconds) {
    return seconds * 1e3;
}

void Print(const Plan& plan, Figures& f, const lampfall::AutoplayStats& player, double exitSeconds) {
    std::cout << std::fixed << std::setprecision(3) << "store_frames: " << f.frames << " frames (seed "
              << plan.seed << ", " << player.gamesOver << " games over, " << player.piecesPlanned
              << " pieces)\n"
              << "  frames with store work: " << f.framesWithStoreWork << ", calls into SQLite: " << f.calls
              << ", frames with a checkpoint: " << f.framesWithCheckpoint << "\n"
              << "  store time in such a frame: median " << Ms(f.storeFrames.Median()) << " ms, p99 "
              << Ms(f.storeFrames.Percentile(0.99)) << " ms\n"
              << "  longest store time in a frame: " << Ms(f.longestStoreInFrame) << " ms (frame "
              << f.longestFrameIndex << ", " << Ms(f.longestFrameWorking)
              << " ms of it on the processor, the rest waiting); with sets only " << Ms(f.longestSetFrame)
              << " ms, with a checkpoint " << Ms(f.longestCheckpointFrame) << " ms\n"
              << "  checkpoints: median " << Ms(f.checkpoints.Median()) << " ms, p99 "
              << Ms(f.checkpoints.Percentile(0.99)) << " ms\n"
              << "  longest single call: " << Ms(f.longestCall)
              << " ms; longest frame overall: " << Ms(f.longestFrame) << " ms\n"
              << "  closing the store at exit (its checkpoint, outside any frame): " << Ms(exitSeconds)
              << " ms\n"
              << "  goal, no frame over " << Ms(kGoalSeconds) << " ms in the store: "
              << (f.framesOverGoal == 0 ? "met" : "MISSED by " + std::to_string(f.framesOverGoal) + " frames")
              << "\n";
}

} // namespace

int main(int argc, char** argv) {
    Plan plan;
    if (!ReadPlan(argc, argv, plan)) {
        std::cerr << "usage: store_frames [FRAMES] [SEED] [MISPLACED_PER_THOUSAND]\n";
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lampfall-store-frames-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    lampfall::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = plan.seed;
    options.prefsPath = (folder / "prefs.sqlite3").string();
    options.scene = lampfall::kGameScene;
    engine::Log::SetQuiet(true);
    Figures figures;
    lampfall::AutoplayStats player;
    double exitSeconds = 0;
    {
        lampfall::App app(options);
        std::string error;
        if (!app.Open(error)) {
            std::cerr << "store_frames: " << error << '\n';
            return 1;
        }
        lampfall::AutoplaySettings& play = app.autoplay()->settings();
        play.blunderChance = plan.misplacedPerThousand / 1000.0;
        play.homeChance = 0;
        for (std::uint64_t i = 0; i < plan.frames; ++i) {
            g_frame.Begin();
            const double seconds = benchsupport::Seconds([&] { app.RunOneFrame(); });
            figures.Note(seconds);
        }
        player = app.autoplay()->stats();
        exitSeconds = benchsupport::Seconds([&] { app.world().SetPrefs(nullptr); });
    }
    std::filesystem::remove_all(folder);
    Print(plan, figures, player, exitSeconds);
    return figures.framesOverGoal == 0 ? 0 : 1;
}

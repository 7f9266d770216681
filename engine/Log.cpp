/*
 * Copies each line to standard error, an append-mode file and a capture list, as one process-wide
 * state shared by all the calls directs.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool quiet = false;
    bool capturing = false;
    std::vector<std::string> captured;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    if (!s.quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushing after each line keeps it in the file even if the process dies straight
        // afterwards.
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.emplace_back(line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    // The file pointer is null here, so this nested Write skips the file and cannot recurse.
    if (!path.empty() && !s.file) Write("log: cannot open " + path + " for writing");
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::StartCapture() {
    State().capturing = true;
    State().captured.clear();
}

std::vector<std::string> Log::TakeCaptured() {
    std::vector<std::string> lines;
    // Swapping empties the stored list but leaves capturing on, so later lines gather for the next
    // call.
    lines.swap(State().captured);
    return lines;
}

} // namespace engine

#pragma once
// The debug log: one line per message, to standard error and, when asked, to a file.
// Tests can capture the lines to check what the game reported.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void Write(std::string_view line);
    // Also append every line to this file (empty path: stop writing to a file).
    static void SetFile(const std::string& path);
    // Quiet stops the echo to standard error (tests); captured lines are still kept.
    static void SetQuiet(bool quiet);
    static void StartCapture();
    static std::vector<std::string> TakeCaptured();
};

inline void DebugLog(std::string_view line) { Log::Write(line); }

} // namespace engine

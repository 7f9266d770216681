/*
 * Registers a platform class whose share method records its three strings and logs them instead of
 * showing anything. All registered class names write to one list, which grows until Clear.
 */
#include "engine/headless/RecordingShare.h"

#include "engine/Log.h"
#include "engine/PlatformClass.h"

namespace engine {
namespace {
std::vector<RecordingShare::Shared>& Record() {
    static std::vector<RecordingShare::Shared> record;
    return record;
}

void TakeDown(const std::string& className, const PlatformClass::Args& args) {
    if (args.size() != 3) {
        Log::Write(className + ".share takes a heading, a subject and a text, got " +
                   std::to_string(args.size()) + " strings: nothing shared");
        return;
    }
    Record().push_back({args[0], args[1], args[2]});
    Log::Write("share: '" + args[0] + "' taken down, not shown (" + std::to_string(args[2].size()) +
               " characters of text)");
}
} // namespace

void RecordingShare::Register(const std::string& className) {
    // The name is captured by value, so the callable does not depend on the caller's string.
    PlatformClass::Register(
        className, {{"share", [className](const PlatformClass::Args& args) { TakeDown(className, args); }}});
}

// This is the live list, not a snapshot: a later share or Clear invalidates references to its
// entries.
const std::vector<RecordingShare::Shared>& RecordingShare::shared() {
    return Record();
}

void RecordingShare::Clear() {
    Record().clear();
}

} // namespace engine

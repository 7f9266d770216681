/*
 * Counts quit requests and lists the addresses it is asked to open, logging each call; a quit has
 * further effect only through the optional callback.
 */
#include "engine/Application.h"

#include <utility>

#include "engine/Log.h"

namespace engine {
RecordingApplication::RecordingApplication(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}

void RecordingApplication::Quit() {
    ++quitRequests_;
    Log::Write("application: quit requested");
    if (onQuit_) onQuit_();
}

// True means the address was listed; an empty one is refused and leaves the list unchanged.
bool RecordingApplication::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Write("application: no address to open");
        return false;
    }
    openedUrls_.push_back(url);
    Log::Write("application: " + url + " taken down, not opened (no browser here)");
    return true;
}

} // namespace engine

#pragma once
// The share class of headless runs and tests: it takes down what would have been shared, with a log
// line, and shows nothing.
#include <string>
#include <vector>

namespace engine {

class RecordingShare {
  public:
    struct Shared {
        std::string heading;
        std::string subject;
        std::string text;
        friend bool operator==(const Shared&, const Shared&) = default;
    };

    // Makes the class known to PlatformClass under this name, with its static method "share".
    static void Register(const std::string& className);
    // What was shared since the start or the last Clear, oldest first.
    static const std::vector<Shared>& shared();
    static void Clear();
};

} // namespace engine

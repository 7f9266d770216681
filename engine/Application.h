#pragma once
// What the game asks of the system it runs on beside the engine: to quit, and to open a web address
// in the system's browser or store app. The program gives its world the answer of its platform;
// until it does (tests, tools), the world's recording one takes the requests down and does nothing
// else, so that no test opens a browser or ends its own process.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application {
  public:
    virtual ~Application() = default;

    // Ends the program once the frame under way is over.
    virtual void Quit() = 0;
    // Opens the address; false, with a log line, when the system cannot.
    virtual bool OpenURL(const std::string& url) = 0;
};

// Takes every request down with a log line and, for a quit, calls `onQuit` if there is one: a
// headless run ends, a test only looks.
class RecordingApplication final : public Application {
  public:
    explicit RecordingApplication(std::function<void()> onQuit = {});

    void Quit() override;
    bool OpenURL(const std::string& url) override;

    int quitRequests() const { return quitRequests_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  private:
    std::function<void()> onQuit_;
    int quitRequests_ = 0;
    std::vector<std::string> openedUrls_;
};

} // namespace engine

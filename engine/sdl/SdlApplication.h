#pragma once
// The desktop's answers to the game's requests: quitting ends the program's loop, web addresses
// open in the system's browser through SDL (never through a shell), and the share class puts what
// is shared on the clipboard, where the player can paste it anywhere.
#include <functional>
#include <string>

#include "engine/Application.h"

namespace engine {

class SdlApplication final : public Application {
  public:
    // `quit` ends the program's loop: the program decides how its frames stop.
    explicit SdlApplication(std::function<void()> quit);

    void Quit() override;
    bool OpenURL(const std::string& url) override;

    // Makes the desktop's share class known to PlatformClass under this name, with its static method
    // "share" (heading, subject, text).
    static void RegisterShareClass(const std::string& className);

  private:
    std::function<void()> quit_;
};

} // namespace engine

#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/PlatformClass.h"
#include "engine/Sequence.h"

namespace lampfall {

// Shares a fixed heading and text through the share class on the platform's side (the phone's
// share sheet; on a desktop, the clipboard). The class is found by its name, a build setting, before
// the first frame.
class Share : public engine::ComponentOf<Share> {
  public:
    static constexpr double kShareWaitSeconds = 1;

    std::string title;                             // the heading of the share dialog
    std::string content;                           // the text shared
    static engine::PlatformClass sharePluginClass; // shared: the last Share to start sets it

    void Start() override;

    void ShareButton();
    engine::Sequence WaitShare();
    // The share class's static method "share" with the three strings, in this order.
    static void CallShare(const std::string& handline, const std::string& subject, const std::string& text);
};

} // namespace lampfall

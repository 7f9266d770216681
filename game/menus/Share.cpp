/*
 * Waits, then passes three strings to a platform class that Start looks up for all instances.
 * CallShare is static and looks nothing up, so a Start must have run before it.
 */
#include "game/menus/Share.h"

#include "engine/ExternalLinks.h"

namespace lampfall {

engine::PlatformClass Share::sharePluginClass;

void Share::Start() {
    sharePluginClass = engine::PlatformClass::Find(engine::ExternalLinks::kShareClass);
}

void Share::ShareButton() {
    StartSequence(WaitShare());
}

// The dialog has no subject line of its own.
engine::Sequence Share::WaitShare() {
    co_await engine::wait::Seconds(kShareWaitSeconds);
    // Both texts are read after the wait.
    CallShare(title, "", content);
}

void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text) {
    sharePluginClass.CallStatic("share", {handline, subject, text});
}

} // namespace lampfall

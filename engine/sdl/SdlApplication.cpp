/*
 * Carries out the game's requests to quit, to open a web address and to share, using a callback
 * and SDL. A share arrives through the method registered with PlatformClass, has its argument
 * count checked and ends as text on the clipboard. Failures are logged and, for addresses, also
 * returned.
 */
#include "engine/sdl/SdlApplication.h"

#include <SDL.h>

#include <utility>

#include "engine/Log.h"
#include "engine/PlatformClass.h"

namespace engine {
namespace {

// Heading, subject (when there is one) and text, a line each, as a message would carry them.
std::string ClipboardText(const PlatformClass::Args& args) {
    // Needs exactly three strings, which CopyToClipboard checks first. "Hi", "" and "Play" give
    // two lines, with no blank one for the missing subject.
    std::string text = args[0];
    if (!args[1].empty()) text += "\n" + args[1];
    return text + "\n" + args[2];
}

void CopyToClipboard(const std::string& className, const PlatformClass::Args& args) {
    if (args.size() != 3) {
        Log::Write(className + ".share takes a heading, a subject and a text, got " +
                   std::to_string(args.size()) + " strings: nothing shared");
        return;
    }
    if (SDL_SetClipboardText(ClipboardText(args).c_str()) != 0) {
        Log::Write("share: cannot put '" + args[0] + "' on the clipboard: " + SDL_GetError());
        return;
    }
    Log::Write("share: '" + args[0] + "' is on the clipboard, ready to paste");
}

} // namespace

SdlApplication::SdlApplication(std::function<void()> quit) : quit_(std::move(quit)) {}

void SdlApplication::Quit() {
    // Calling an empty std::function would throw, so without a callback quitting does nothing.
    if (quit_) quit_();
}

bool SdlApplication::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Write("application: no address to open");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Write("application: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    // The address was handed to the system, which does not prove that a page opened.
    return true;
}

void SdlApplication::RegisterShareClass(const std::string& className) {
    // The name is captured by value because the registered method runs after this call has
    // returned.
    PlatformClass::Register(className, {{"share", [className](const PlatformClass::Args& args) {
                                             CopyToClipboard(className, args);
                                         }}});
}

} // namespace engine

#include "engine/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>

namespace engine {
namespace {

// clang-format off

// A history entry of our own over the page's: the back gesture takes it off instead of leaving,
// and it is put back at once, so the next back gesture is the game's too. A reloaded page is on
// its entry already.
EM_JS(void, TrapBackGesture, (void* self, std::intptr_t callback), {
    if (!(history.state && history.state.lampfall)) history.pushState({lampfall: true}, "");
    Module["lampfallBack"] = function() {
        history.pushState({lampfall: true}, "");
        dynCall("vi", callback, [self]);
    };
    addEventListener("popstate", Module["lampfallBack"]);
});

EM_JS(void, ReleaseBackGesture, (), {
    removeEventListener("popstate", Module["lampfallBack"]);
    delete Module["lampfallBack"];
});

// The sound device is opened in the frame after the player's first touch or key, but a browser
// lets a page start sound only inside the handler of such an event: the audio context SDL will use
// is made and started here.
EM_JS(void, UnlockSoundAtFirstGesture, (), {
    const kinds = ["pointerup", "touchend", "keydown", "mousedown"];
    const unlock = function() {
        const sdl = Module["SDL2"] = Module["SDL2"] || {};
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!sdl.audioContext && Context) sdl.audioContext = new Context();
        if (!sdl.audioContext) return;
        sdl.audioContext.resume();
        if (sdl.audioContext.state === "running")
            kinds.forEach(function(kind) { removeEventListener(kind, unlock, true); });
    };
    kinds.forEach(function(kind) { addEventListener(kind, unlock, true); });
});

// The page is being closed or reloaded: SDL then reports the app as terminating.
EM_JS(void, WatchClosing, (), {
    const closing = function() { Module["lampfallClosing"] = true; };
    addEventListener("beforeunload", closing);
    addEventListener("pagehide", closing);
});

EM_JS(int, PageClosing, (), { return Module["lampfallClosing"] ? 1 : 0; });

EM_JS(void, SetNote, (const char* text), {
    const note = document.getElementById("note");
    if (!note) return;
    note.textContent = UTF8ToString(text);
    note.hidden = note.textContent === "";
});

EM_JS(void, GoBack, (), { history.go(-2); });

// clang-format on

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    const WebPageHooks& hooks = static_cast<WebPage*>(self)->hooks();
    if (event->hidden && hooks.hidden) hooks.hidden();
    if (!event->hidden && hooks.visible) hooks.visible();
    return EM_FALSE;
}

void OnBack(void* self) {
    const WebPageHooks& hooks = static_cast<WebPage*>(self)->hooks();
    if (hooks.back) hooks.back();
}

} // namespace

WebPage::WebPage(WebPageHooks hooks) : hooks_(std::move(hooks)) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    TrapBackGesture(this, reinterpret_cast<std::intptr_t>(&OnBack));
    UnlockSoundAtFirstGesture();
    WatchClosing();
}

// The page's visibility handlers go together, SDL's among them: this is the end of the game on the
// page anyway.
WebPage::~WebPage() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    ReleaseBackGesture();
}

void WebPage::ShowNote(const std::string& text) {
    SetNote(text.c_str());
}

bool WebPage::closing() const {
    return PageClosing() != 0;
}

void WebPage::Leave() {
    ShowNote("Lampfall has ended. Reload the page to play again.");
    GoBack();
}

} // namespace engine

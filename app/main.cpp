#include <iostream>
#include <string_view>
#include <utility>

#include "app/App.h"
#include "app/RunGuarded.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The browser plays with the defaults; the page's first load then carries no command-line parser.
// The one argument the page passes is `--record`, when its address asks for a recording.
int RunProgram(int argc, char** argv) {
    lampfall::Options options;
    if (argc == 2 && std::string_view(argv[1]) == "--record")
        options.recordPath = lampfall::BrowserLoop::kRecordingFile;
    // The browser runs the frames from its animation callback; main returns and the game lives on.
    lampfall::BrowserLoop::Start(std::move(options));
    return lampfall::kExitOk;
}
#else
int RunProgram(int argc, char** argv) {
    using namespace lampfall;
    ParsedOptions parsed = ParseOptions(argc, argv);
    if (parsed.exitStatus) {
        (*parsed.exitStatus == kExitOk ? std::cout : std::cerr) << parsed.message;
        return *parsed.exitStatus;
    }
    if (parsed.options.headless && parsed.options.scriptPath.empty() && !parsed.options.frames) {
        std::cerr << "lampfall: a headless run needs --frames N or --script FILE to know when to stop\n";
        return kExitUsage;
    }
    App app(parsed.options);
    std::string error;
    if (!app.Open(error)) {
        std::cerr << "lampfall: " << error << '\n';
        return kExitFailed;
    }
    return app.Run();
}
#endif

} // namespace

#ifdef LAMPFALL_SDL_MAIN
// SDL's Android activity loads the game as libmain.so and calls SDL_main by name, once SDL is set up.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
    return lampfall::RunGuarded([&] { return RunProgram(argc, argv); }, std::cerr);
}
#else
int main(int argc, char** argv) {
    return lampfall::RunGuarded([&] { return RunProgram(argc, argv); }, std::cerr);
}
#endif

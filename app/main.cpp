#include <iostream>

#include "app/App.h"

int main(int argc, char** argv) {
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

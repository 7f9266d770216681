// libmain.so as SDL's Android activity uses it: loaded by path, its SDL_main found by name and
// called with the program's arguments, running the whole game.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {

using EntryPoint = int (*)(int, char**);

// Each case is one run of the program through the library's C entry point, judged by the exit
// status it returns. The fixture loads the library before the test and unloads it afterwards, so
// the entry found in between stays valid for the whole call.
struct RunCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class MainLibrary : public ::testing::TestWithParam<RunCase> {
  protected:
    // RTLD_NOW resolves every symbol here, so a missing one shows as a null library and not as a
    // crash in mid-run. The test body reports it.
    MainLibrary() : library(dlopen(LAMPFALL_MAIN_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~MainLibrary() override {
        if (library) dlclose(library);
    }
    void* library;
};

TEST_P(MainLibrary, ExportsSdlMainWhichRunsTheProgram) {
    ASSERT_NE(library, nullptr) << dlerror();
    const auto entry = reinterpret_cast<EntryPoint>(dlsym(library, "SDL_main"));
    ASSERT_NE(entry, nullptr) << "SDL's activity looks the entry up by this name";
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), "lampfall");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // C programs expect a null after the last argument, and it is not counted: "--help" gives a
    // count of two and three pointers. They point into args, which must stay unchanged until the
    // call returns.
    argv.push_back(nullptr);
    EXPECT_EQ(entry(static_cast<int>(args.size()), argv.data()), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(AndroidLib, MainLibrary,
                         ::testing::Values(RunCase{"help", {"--help"}, 0},
                                           RunCase{"headless_frames",
                                                   {"--headless", "--frames", "30", "--prefs",
                                                    ":memory:", "--seed", "1"},
                                                   0},
                                           RunCase{"bad_option", {"--no-such-option"}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

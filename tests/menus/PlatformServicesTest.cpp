// What the menu asks of the platform: the application's quit and addresses, and the registry of
// platform-side classes the share class is found in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlatformClass.h"
#include "engine/World.h"

namespace {

using engine::PlatformClass;

// Each test declares one first. The class registry is shared by the whole program, so the
// destructor takes the test class out again, even when an assertion ends the test early.
struct Capture {
    Capture() {
        engine::Log::SetQuiet(true);
        engine::Log::StartCapture();
    }
    ~Capture() {
        PlatformClass::Unregister("com.example.Test");
    }
    std::vector<std::string> Logged() { return engine::Log::TakeCaptured(); }
};

TEST(Application, UntilOneIsInstalledRequestsAreOnlyTakenDown) {
    Capture log;
    engine::World world;
    engine::Application& app = world.application();
    app.Quit();
    EXPECT_TRUE(app.OpenURL("https://example.com/a"));
    // A cast to a reference throws std::bad_cast if the type is another, so this line also checks
    // that a world with no application set supplies a recording one.
    const auto& recorder = dynamic_cast<const engine::RecordingApplication&>(app);
    EXPECT_EQ(recorder.quitRequests(), 1);
    EXPECT_EQ(recorder.openedUrls(), std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(log.Logged().size(), 2u) << "one line for each";
}

TEST(Application, ARecordingApplicationCallsItsQuitAndRefusesAnEmptyAddress) {
    Capture log;
    int ended = 0;
    engine::RecordingApplication app([&] { ++ended; });
    app.Quit();
    EXPECT_EQ(ended, 1);
    // An empty address is refused with false and is not taken down, so the list of opened
    // addresses stays empty.
    EXPECT_FALSE(app.OpenURL(""));
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST(PlatformClass, FindsARegisteredClassAndCallsItsStaticMethod) {
    Capture log;
    std::vector<PlatformClass::Args> calls;
    // The lambda keeps a reference to `calls`, so the vector has to be alive whenever the method
    // is called. The arguments arrive as one list, in the order they were passed.
    PlatformClass::Register("com.example.Test",
                            {{"share", [&](const auto& args) { calls.push_back(args); }}});
    const PlatformClass found = PlatformClass::Find("com.example.Test");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found.CallStatic("share", {"a", "b", "c"}));
    EXPECT_EQ(calls, (std::vector<PlatformClass::Args>{{"a", "b", "c"}}));
}

TEST(PlatformClass, AMissingClassOrMethodIsLoggedAndNothingIsCalled) {
    Capture log;
    int called = 0;
    PlatformClass::Register("com.example.Test", {{"share", [&](const auto&) { ++called; }}});
    // A failed lookup still gives a handle that can be called. It is false in a condition, keeps
    // the name it was asked for so the log can show it, and answers each call with false.
    const PlatformClass missing = PlatformClass::Find("com.example.Missing");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.CallStatic("share", {}));
    EXPECT_FALSE(PlatformClass::Find("com.example.Test").CallStatic("open", {}));
    EXPECT_FALSE(PlatformClass().CallStatic("share", {}));
    EXPECT_EQ(called, 0);
    // The lines come in the order of the misses: the failed lookup, the call on its empty handle,
    // the unknown method of a class that exists, and the call on a default handle, which has no
    // name and is logged as (none).
    EXPECT_EQ(log.Logged(), (std::vector<std::string>{
                                "platform class com.example.Missing: not found; calls to it do nothing",
                                "platform class com.example.Missing: not there, share not called",
                                "platform class com.example.Test: no static method open, not called",
                                "platform class (none): not there, share not called",
                            }));
}

TEST(PlatformClass, AHandleKeepsTheClassItFoundWhenTheClassIsReplacedOrRemoved) {
    Capture log;
    std::string heard;
    PlatformClass::Register("com.example.Test", {{"share", [&](const auto&) { heard += "first "; }}});
    const PlatformClass first = PlatformClass::Find("com.example.Test");
    PlatformClass::Register("com.example.Test", {{"share", [&](const auto&) { heard += "second "; }}});
    // The old handle adds "first ", a new lookup adds "second ", and the old handle adds "first "
    // again even after the class is gone. A holder that wants the replacement has to look it up
    // again.
    first.CallStatic("share", {});
    PlatformClass::Find("com.example.Test").CallStatic("share", {});
    PlatformClass::Unregister("com.example.Test");
    first.CallStatic("share", {});
    EXPECT_EQ(heard, "first second first ");
    EXPECT_FALSE(PlatformClass::Find("com.example.Test"));
}

} // namespace

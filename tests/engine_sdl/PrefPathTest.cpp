// Where the player's data goes: an absolute folder whatever XDG_DATA_HOME and HOME hold, and none
// (said in the log) when nothing gives one; never a folder at the root or wherever the game started.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/Log.h"
#include "engine/sdl/SdlSystem.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A name of its own, so that a folder called this at the root can be put down to PrefPath.
constexpr const char* kOrganisation = "LampfallPrefPathTest";
constexpr const char* kApplication = "Game";

// Sets (or unsets, with nullopt) an environment variable for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the variable is set, since setenv may make getenv's pointer
        // invalid. was_ stays empty when the variable was unset, which differs from set to "".
        if (const char* was = std::getenv(name)) was_ = was;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> was_;
};

class PrefPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        // The process id keeps test processes running side by side out of each other's folders.
        root_ = fs::path(::testing::TempDir()) / ("lampfall-prefpath-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "started here");
        startedIn_ = fs::current_path();
        // The test runs from an empty folder, so anything made under a relative path shows up
        // there.
        fs::current_path(root_ / "started here");
    }
    void TearDown() override {
        Log::TakeCaptured();
        Log::SetQuiet(false);
        // Goes back before the folder is removed, so that the process is not left in a deleted
        // directory.
        fs::current_path(startedIn_);
        fs::remove_all(root_);
    }
    fs::path root_;
    fs::path startedIn_;
};

TEST_F(PrefPathTest, AnEmptyOrRelativeXdgDataHomeGivesTheFolderUnderHome) {
    const ScopedVariable home("HOME", (root_ / "home").string());
    // The empty last part gives the path its trailing slash.
    const std::string expected =
        (root_ / "home" / ".local" / "share" / kOrganisation / kApplication / "").string();
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/data")}) {
        SCOPED_TRACE(xdg ? "XDG_DATA_HOME \"" + *xdg + "\"" : "XDG_DATA_HOME unset");
        // Made inside the loop, so the variable is put back before the next value is tried.
        const ScopedVariable data("XDG_DATA_HOME", xdg);
        EXPECT_EQ(SdlSystem::PrefPath(kOrganisation, kApplication), expected);
        EXPECT_TRUE(fs::is_directory(expected));
        EXPECT_FALSE(fs::exists(fs::path("/") / kOrganisation)) << "a folder at the root";
        EXPECT_TRUE(fs::is_empty(root_ / "started here")) << "a folder where it started";
        // Taking the messages empties the capture, so each round sees only its own.
        EXPECT_THAT(Log::TakeCaptured(), IsEmpty());
    }
}

TEST_F(PrefPathTest, AnAbsoluteXdgDataHomeHoldsTheFolder) {
    const ScopedVariable data("XDG_DATA_HOME", (root_ / "data").string());
    EXPECT_EQ(SdlSystem::PrefPath(kOrganisation, kApplication),
              (root_ / "data" / kOrganisation / kApplication / "").string());
}

TEST_F(PrefPathTest, WithoutAnAbsoluteFolderThereIsNoneAndTheLogSaysWhy) {
    // Unset, empty and relative: none of the three gives an absolute folder, and XDG_DATA_HOME is
    // empty below, so neither variable helps.
    for (const std::optional<std::string>& homeValue :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("home")}) {
        SCOPED_TRACE(homeValue ? "HOME \"" + *homeValue + "\"" : "HOME unset");
        const ScopedVariable home("HOME", homeValue);
        const ScopedVariable data("XDG_DATA_HOME", "");
        EXPECT_EQ(SdlSystem::PrefPath(kOrganisation, kApplication), "");
        EXPECT_THAT(Log::TakeCaptured(), ElementsAre(HasSubstr("no place for the player's data")));
        EXPECT_TRUE(fs::is_empty(root_ / "started here"));
    }
}

} // namespace
} // namespace engine

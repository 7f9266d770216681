// No exception leaves the program: whatever escapes the run is reported and ends it as a failure.
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

#include "app/Options.h"
#include "app/RunGuarded.h"

namespace {

using lampfall::RunGuarded;

TEST(RunGuarded, PassesTheProgramsOwnStatusOn) {
    std::ostringstream errors;
    // A status other than success shows that the value is handed on unchanged and that nothing is
    // printed for it.
    EXPECT_EQ(RunGuarded([] { return lampfall::kExitUsage; }, errors), lampfall::kExitUsage);
    EXPECT_EQ(errors.str(), "");
}

// fail is a plain function pointer, so the lambdas in the table can capture nothing.
struct EscapeCase {
    const char* what;
    void (*fail)();
    const char* message;
};

TEST(RunGuarded, TurnsWhatEscapesIntoAMessageAndTheStatusOfAFailedRun) {
    // bad_alloc has a message of its own, a standard exception adds its what() text, and the
    // thrown int 7 has no text to add.
    const EscapeCase cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "lampfall: out of memory; the run stops\n"},
        {"a library's fault", [] { throw std::runtime_error("no audio device"); },
         "lampfall: the run stops on an unexpected fault: no audio device\n"},
        {"anything else", [] { throw 7; }, "lampfall: the run stops on an unexpected fault\n"},
    };
    for (const EscapeCase& c : cases) {
        std::ostringstream errors;
        EXPECT_EQ(RunGuarded(
                      [&] {
                          c.fail();
                          // Not reached, since fail() throws; it gives the lambda a status to
                          // return, as RunGuarded expects of a run.
                          return lampfall::kExitOk;
                      },
                      errors),
                  lampfall::kExitFailed)
            << c.what;
        EXPECT_EQ(errors.str(), c.message) << c.what;
    }
}

} // namespace

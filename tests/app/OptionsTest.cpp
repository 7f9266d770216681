/*
 * Checks how the command line becomes settings, and that the README describes the same options as
 * the program's help. ParseOptions returns the settings together with an exit status that is set
 * only when the program should stop, either for help or for a fault, and a message to print then.
 * Good command lines are compared with a whole Options value built from the defaults, bad ones
 * with the exact message. The last part reads the option table out of the usage text and out of
 * the README and demands equal rows in equal order.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using namespace lampfall;
using Args = std::vector<std::string_view>;

// Puts the arguments back into one line for test output, separated by spaces and without quoting.
std::string Joined(const Args& args) {
    std::string text;
    for (std::string_view a : args)
        text += std::string(text.empty() ? "" : " ") + std::string(a);
    return text;
}

TEST(Options, NoArgumentsGiveTheDefaults) {
    const ParsedOptions parsed = ParseOptions(Args{});
    // An empty exit status means that the program goes on to run.
    EXPECT_FALSE(parsed.exitStatus.has_value());
    EXPECT_EQ(parsed.options, Options{});
    EXPECT_EQ(parsed.options.frameSeconds, 1.0 / 60);
    // The brackets round the braced value are needed: the macro would otherwise split its
    // arguments at the comma between width and height.
    EXPECT_EQ(parsed.options.window, (WindowSize{.width = 540, .height = 960}));
}

struct GoodCase {
    // Views, not copies, so the cases must be built from string literals or other text that lives
    // as long as the tests.
    Args args;
    // A plain function pointer, so a case's lambda can't capture anything.
    void (*expect)(Options&); // the defaults changed as the arguments ask
};

// Shows a failing case as the command line it stands for.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << Joined(c.args);
}

class OptionsTaken : public testing::TestWithParam<GoodCase> {};

TEST_P(OptionsTaken, IntoTheSettings) {
    const ParsedOptions parsed = ParseOptions(GetParam().args);
    ASSERT_FALSE(parsed.exitStatus.has_value()) << parsed.message;
    // The expected settings start from the defaults and get just the case's change. Comparing the
    // whole struct then also catches an option that disturbs a setting it has no business with.
    Options expected;
    GetParam().expect(expected);
    EXPECT_EQ(parsed.options, expected);
}

// Limits are tried at their edges: the seed at 0 and 4294967295, the largest 32-bit value, the
// frame length at its top of 1, and the window sides at 1 and 16384. The x between the sides may
// be a capital. A lone "-" is taken as a value although it begins with a dash. Values may follow
// as the next argument or after an equals sign.
INSTANTIATE_TEST_SUITE_P(
    EveryOption, OptionsTaken,
    testing::Values(
        GoodCase{{"--headless"}, [](Options& o) { o.headless = true; }},
        GoodCase{{"--seed", "0"}, [](Options& o) { o.seed = 0u; }},
        GoodCase{{"--seed", "4294967295"}, [](Options& o) { o.seed = 4294967295u; }},
        GoodCase{{"--prefs", "/tmp/p.db"}, [](Options& o) { o.prefsPath = "/tmp/p.db"; }},
        GoodCase{{"--scene", "2"}, [](Options& o) { o.scene = 2; }},
        GoodCase{{"--script", "run.lfs"}, [](Options& o) { o.scriptPath = "run.lfs"; }},
        GoodCase{{"--script", "-"}, [](Options& o) { o.scriptPath = "-"; }},
        GoodCase{{"--frames", "0"}, [](Options& o) { o.frames = 0u; }},
        GoodCase{{"--frames", "600"}, [](Options& o) { o.frames = 600u; }},
        GoodCase{{"--dt", "0.02"}, [](Options& o) { o.frameSeconds = 0.02; }},
        GoodCase{{"--dt", "1"}, [](Options& o) { o.frameSeconds = 1; }},
        GoodCase{{"--dt", "1e-3"}, [](Options& o) { o.frameSeconds = 0.001; }},
        GoodCase{{"--dump", "state.json"}, [](Options& o) { o.dumpPath = "state.json"; }},
        GoodCase{{"--dump", "-"}, [](Options& o) { o.dumpPath = "-"; }},
        GoodCase{{"--screenshot", "shot.png"}, [](Options& o) { o.screenshotPath = "shot.png"; }},
        GoodCase{{"--window", "800x600"}, [](Options& o) { o.window = {.width = 800, .height = 600}; }},
        GoodCase{{"--window", "1X16384"}, [](Options& o) { o.window = {.width = 1, .height = 16384}; }},
        GoodCase{{"--fullscreen"}, [](Options& o) { o.fullscreen = true; }},
        GoodCase{{"--renderer", "software"},
                 [](Options& o) { o.renderer = engine::RendererChoice::Software; }},
        GoodCase{{"--renderer=accelerated"},
                 [](Options& o) { o.renderer = engine::RendererChoice::Accelerated; }},
        GoodCase{{"--renderer", "accelerated", "--renderer", "auto"},
                 [](Options& o) { o.renderer = engine::RendererChoice::Auto; }},
        GoodCase{{"--log", "debug.log"}, [](Options& o) { o.logPath = "debug.log"; }},
        GoodCase{{"--ad-fill", "0.5"}, [](Options& o) { o.adverts.fillRate = 0.5; }},
        GoodCase{{"--ad-load-delay", "0"}, [](Options& o) { o.adverts.loadDelay = 0; }},
        GoodCase{{"--ad-show-fail", "1"}, [](Options& o) { o.adverts.showFailRate = 1; }},
        GoodCase{{"--ad-length", "30"}, [](Options& o) { o.adverts.advertLength = 30; }},
        GoodCase{{"--ad-mode", "closeearly"},
                 [](Options& o) { o.adverts.mode = engine::AdMode::CloseEarly; }},
        GoodCase{{"--ad-mode=watch", "--ad-fill=0"},
                 [](Options& o) {
                     o.adverts.mode = engine::AdMode::Watch;
                     o.adverts.fillRate = 0;
                 }},
        GoodCase{{"--analytics", "events.jsonl"}, [](Options& o) { o.analyticsPath = "events.jsonl"; }},
        // the joined form, and a later repeat replacing an earlier value
        GoodCase{{"--seed=7", "--dt=0.5"},
                 [](Options& o) {
                     o.seed = 7u;
                     o.frameSeconds = 0.5;
                 }},
        GoodCase{{"--scene", "1", "--scene", "2"}, [](Options& o) { o.scene = 2; }},
        GoodCase{{"--headless", "--seed", "3", "--script", "-", "--frames", "10", "--dump", "-"},
                 [](Options& o) {
                     o.headless = true;
                     o.seed = 3u;
                     o.scriptPath = "-";
                     o.frames = 10u;
                     o.dumpPath = "-";
                 }}));

struct BadCase {
    Args args;
    // Must match to the letter, as the message is compared whole.
    std::string fault; // the first line of the message, without the program name
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << Joined(c.args);
}

class OptionsRefused : public testing::TestWithParam<BadCase> {};

TEST_P(OptionsRefused, WithStatusTwoAMessageNamingItAndTheUsage) {
    const ParsedOptions parsed = ParseOptions(GetParam().args);
    ASSERT_TRUE(parsed.exitStatus.has_value());
    EXPECT_EQ(*parsed.exitStatus, kExitUsage);
    // The message is the program's name, the fault, a blank line and the full usage text. Building
    // it from UsageText keeps these cases valid when an option's description changes.
    EXPECT_EQ(parsed.message, "lampfall: " + GetParam().fault + "\n\n" + UsageText());
}

// After --seed, the argument --headless isn't swallowed as a value, so the value counts as
// missing, while -1 is taken as one and then refused for its range. A number must fill its
// argument, so "12abc" and "1/60" fail, and a leading plus is refused. Frame length and advert
// length exclude 0, while a rate may be 0. nan is refused wherever it is tried. A whole number too
// big for its type, such as 99999999999 for the scene, gets the same range message as 3.
INSTANTIATE_TEST_SUITE_P(
    EveryFault, OptionsRefused,
    testing::Values(
        BadCase{{"--sed", "4"}, "unknown option '--sed'"}, BadCase{{"-x"}, "unexpected argument '-x'"},
        BadCase{{"level2"}, "unexpected argument 'level2'"},
        BadCase{{"--headless=yes"}, "--headless takes no value, got '--headless=yes'"},
        BadCase{{"--fullscreen=1"}, "--fullscreen takes no value, got '--fullscreen=1'"},
        BadCase{{"--seed"}, "--seed needs a value: --seed N"},
        BadCase{{"--seed", "--headless"}, "--seed needs a value: --seed N"},
        BadCase{{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, got '-1'"},
        BadCase{{"--seed", "4294967296"},
                "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        BadCase{{"--seed", "12abc"}, "--seed needs a whole number from 0 to 4294967295, got '12abc'"},
        BadCase{{"--seed", "+5"}, "--seed needs a whole number from 0 to 4294967295, got '+5'"},
        BadCase{{"--seed="}, "--seed needs a value: --seed N"},
        BadCase{{"--prefs"}, "--prefs needs a value: --prefs PATH"},
        BadCase{{"--prefs="}, "--prefs needs a value: --prefs PATH"},
        BadCase{{"--scene", "-1"}, "--scene needs a build index from 0 to 2, got '-1'"},
        BadCase{{"--scene", "one"}, "--scene needs a build index from 0 to 2, got 'one'"},
        BadCase{{"--scene", "3"}, "--scene needs a build index from 0 to 2, got '3'"},
        BadCase{{"--scene", "99"}, "--scene needs a build index from 0 to 2, got '99'"},
        BadCase{{"--scene", "99999999999"}, "--scene needs a build index from 0 to 2, got '99999999999'"},
        BadCase{{"--script"}, "--script needs a value: --script FILE"},
        BadCase{{"--frames", "-5"}, "--frames needs a whole number from 0, got '-5'"},
        BadCase{{"--frames", "1.5"}, "--frames needs a whole number from 0, got '1.5'"},
        BadCase{{"--dt", "0"}, "--dt needs a number of seconds above 0 and at most 1, got '0'"},
        BadCase{{"--dt", "-0.1"}, "--dt needs a number of seconds above 0 and at most 1, got '-0.1'"},
        BadCase{{"--dt", "1.01"}, "--dt needs a number of seconds above 0 and at most 1, got '1.01'"},
        BadCase{{"--dt", "nan"}, "--dt needs a number of seconds above 0 and at most 1, got 'nan'"},
        BadCase{{"--dt", "inf"}, "--dt needs a number of seconds above 0 and at most 1, got 'inf'"},
        BadCase{{"--dt", "1/60"}, "--dt needs a number of seconds above 0 and at most 1, got '1/60'"},
        BadCase{{"--dump"}, "--dump needs a value: --dump FILE"},
        BadCase{{"--screenshot", "--headless"}, "--screenshot needs a value: --screenshot FILE"},
        BadCase{{"--renderer", "gpu"}, "--renderer needs auto, software or accelerated, got 'gpu'"},
        BadCase{{"--renderer", "Software"}, "--renderer needs auto, software or accelerated, got 'Software'"},
        BadCase{{"--renderer"}, "--renderer needs a value: --renderer MODE"},
        BadCase{{"--window", "800"},
                "--window needs a size such as 540x960, each side from 1 to 16384, got '800'"},
        BadCase{{"--window", "0x600"},
                "--window needs a size such as 540x960, each side from 1 to 16384, got '0x600'"},
        BadCase{{"--window", "800x-6"},
                "--window needs a size such as 540x960, each side from 1 to 16384, got '800x-6'"},
        BadCase{{"--window", "16385x600"},
                "--window needs a size such as 540x960, each side from 1 to 16384, got '16385x600'"},
        BadCase{{"--window", "800x600x2"},
                "--window needs a size such as 540x960, each side from 1 to 16384, got '800x600x2'"},
        BadCase{{"--log"}, "--log needs a value: --log FILE"},
        BadCase{{"--ad-fill"}, "--ad-fill needs a value: --ad-fill RATE"},
        BadCase{{"--ad-fill", "1.5"}, "--ad-fill needs a rate from 0 to 1, got '1.5'"},
        BadCase{{"--ad-show-fail", "nan"}, "--ad-show-fail needs a rate from 0 to 1, got 'nan'"},
        BadCase{{"--ad-load-delay", "-1"},
                "--ad-load-delay needs a number of seconds from 0 to 600, got '-1'"},
        BadCase{{"--ad-length", "0"},
                "--ad-length needs a number of seconds above 0 and at most 600, got '0'"},
        BadCase{{"--ad-mode", "always"},
                "--ad-mode needs one of random, fill, nofill, failshow, closeearly, watch, got 'always'"},
        BadCase{{"--analytics="}, "--analytics needs a value: --analytics FILE"},
        // the first fault is the one reported
        BadCase{{"--headless", "--seed", "x", "--nope"},
                "--seed needs a whole number from 0 to 4294967295, got 'x'"}));

// Help ends the parsing where it stands: in the last case the unknown --nope after it is not
// reported. Both spellings give the same status and text.
TEST(Options, HelpStopsWithStatusZeroAndTheUsage) {
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--headless", "--help", "--nope"}}) {
        const ParsedOptions parsed = ParseOptions(args);
        ASSERT_TRUE(parsed.exitStatus.has_value()) << Joined(args);
        EXPECT_EQ(*parsed.exitStatus, kExitOk);
        EXPECT_EQ(parsed.message, UsageText());
    }
}

// (option, meaning) rows.
using Rows = std::vector<std::pair<std::string, std::string>>;

// "  --seed N                    seed of the random generator (default: from the clock)"
Rows UsageRows(const std::string& usage) {
    // Takes exactly two spaces, the option with at most one placeholder, a gap of two or more
    // spaces, and the meaning. The sample line above gives "--seed N" and "seed of the random
    // generator (default: from the clock)". The small x in the set admits a placeholder such as
    // WxH. The single space before the placeholder and the wider gap after it are what tell the
    // two columns apart.
    static const std::regex row(R"(^  (-\S+(?: [A-Zx]+)?) {2,}(.+)$)");
    Rows rows;
    std::istringstream lines(usage);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        // Lines of another shape, such as headings and blanks, are passed over. The match refers
        // into line, so its parts are copied into the row before the next line is read.
        if (std::regex_match(line, match, row)) rows.emplace_back(match[1], match[2]);
    }
    return rows;
}

// The table under the "| option | meaning |" header, with the Markdown's backticks dropped.
Rows ReadmeRows() {
    // A README that can't be opened yields no rows, which the comparison then reports as a
    // difference. The source directory comes in as a macro, so the test doesn't depend on the
    // directory it runs in.
    std::ifstream in(std::filesystem::path(LAMPFALL_SOURCE_DIR) / "README.md");
    // The first cell ends at the first " | ", while the second runs to the bar that closes the
    // line, so a bar inside a meaning stays part of it.
    static const std::regex row(R"(^\| (.+?) \| (.+) \|$)");
    Rows rows;
    bool inTable = false;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        // The header must match exactly; rewording it in the README would leave the table unfound
        // and the result empty.
        if (line == "| option | meaning |") {
            inTable = true;
        } else if (inTable && !line.starts_with("|")) {
            // The first line after the header without a leading bar ends the table, so later
            // tables in the README don't add rows. The header's underline, whose first cell is
            // "---", has the shape of a row and is left out by the condition below.
            break;
        } else if (inTable && std::regex_match(line, match, row) && match[1] != "---") {
            // std::erase changes the string and returns a count; the comma drops that count so
            // that the lambda returns the text. It takes its argument by value, which turns the
            // match into a string of its own to change.
            const auto plain = [](std::string text) { return std::erase(text, '`'), text; };
            rows.emplace_back(plain(match[1]), plain(match[2]));
        }
    }
    return rows;
}

TEST(Options, TheReadmeTableIsWhatHelpPrints) {
    const Rows usage = UsageRows(UsageText());
    // Without this floor, a change of the usage layout that kept the pattern from matching could
    // leave two empty lists, which are equal.
    ASSERT_GE(usage.size(), 20u) << UsageText();
    // Order counts as well as wording: an option added to the help must be added to the README at
    // the same place in the table.
    EXPECT_EQ(ReadmeRows(), usage);
}

TEST(Options, TheProgramArgumentVectorSkipsTheProgramName) {
    const char* argv[] = {"lampfall", "--seed", "9", "--headless"};
    // The count of 4 includes the program's name. Had that been parsed too, "lampfall" would be
    // refused as an unexpected argument, just as "level2" is above.
    const ParsedOptions parsed = ParseOptions(4, argv);
    ASSERT_FALSE(parsed.exitStatus.has_value()) << parsed.message;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.seed, 9u);
}

} // namespace

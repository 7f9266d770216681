/*
 * Turns the program's arguments into an Options value, or into a message and an exit status when
 * the program must stop. One table, kOptionForms, holds a row per option with its texts and the
 * function that checks and stores its value. Parser registers those rows with CLI11, whose
 * callbacks write straight into the Options it was built on. Faults travel as CLI11 exceptions
 * until Parser::Parse turns them into text, and ParseOptions then returns fresh defaults instead
 * of the half-filled value. UsageText builds a Parser of its own, so the usage comes from the same
 * rows.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "app/Quoted.h"
#include "game/core/SceneIndex.h"

namespace lampfall {

namespace {

// Whole text or nothing: "12abc", "+3", " 4" and out-of-range values are refused.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    // from_chars reads a minus sign for signed types only, so "-1" as a std::uint32_t is refused
    // instead of wrapping round. For double it does take "inf" and "nan", which the caller has to
    // rule out.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number followed by other text parses without an error, so only comparing `end` with the
    // end of the text catches it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Refuses an empty name because an empty path field in Options means the option was not given. The
// file itself is not looked at here.
bool SetPath(std::string& field, std::string_view value) {
    if (value.empty()) return false;
    field = value;
    return true;
}

// Window sides above this are no screen's; SDL refuses textures that large anyway.
constexpr int kLargestWindowSide = 16384;

// Both ends are allowed: "1" and "16384" pass, "0" and "16385" do not.
std::optional<int> ParseWindowSide(std::string_view text) {
    const auto side = ParseNumber<int>(text);
    if (!side || *side < 1 || *side > kLargestWindowSide) return std::nullopt;
    return side;
}

bool SetWindow(Options& o, std::string_view value) {
    // "540x960" splits at index 3 into "540" and "960". A second cross stays in the height, so
    // "1x2x3" fails on "2x3", and "x960" fails on its empty width.
    const std::size_t cross = value.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    const auto width = ParseWindowSide(value.substr(0, cross));
    const auto height = ParseWindowSide(value.substr(cross + 1));
    // Both sides must be good before the window is touched, so a refused size leaves the old one
    // whole.
    if (!width || !height) return false;
    o.window = {.width = *width, .height = *height};
    return true;
}

// A frame longer than the world's cap of 1/3 s is still accepted: the world runs it as 1/3 s.
bool SetFrameSeconds(Options& o, std::string_view value) {
    const auto seconds = ParseNumber<double>(value);
    // The isfinite test is needed for NaN, which would pass both range tests since each comparison
    // with it is false.
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0 || *seconds > 1) return false;
    o.frameSeconds = *seconds;
    return true;
}

bool SetRenderer(Options& o, std::string_view value) {
    constexpr std::pair<std::string_view, engine::RendererChoice> kChoices[] = {
        {"auto", engine::RendererChoice::Auto},
        {"software", engine::RendererChoice::Software},
        {"accelerated", engine::RendererChoice::Accelerated}};
    // Names match exactly, case included: "Auto" is refused.
    for (const auto& [name, choice] : kChoices)
        if (value == name) {
            o.renderer = choice;
            return true;
        }
    return false;
}

// One row of the option table. The views do not own their text, so it must live as long as the
// table does.
struct OptionForm {
    std::string_view name;
    std::string_view valueName; // empty: a switch, which takes no value
    std::string_view help;
    std::string_view expected; // what a good value looks like, for the fault message
    // False means the value was refused. A plain function pointer cannot hold captures, so all
    // that a row changes goes through the Options it is handed.
    bool (*apply)(Options&, std::string_view value);
};

// Later options (autoplay, advert settings) are one more row each; the usage is made from here.
const std::array kOptionForms{
    OptionForm{"--headless", "",
               "no window and no sound card; frames of --dt seconds; needs --frames or --script to know when "
               "to stop",
               "", [](Options& o, std::string_view) { return o.headless = true; }},
    OptionForm{"--seed", "N", "seed of the random generator (default: from the clock)",
               "a whole number from 0 to 4294967295",
               [](Options& o, std::string_view v) {
                   // A refused seed leaves the field empty, even after an earlier good one; that
                   // does no harm because a fault discards the whole Options.
                   o.seed = ParseNumber<std::uint32_t>(v);
                   return o.seed.has_value();
               }},
    OptionForm{"--prefs", "PATH",
               "the preferences store file (default: in the user's data folder; memory with --autoplay; "
               ":memory: keeps nothing)",
               "a file name", [](Options& o, std::string_view v) { return SetPath(o.prefsPath, v); }},
    OptionForm{"--scene", "N", "build index of the first scene, 0 to 2 (default 0)",
               "a build index from 0 to 2",
               [](Options& o, std::string_view v) {
                   // The limit comes from kSceneCount, but the two texts above spell the range
                   // out, so a new scene count means changing them as well.
                   const auto scene = ParseNumber<int>(v);
                   if (!scene || *scene < 0 || *scene >= kSceneCount) return false;
                   o.scene = *scene;
                   return true;
               }},
    OptionForm{"--script", "FILE",
               "play the script FILE, a regular file; '-' runs commands from standard input as they come",
               "a file name or -", [](Options& o, std::string_view v) { return SetPath(o.scriptPath, v); }},
    OptionForm{"--frames", "N", "stop after N frames", "a whole number from 0",
               [](Options& o, std::string_view v) {
                   // "0" is a value like any other: it sets the optional to 0, which differs from
                   // leaving it empty.
                   o.frames = ParseNumber<std::uint64_t>(v);
                   return o.frames.has_value();
               }},
    OptionForm{
        "--dt", "S",
        "seconds a frame in headless and scripted runs (default 1/60; a frame never counts more than 1/3 s)",
        "a number of seconds above 0 and at most 1", SetFrameSeconds},
    OptionForm{"--dump", "FILE", "write the state as JSON at exit; '-' is standard output",
               "a file name or -", [](Options& o, std::string_view v) { return SetPath(o.dumpPath, v); }},
    OptionForm{"--screenshot", "FILE", "write the last frame as a PNG at exit", "a file name",
               [](Options& o, std::string_view v) { return SetPath(o.screenshotPath, v); }},
    OptionForm{"--window", "WxH", "window size in pixels (default 540x960)",
               "a size such as 540x960, each side from 1 to 16384", SetWindow},
    OptionForm{"--fullscreen", "", "start in fullscreen", "",
               [](Options& o, std::string_view) { return o.fullscreen = true; }},
    OptionForm{
        "--renderer", "MODE",
        "auto (in a window SDL's accelerated renderer where a GPU is found, else its software one; "
        "headless the software one), software, or accelerated (stops with a message where it cannot be "
        "had; headless on SDL's offscreen video driver) (default auto)",
        "auto, software or accelerated", SetRenderer},
    OptionForm{"--log", "FILE", "also append the debug log to FILE", "a file name",
               [](Options& o, std::string_view v) { return SetPath(o.logPath, v); }},
    // The local advertising network: the same settings as the script's `ad NAME VALUE`.
    OptionForm{"--ad-fill", "RATE", "share of advert loads the local network fills (default 0.9)",
               engine::LocalAdSettings::Expected("fill"),
               [](Options& o, std::string_view v) { return o.adverts.Set("fill", v); }},
    OptionForm{"--ad-load-delay", "S", "seconds an advert takes to load (default 1)",
               engine::LocalAdSettings::Expected("load-delay"),
               [](Options& o, std::string_view v) { return o.adverts.Set("load-delay", v); }},
    OptionForm{"--ad-show-fail", "RATE", "share of shown adverts that fail to show (default 0.05)",
               engine::LocalAdSettings::Expected("show-fail"),
               [](Options& o, std::string_view v) { return o.adverts.Set("show-fail", v); }},
    OptionForm{"--ad-length", "S", "seconds a full-screen advert runs until it is watched (default 5)",
               engine::LocalAdSettings::Expected("length"),
               [](Options& o, std::string_view v) { return o.adverts.Set("length", v); }},
    OptionForm{"--ad-mode", "MODE",
               "random (the rates decide), fill, nofill, failshow, closeearly or watch (default random)",
               engine::LocalAdSettings::Expected("mode"),
               [](Options& o, std::string_view v) { return o.adverts.Set("mode", v); }},
    OptionForm{"--analytics", "FILE", "append analytics to FILE as JSON lines (default: kept nowhere)",
               "a file name", [](Options& o, std::string_view v) { return SetPath(o.analyticsPath, v); }},
    OptionForm{"--record", "FILE", "write the run to FILE as a script that plays it again (a recording)",
               "a file name", [](Options& o, std::string_view v) { return SetPath(o.recordPath, v); }},
    OptionForm{"--autoplay", "",
               "the built-in player plays, restarts and plays again (the demo), in a store of its own", "",
               [](Options& o, std::string_view) { return o.autoplay = true; }},
};

std::string Synopsis(const OptionForm& form) {
    return std::string(form.name) + " " + std::string(form.valueName);
}

// A value is checked by its form as it is read, so the first fault on the line is the one reported.
void Apply(const OptionForm& form, Options& options, const std::string& value) {
    // An option with nothing after it, or with another option after it, arrives here as an empty
    // string. "--seed --headless" thus reports "--seed needs a value: --seed N".
    if (value.empty())
        throw CLI::ValidationError(std::string(form.name) + " needs a value: " + Synopsis(form));
    if (!form.apply(options, value)) {
        // For example, "--frames ten" reports "--frames needs a whole number from 0, got 'ten'".
        throw CLI::ValidationError(std::string(form.name) + " needs " + std::string(form.expected) +
                                   ", got " + Quoted(value));
    }
}

// CLI11 walks the arguments ("--seed 7" or "--seed=7"; a later repeat replaces an earlier value) and
// writes the usage; the forms above say what each value may be.
class Parser {
  public:
    // The callbacks keep references to `options` and to the rows, so `options` must outlive every
    // use of the parser.
    explicit Parser(Options& options) {
        // Called without a name, this removes CLI11's built-in help flag, which would otherwise
        // clash with the one added below.
        app_.set_help_flag();
        for (const OptionForm& form : kOptionForms) {
            if (form.valueName.empty()) {
                // A switch's setter has no value to refuse, so its result is dropped. Disabling
                // the override makes "--headless=false" an ArgumentMismatch, which Parse words
                // anew.
                app_.add_flag_callback(
                        std::string(form.name), [&form, &options] { form.apply(options, {}); },
                        std::string(form.help))
                    ->disable_flag_override();
            } else {
                // An optional value, so that "--seed --headless" is a missing value rather than a seed.
                app_.add_option_function<std::string>(
                        std::string(form.name),
                        [&form, &options](const std::string& v) { Apply(form, options, v); },
                        std::string(form.help))
                    ->option_text(std::string(form.valueName))
                    ->expected(0, 1)
                    ->trigger_on_parse();
            }
        }
        // Triggered while parsing, as the valued options are, so order decides: "--help --seed x"
        // shows the usage, while "--seed x --help" reports the bad seed.
        app_.add_flag_callback(
                "-h,--help", [] { throw CLI::CallForHelp(); }, "show this text and stop")
            ->trigger_on_parse();
        // The numbers are written by hand and must stay in step with kExitOk, kExitFailed and
        // kExitUsage.
        app_.footer(
            "Exit status: 0 done, 1 a script expectation or command failed or the run could not go on, 2 "
            "a bad command line or script.");
    }

    // The fault, if any; throws CLI::CallForHelp at --help.
    std::optional<std::string> Parse(std::span<const std::string_view> args) {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        // ParseError is the base of the other three exceptions, so its handler has to come last or
        // it would swallow them, help included.
        try {
            app_.parse(reversed);
        } catch (const CLI::ExtrasError&) {
            // CLI11 throws ExtrasError only when arguments are left over, so there is a first one
            // to take. "--sede" is called an unknown option; "level1", or "-x" with its single
            // dash, an unexpected argument.
            const std::string first = app_.remaining().front();
            return (first.starts_with("--") ? "unknown option " : "unexpected argument ") + Quoted(first);
        } catch (const CLI::ArgumentMismatch& mismatch) {
            return SwitchGivenAValue(args).value_or(mismatch.what());
        } catch (const CLI::CallForHelp&) {
            throw;
        } catch (const CLI::ParseError& fault) {
            // The messages thrown by Apply come out here, already worded for the user.
            return fault.what();
        }
        return std::nullopt;
    }

    std::string Usage() const { return app_.help(); }

  private:
    // CLI11 names the switch but not what was written.
    static std::optional<std::string> SwitchGivenAValue(std::span<const std::string_view> args) {
        for (const std::string_view arg : args) {
            // Without a '=' find gives npos and the name is the whole argument, so `name != arg`
            // below means a value was attached: "--headless=false" gives the name "--headless".
            const std::string_view name = arg.substr(0, arg.find('='));
            for (const OptionForm& form : kOptionForms) {
                if (form.valueName.empty() && form.name == name && name != arg)
                    return std::string(name) + " takes no value, got " + Quoted(arg);
            }
        }
        return std::nullopt;
    }

    CLI::App app_{"", "lampfall"};
};

} // namespace

// Declares the result before the parser, since the parser's callbacks write into parsed.options.
// After a fault or --help the caller gets default options, a status and a message; otherwise
// exitStatus stays empty and the run may go on.
ParsedOptions ParseOptions(std::span<const std::string_view> args) {
    ParsedOptions parsed;
    Parser parser(parsed.options);
    try {
        if (auto fault = parser.Parse(args))
            return {.options = {},
                    .exitStatus = kExitUsage,
                    .message = "lampfall: " + *fault + "\n\n" + UsageText()};
    } catch (const CLI::CallForHelp&) {
        return {.options = {}, .exitStatus = kExitOk, .message = UsageText()};
    }
    return parsed;
}

// Skips argv[0], the program's name; an argc of 0 or 1 gives an empty list and so the defaults.
// The views point into argv, which must last through the call.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return ParseOptions(args);
}

// The parser needs an Options to bind its callbacks to, but asking for the help text runs none of
// them, so `unused` is never written.
std::string UsageText() {
    Options unused;
    return Parser(unused).Usage();
}

} // namespace lampfall

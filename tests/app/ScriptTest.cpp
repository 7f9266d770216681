/*
 * Feeds single script lines and whole script texts to the parser and compares what comes back with
 * literal commands or exact error messages. Tables of cases drive one parameterised body per
 * outcome: a line gives a command, gives nothing, or gives an error. One more table starts from
 * commands instead: ScriptLine turns each into text and the parser reads that text again, which
 * holds writer and reader to one syntax. The tests of whole texts go through ParseScript, which
 * puts the script's name and line in messages and has rules on the order of commands. The cases
 * share no state, so they can run in any order.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace lampfall;

// A field that a row leaves out of its command holds the default of that command type. So `key A`
// expects the stroke a KeyCommand has by default, and `touch down 10 20.5` expects the default
// finger; changing such a default changes what these rows demand of the parser.
struct CommandCase {
    // Passed to the parser as it stands, outer blanks, tabs and trailing comment included. Rows
    // whose text has quotes of its own mostly use raw string literals, so that the quotes read as
    // they would in a script.
    std::string line;
    ScriptAction expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CommandCase. Without it a failed row would be shown as the raw bytes of the struct instead of
// the script line.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.line;
}

class ScriptLineParses : public testing::TestWithParam<CommandCase> {};

TEST_P(ScriptLineParses, IntoTheCommand) {
    // The 12 has no tie to the text, which is a single line. It must come back in the command,
    // which shows that the parser carries the number it is given and does not count lines itself.
    const ParsedLine parsed = ParseScriptLine(GetParam().line, 12);
    // ASSERT and not EXPECT, because the checks below dereference the command and must not run
    // without one. The streamed `*parsed.error` is evaluated only when the assertion fails, that
    // is, when there is an error to read.
    ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
    ASSERT_TRUE(parsed.command.has_value());
    EXPECT_EQ(parsed.command->line, 12);
    EXPECT_EQ(parsed.command->action, GetParam().expected);
}

// Lets the rows below write the value as a plain int, double, bool, string literal or nullptr: the
// conversion to Json happens at the call, and the return wraps the ExpectCommand in a
// ScriptAction. Both by-value parameters are moved on, so the strings are not copied a second
// time.
ScriptAction Expect(std::string path, CompareOp op, Json value) {
    return ExpectCommand{.path = std::move(path), .op = op, .value = std::move(value)};
}

// Names that take the rest of the line lose outer blanks and the comment but keep inner blanks:
// `click  Sound   Button  # the speaker` gives `Sound   Button`. Quotes protect a '#' and allow an
// empty string. For `pref set` the type word decides, not the look of the value, so `string 42`
// stays text; for `expect` the look decides, so 240 is a number, null is null and `playing` is a
// string. The lowest int is written `-2147483647 - 1` because 2147483648 does not fit an int,
// which would give the literal a wider type.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptLineParses,
    testing::Values(
        CommandCase{"frames 0", FramesCommand{.count = 0}},
        CommandCase{"frames 120", FramesCommand{.count = 120}},
        CommandCase{"frames 2147483647", FramesCommand{.count = 2147483647}},
        CommandCase{"  frames\t3  ", FramesCommand{.count = 3}},
        CommandCase{"wait 0", WaitCommand{.seconds = 0}},
        CommandCase{"wait 0.25", WaitCommand{.seconds = 0.25}},
        CommandCase{"wait 2", WaitCommand{.seconds = 2}},
        CommandCase{"key Left", KeyCommand{.key = ScriptKey::Left}},
        CommandCase{"key Right", KeyCommand{.key = ScriptKey::Right}},
        CommandCase{"key Up", KeyCommand{.key = ScriptKey::Up}},
        CommandCase{"key Down", KeyCommand{.key = ScriptKey::Down}},
        CommandCase{"key A", KeyCommand{.key = ScriptKey::A}},
        CommandCase{"key D", KeyCommand{.key = ScriptKey::D}},
        CommandCase{"key Escape", KeyCommand{.key = ScriptKey::Escape}},
        CommandCase{"touch down 10 20.5", TouchCommand{.phase = TouchPhase::Down, .x = 10, .y = 20.5f}},
        CommandCase{"touch move -5 0", TouchCommand{.phase = TouchPhase::Move, .x = -5, .y = 0}},
        CommandCase{"touch up 540 960", TouchCommand{.phase = TouchPhase::Up, .x = 540, .y = 960}},
        CommandCase{"press Play", PointerCommand{.action = PointerAction::Press, .objectName = "Play"}},
        CommandCase{"release Play", PointerCommand{.action = PointerAction::Release, .objectName = "Play"}},
        CommandCase{"click Play", PointerCommand{.action = PointerAction::Click, .objectName = "Play"}},
        CommandCase{"click  Sound   Button  # the speaker",
                    PointerCommand{.action = PointerAction::Click, .objectName = "Sound   Button"}},
        CommandCase{R"(click "Lamp # 1")",
                    PointerCommand{.action = PointerAction::Click, .objectName = "Lamp # 1"}},
        CommandCase{"pref set Lamps int 3", PrefSetCommand{.key = "Lamps", .value = 3}},
        CommandCase{"pref set Lamps int -2147483648",
                    PrefSetCommand{.key = "Lamps", .value = -2147483647 - 1}},
        CommandCase{"pref set Volume float 0.75", PrefSetCommand{.key = "Volume", .value = 0.75f}},
        CommandCase{"pref set Volume float -2", PrefSetCommand{.key = "Volume", .value = -2.0f}},
        CommandCase{"pref set Name string Ada  Lovelace  # who",
                    PrefSetCommand{.key = "Name", .value = std::string("Ada  Lovelace")}},
        CommandCase{"pref set Name string 42", PrefSetCommand{.key = "Name", .value = std::string("42")}},
        CommandCase{R"(pref set Name string "")", PrefSetCommand{.key = "Name", .value = std::string()}},
        CommandCase{R"(pref set Name string "a # b")",
                    PrefSetCommand{.key = "Name", .value = std::string("a # b")}},
        CommandCase{"seed 0", SeedCommand{.seed = 0}},
        CommandCase{"seed 4294967295", SeedCommand{.seed = 4294967295u}},
        CommandCase{"timescale 0", TimeScaleCommand{.scale = 0}},
        CommandCase{"timescale 2.5", TimeScaleCommand{.scale = 2.5f}},
        CommandCase{"dump state.json", DumpCommand{.file = "state.json"}},
        CommandCase{"dump -", DumpCommand{.file = "-"}},
        CommandCase{R"(dump "my runs/state.json")", DumpCommand{.file = "my runs/state.json"}},
        CommandCase{"shot out/board.png", ShotCommand{.file = "out/board.png"}},
        CommandCase{"expect game.score == 240", Expect("game.score", CompareOp::Equal, 240)},
        CommandCase{"expect game.score != 0", Expect("game.score", CompareOp::NotEqual, 0)},
        CommandCase{"expect time < 1.5", Expect("time", CompareOp::Less, 1.5)},
        CommandCase{"expect game.level <= -3", Expect("game.level", CompareOp::LessEqual, -3)},
        CommandCase{"expect game.lines > 0", Expect("game.lines", CompareOp::Greater, 0)},
        CommandCase{"expect game.score >= 1e3", Expect("game.score", CompareOp::GreaterEqual, 1000)},
        CommandCase{"expect game.state == playing", Expect("game.state", CompareOp::Equal, "playing")},
        CommandCase{R"(expect ui.clock == "1:00")", Expect("ui.clock", CompareOp::Equal, "1:00")},
        CommandCase{R"(expect ui.title == "Game Over" # end)",
                    Expect("ui.title", CompareOp::Equal, "Game Over")},
        CommandCase{R"(expect ui.tag == "a#b")", Expect("ui.tag", CompareOp::Equal, "a#b")},
        CommandCase{R"(expect ui.name < "m")", Expect("ui.name", CompareOp::Less, "m")},
        CommandCase{"expect piece == null", Expect("piece", CompareOp::Equal, nullptr)},
        CommandCase{"expect game.isGameActive != false",
                    Expect("game.isGameActive", CompareOp::NotEqual, false)},
        CommandCase{"expect grid.0 == ..........", Expect("grid.0", CompareOp::Equal, "..........")},
        // '#' starts a comment even inside a word, so a grid row with a locked block needs quotes.
        CommandCase{R"(expect grid.1 == "..#.......")", Expect("grid.1", CompareOp::Equal, "..#.......")},
        CommandCase{"expect grid.1 == ..#.......", Expect("grid.1", CompareOp::Equal, "..")},
        CommandCase{"frames 3#then more", FramesCommand{.count = 3}},
        CommandCase{"expect ui.sign == -", Expect("ui.sign", CompareOp::Equal, "-")},
        CommandCase{"expect time >= .5", Expect("time", CompareOp::GreaterEqual, 0.5)},
        CommandCase{R"(expect "prefs.Lamps" == 3)", Expect("prefs.Lamps", CompareOp::Equal, 3)},
        CommandCase{"expect objects.0.name == Play", Expect("objects.0.name", CompareOp::Equal, "Play")},
        CommandCase{"ad mode watch", AdSettingCommand{.name = "mode", .value = "watch"}},
        CommandCase{"ad fill 0.5  # half", AdSettingCommand{.name = "fill", .value = "0.5"}},
        CommandCase{"ad load-delay 0", AdSettingCommand{.name = "load-delay", .value = "0"}},
        CommandCase{"board worst", BoardCommand{}},
        CommandCase{"board fail 20", BoardCommand{.failLamps = 20}},
        // What a recording holds beside them.
        CommandCase{"key Space", KeyCommand{.key = ScriptKey::Space}},
        CommandCase{"key down Enter", KeyCommand{.key = ScriptKey::Enter, .stroke = KeyStroke::Down}},
        CommandCase{"key up Left", KeyCommand{.key = ScriptKey::Left, .stroke = KeyStroke::Up}},
        CommandCase{"touch move 1.5 2 3", TouchCommand{.phase = TouchPhase::Move, .x = 1.5f, .y = 2, .finger = 3}},
        CommandCase{"hover 270.5 479.5", HoverCommand{.x = 270.5f, .y = 479.5f}},
        CommandCase{"dt 0.016666666666666666", FrameTimeCommand{.seconds = 1.0 / 60}},
        CommandCase{"dt 0", FrameTimeCommand{.seconds = 0}},
        CommandCase{"suspend", SuspendCommand{}},
        CommandCase{R"(stop "the window changed size")", StopCommand{.message = "the window changed size"}},
        CommandCase{"stop the window changed size", StopCommand{.message = "the window changed size"}},
        CommandCase{"recording 1", RecordingCommand{.version = 1}},
        CommandCase{"scene 2", SceneCommand{.index = 2}},
        CommandCase{"screen 1080x1920", ScreenCommand{.width = 1080, .height = 1920}}));

// A recording writes each command as ScriptLine does; each must read back as the very command,
// numbers to the last bit.
class ScriptLineWritten : public testing::TestWithParam<ScriptAction> {};

// Only the round trip is checked, not the text in between: a new spelling passes as long as
// ScriptLine and ParseScriptLine agree on it. A command type that recordings write needs a row in
// the table below, or a mismatch between the two goes unseen here.
TEST_P(ScriptLineWritten, ReadsBackAsTheSameCommand) {
    const std::string line = ScriptLine(GetParam());
    const ParsedLine parsed = ParseScriptLine(line, 1);
    // The written line goes into each failure message because the parameter is a command: without
    // the text one could not tell whether the writer or the reader went wrong.
    ASSERT_FALSE(parsed.error.has_value()) << line << ": " << *parsed.error;
    ASSERT_TRUE(parsed.command.has_value()) << line;
    EXPECT_EQ(parsed.command->action, GetParam()) << line;
}

// The rows pick values that a careless writer would lose. 1e-40f lies below the normal float range
// and 3.4028235e38f is the largest float; 16777217 is one past 2^24 and already rounds to 16777216
// in the literal. Names such as ` spaced ` and `Lamp # 1` survive only in quotes, since bare text
// is trimmed and cut at '#', and the `odd key` value needs escapes for its quotes, backslash and
// tab. The grid row would come back as `..` if it were written bare. RecordingCommand{} must
// default to a version the parser takes, and that is only 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptLineWritten,
    testing::Values(
        ScriptAction(FramesCommand{.count = 2147483647}), ScriptAction(WaitCommand{.seconds = 0.1}),
        ScriptAction(KeyCommand{.key = ScriptKey::D}),
        ScriptAction(KeyCommand{.key = ScriptKey::Escape, .stroke = KeyStroke::Up}),
        // Floats a window gives: thirds and other fractions that have no short decimal.
        ScriptAction(TouchCommand{.phase = TouchPhase::Down, .x = 1.0f / 3, .y = 959.99994f, .finger = 0}),
        ScriptAction(TouchCommand{.phase = TouchPhase::Up, .x = -0.0f, .y = 1e-40f, .finger = 7}),
        ScriptAction(HoverCommand{.x = 16777217.0f, .y = 3.4028235e38f}),
        ScriptAction(PointerCommand{.action = PointerAction::Release, .objectName = "Lamp # 1"}),
        ScriptAction(PointerCommand{.action = PointerAction::Click, .objectName = " spaced "}),
        ScriptAction(PrefSetCommand{.key = "timeSpent", .value = 0.1f}),
        ScriptAction(PrefSetCommand{.key = "Money", .value = -2147483647 - 1}),
        ScriptAction(PrefSetCommand{.key = "odd key", .value = std::string("Left \"quoted\" # \\ \t")}),
        ScriptAction(PrefSetCommand{.key = "Sound", .value = std::string()}),
        ScriptAction(SeedCommand{.seed = 4294967295u}), ScriptAction(TimeScaleCommand{.scale = 0.3f}),
        ScriptAction(DumpCommand{.file = "-"}), ScriptAction(ShotCommand{.file = "my shots/a.png"}),
        ScriptAction(ExpectCommand{.path = "grid.1", .op = CompareOp::Equal, .value = "..#......."}),
        ScriptAction(AdSettingCommand{.name = "fill", .value = "0.9"}),
        ScriptAction(FrameTimeCommand{.seconds = 0.016712345678901234}), ScriptAction(SuspendCommand{}),
        ScriptAction(StopCommand{.message = "the window changed size here; a replay cannot follow"}),
        ScriptAction(RecordingCommand{}), ScriptAction(SceneCommand{.index = 1}),
        ScriptAction(ScreenCommand{.width = 540, .height = 960}), ScriptAction(BoardCommand{}),
        ScriptAction(BoardCommand{.failLamps = 20})));

class ScriptLineIsEmpty : public testing::TestWithParam<std::string> {};

// The third outcome beside a command and an error: both optionals stay empty. Whoever calls
// ParseScriptLine has to check for this case before reading the command, because the lack of an
// error does not mean that there is one.
TEST_P(ScriptLineIsEmpty, GivesNoCommandAndNoError) {
    const ParsedLine parsed = ParseScriptLine(GetParam(), 1);
    EXPECT_FALSE(parsed.command.has_value());
    EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
}

// A lone "\r" is what a blank line with a CRLF ending leaves after a split at "\n". The unclosed
// quote behind '#' shows that a comment is dropped before its quotes could count as an error, and
// `#frames x` that no blank is needed after the '#'.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptLineIsEmpty,
                         testing::Values("", "   ", "\t", "\r", "# a comment", "   # indented comment",
                                         "#frames x", "# \"unclosed quote"));

// The message is the whole text and is compared for equality, so rewording an error, a usage line
// or a list of accepted words in the parser means changing the rows here as well.
struct ErrorCase {
    std::string line;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.line;
}

class ScriptLineFails : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptLineFails, WithAMessageThatSaysWhatWasExpected) {
    // The 4 must not turn up in the message: no expected text in these tables holds the line
    // passed in. The `name:line: ` in front is seen only in what ParseScript returns, as in the
    // level.txt cases further down.
    const ParsedLine parsed = ParseScriptLine(GetParam().line, 4);
    EXPECT_FALSE(parsed.command.has_value());
    // Stops the test before the dereference below; reading an empty optional would be undefined
    // behaviour, not a failed check.
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_EQ(*parsed.error, GetParam().message);
}

// Words are matched with their case, so `Frames`, `left` and `Down` are unknown although `frames`,
// `Left` and `down` are accepted. An operator is taken as one whole word: `=<` is reported as it
// stands and not split into `=` and `<`. The list of keys is spelled out in each message, so a new
// ScriptKey name changes both key rows here and the `Esc` and `Dow` rows of the file cases.
INSTANTIATE_TEST_SUITE_P(
    UnknownWords, ScriptLineFails,
    testing::Values(
        ErrorCase{"jump", "unknown command 'jump'"}, ErrorCase{"Frames 3", "unknown command 'Frames'"},
        ErrorCase{"key left", "unknown key 'left', expected one of Left, Right, Up, Down, A, D, Escape, "
                                         "Space, Enter"},
        ErrorCase{"key Tab", "unknown key 'Tab', expected one of Left, Right, Up, Down, A, D, Escape, Space, Enter"},
        ErrorCase{"touch tap 1 2", "unknown touch phase 'tap', expected down, move or up"},
        ErrorCase{"touch Down 1 2", "unknown touch phase 'Down', expected down, move or up"},
        ErrorCase{"pref get Lamps", "unknown pref action 'get', expected 'set'"},
        ErrorCase{"pref set Lamps bool 1", "unknown pref type 'bool', expected int, float or string"},
        ErrorCase{"expect game.score = 3", "unknown operator '=', expected one of == != < <= > >="},
        ErrorCase{"expect game.score =< 3", "unknown operator '=<', expected one of == != < <= > >="}));

// Comments are cut before arguments are counted, so `release # nothing` lacks its name, and `pref
// set Name string  # empty` lacks a value where a quoted `""` would be a valid empty one. The
// first surplus word is the one named: in `touch up 1 2 3 4` the 3 is the finger and the 4 is
// extra. `key` looks for down or up first, so in `key A D` the A is the key and D is extra, while
// `key down` still lacks its key. A screen size is split at the `x` and each side checked alone,
// so `0x960` fails on '0'.
INSTANTIATE_TEST_SUITE_P(
    ArgumentCounts, ScriptLineFails,
    testing::Values(
        ErrorCase{"frames", "missing argument for frames (usage: frames N)"},
        ErrorCase{"frames 1 2", "extra argument '2' for frames (usage: frames N)"},
        ErrorCase{"wait", "missing argument for wait (usage: wait SECONDS)"},
        ErrorCase{"key", "missing argument for key (usage: key [down|up] NAME)"},
        ErrorCase{"key A D", "extra argument 'D' for key (usage: key [down|up] NAME)"},
        ErrorCase{"key down", "missing argument for key (usage: key [down|up] NAME)"},
        ErrorCase{"key up A D", "extra argument 'D' for key (usage: key [down|up] NAME)"},
        ErrorCase{"touch", "missing argument for touch (usage: touch down|move|up X Y [FINGER])"},
        ErrorCase{"touch down 1", "missing argument for touch (usage: touch down|move|up X Y [FINGER])"},
        ErrorCase{"touch up 1 2 3 4", "extra argument '4' for touch (usage: touch down|move|up X Y [FINGER])"},
        ErrorCase{"touch up 1 2 -1", "touch finger needs a whole number from 0 to 2147483647, got '-1'"},
        ErrorCase{"hover 1", "missing argument for hover (usage: hover X Y)"},
        ErrorCase{"dt 2", "dt needs a number of seconds from 0 to 1, got '2'"},
        ErrorCase{"suspend now", "extra argument 'now' for suspend (usage: suspend)"},
        ErrorCase{"stop", "missing argument for stop (usage: stop MESSAGE)"},
        ErrorCase{"recording 2", "recording version needs a whole number from 1 to 1, got '2'"},
        ErrorCase{"screen 540", "screen needs a size such as 540x960, got '540'"},
        ErrorCase{"screen 0x960", "screen side needs a whole number from 1 to 16384, got '0'"},
        ErrorCase{"press", "missing argument for press (usage: press NAME)"},
        ErrorCase{"release # nothing", "missing argument for release (usage: release NAME)"},
        ErrorCase{"click", "missing argument for click (usage: click NAME)"},
        ErrorCase{"pref", "missing argument for pref (usage: pref set KEY int|float|string VALUE)"},
        ErrorCase{"pref set Lamps", "missing argument for pref (usage: pref set KEY int|float|string VALUE)"},
        ErrorCase{"pref set Lamps int",
                  "missing argument for pref (usage: pref set KEY int|float|string VALUE)"},
        ErrorCase{"pref set Name string  # empty",
                  "missing argument for pref (usage: pref set KEY int|float|string VALUE)"},
        ErrorCase{"pref set Lamps int 3 4",
                  "extra argument '4' for pref (usage: pref set KEY int|float|string VALUE)"},
        ErrorCase{"seed", "missing argument for seed (usage: seed N)"},
        ErrorCase{"seed 1 2", "extra argument '2' for seed (usage: seed N)"},
        ErrorCase{"timescale", "missing argument for timescale (usage: timescale X)"},
        ErrorCase{"dump", "missing argument for dump (usage: dump FILE|-)"},
        ErrorCase{"dump a.json b.json", "extra argument 'b.json' for dump (usage: dump FILE|-)"},
        ErrorCase{"shot", "missing argument for shot (usage: shot FILE)"},
        ErrorCase{"expect", "missing argument for expect (usage: expect PATH OP VALUE)"},
        ErrorCase{"expect game.score", "missing argument for expect (usage: expect PATH OP VALUE)"},
        ErrorCase{"expect game.score == # none",
                  "missing argument for expect (usage: expect PATH OP VALUE)"}));

// Whole numbers fail in two ways: text that is not one (`1.5`, `1e3`, `+3`, `12abc`) gets the
// short message, a real one out of bounds gets the range. The 23 digits of 99999999999999999999999
// overflow even 64 bits and still must get the range, so overflow has to be told apart from bad
// syntax. 1e39 fits a double but not a float, which ends near 3.4e38; touch, `pref set` float and
// timescale therefore refuse it. 1e999 overflows a double too and fails for wait.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScriptLineFails,
    testing::Values(
        ErrorCase{"frames x", "frames needs a whole number, got 'x'"},
        ErrorCase{"frames 1.5", "frames needs a whole number, got '1.5'"},
        ErrorCase{"frames 12abc", "frames needs a whole number, got '12abc'"},
        ErrorCase{"frames 1e3", "frames needs a whole number, got '1e3'"},
        ErrorCase{"frames +3", "frames needs a whole number, got '+3'"},
        ErrorCase{"frames -1", "frames needs a whole number from 0 to 2147483647, got '-1'"},
        ErrorCase{"frames 2147483648", "frames needs a whole number from 0 to 2147483647, got '2147483648'"},
        ErrorCase{"frames 99999999999999999999999",
                  "frames needs a whole number from 0 to 2147483647, got '99999999999999999999999'"},
        ErrorCase{"wait -1", "wait needs a number of seconds >= 0, got '-1'"},
        ErrorCase{"wait nan", "wait needs a number of seconds >= 0, got 'nan'"},
        ErrorCase{"wait inf", "wait needs a number of seconds >= 0, got 'inf'"},
        ErrorCase{"wait 1e999", "wait needs a number of seconds >= 0, got '1e999'"},
        ErrorCase{"wait 12abc", "wait needs a number of seconds >= 0, got '12abc'"},
        ErrorCase{"wait 0x10", "wait needs a number of seconds >= 0, got '0x10'"},
        ErrorCase{"touch down x 2", "touch down needs a number for X, got 'x'"},
        ErrorCase{"touch move 1 1e999", "touch move needs a number for Y, got '1e999'"},
        ErrorCase{"touch up nan 1", "touch up needs a number for X, got 'nan'"},
        ErrorCase{"touch down 1e39 1", "touch down needs a number for X, got '1e39'"},
        ErrorCase{"pref set Lamps int 1.5", "pref set int needs a whole number, got '1.5'"},
        ErrorCase{"pref set Lamps int 2147483648",
                  "pref set int needs a whole number from -2147483648 to 2147483647, got '2147483648'"},
        ErrorCase{"pref set Lamps int -2147483649",
                  "pref set int needs a whole number from -2147483648 to 2147483647, got '-2147483649'"},
        ErrorCase{"pref set Volume float nan", "pref set float needs a finite number, got 'nan'"},
        ErrorCase{"pref set Volume float 1e39", "pref set float needs a finite number, got '1e39'"},
        ErrorCase{"pref set Volume float 0.5f", "pref set float needs a finite number, got '0.5f'"},
        ErrorCase{"seed abc", "seed needs a whole number, got 'abc'"},
        ErrorCase{"seed -1", "seed needs a whole number from 0 to 4294967295, got '-1'"},
        ErrorCase{"seed 4294967296", "seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        ErrorCase{"timescale -0.5", "timescale needs a finite number >= 0, got '-0.5'"},
        ErrorCase{"timescale inf", "timescale needs a finite number >= 0, got 'inf'"},
        ErrorCase{"timescale 1e39", "timescale needs a finite number >= 0, got '1e39'"}));

// A bare `expect` value that begins as a number must be one to its end: `12abc`, `-5x` and `.5.`
// are errors and do not fall back to strings, though a lone `-` or a row of dots is accepted as a
// string above. Text that opens with a quote must be a single JSON string up to the end, which is
// why `"A" "B"` fails. A path may have no empty part, so a double, leading or trailing dot is
// refused. The ordering operators reject true and null, which only == and != accept. `-` is a
// target for dump but not for shot.
INSTANTIATE_TEST_SUITE_P(
    Values, ScriptLineFails,
    testing::Values(
        ErrorCase{R"(click "Play)", R"(click object name in quotes must be one JSON string, got '"Play')"},
        ErrorCase{R"(press "A" "B")",
                  R"(press object name in quotes must be one JSON string, got '"A" "B"')"},
        ErrorCase{R"(pref set Name string "a\q")",
                  R"(pref string value in quotes must be one JSON string, got '"a\q"')"},
        ErrorCase{R"(dump "open)", R"(dump file name in quotes must be one JSON string, got '"open')"},
        ErrorCase{"shot -", "shot needs a file name; a picture cannot go to standard output"},
        ErrorCase{"expect game..score == 1",
                  "expect needs a dotted path such as game.score, got 'game..score'"},
        ErrorCase{R"(expect "" == 1)", "expect needs a dotted path such as game.score, got ''"},
        ErrorCase{"expect .score == 1", "expect needs a dotted path such as game.score, got '.score'"},
        ErrorCase{"expect game. == 1", "expect needs a dotted path such as game.score, got 'game.'"},
        ErrorCase{"expect game.score == 12abc",
                  "expect needs a finite number, got '12abc' (quote it to compare with a string)"},
        ErrorCase{"expect game.score == 1e999",
                  "expect needs a finite number, got '1e999' (quote it to compare with a string)"},
        ErrorCase{"expect game.score == -5x",
                  "expect needs a finite number, got '-5x' (quote it to compare with a string)"},
        ErrorCase{"expect game.score == .5.",
                  "expect needs a finite number, got '.5.' (quote it to compare with a string)"},
        ErrorCase{"expect ui.title == Game Over",
                  "expect value 'Game Over' is more than one word; put it in quotes"},
        ErrorCase{R"(expect ui.title == "Game)",
                  R"(expect value in quotes must be one JSON string, got '"Game')"},
        ErrorCase{"expect grid == [1]",
                  R"(expect compares with a number, a "string", true, false or null, got '[1]')"},
        ErrorCase{"expect game.isGameActive < true", "operator < compares numbers or strings, not true"},
        ErrorCase{"expect piece >= null", "operator >= compares numbers or strings, not null"}));

// AdSettingCommand keeps its value as text, yet the parser already checks that text by the rule of
// the named setting: fill from 0 to 1, load-delay from 0 to 600, mode against a list of words. A
// bad value thus stops the script when it is read, not when the command runs. For board a number
// belongs to `fail` alone, so `worst 3` has an extra argument, and 0 lies just under the lower
// bound of 1.
INSTANTIATE_TEST_SUITE_P(
    AdvertSettings, ScriptLineFails,
    testing::Values(
        ErrorCase{"ad", "missing argument for ad (usage: ad fill|load-delay|show-fail|length|mode VALUE)"},
        ErrorCase{"ad fill",
                  "missing argument for ad (usage: ad fill|load-delay|show-fail|length|mode VALUE)"},
        ErrorCase{"ad length 5 s",
                  "extra argument 's' for ad "
                  "(usage: ad fill|load-delay|show-fail|length|mode VALUE)"},
        ErrorCase{"ad colour red",
                  "unknown advert setting 'colour', "
                  "expected one of fill, load-delay, show-fail, length, mode"},
        ErrorCase{"ad fill 2", "ad fill needs a rate from 0 to 1, got '2'"},
        ErrorCase{"ad load-delay -1", "ad load-delay needs a number of seconds from 0 to 600, got '-1'"},
        ErrorCase{"ad mode sometimes",
                  "ad mode needs one of random, fill, nofill, failshow, closeearly, watch, got 'sometimes'"},
        ErrorCase{"board", "missing argument for board (usage: board worst|fail N)"},
        ErrorCase{"board full", "unknown board action 'full', expected 'worst' or 'fail'"},
        ErrorCase{"board worst 3", "extra argument '3' for board (usage: board worst|fail N)"},
        ErrorCase{"board fail", "missing argument for board (usage: board worst|fail N)"},
        ErrorCase{"board fail 0", "board fail needs a whole number from 1 to 140, got '0'"}));

TEST(ScriptFile, ReadsCommandsWithTheirLineNumbersPastCommentsAndBlanks) {
    const std::string text = "\xEF\xBB\xBF# start of the run\r\n"
                             "frames 10\r\n"
                             "\r\n"
                             "   # settle\r\n"
                             "click Play   # the big button\r\n"
                             "\n"
                             "expect game.score == 0";
    const ParsedScript script = ParseScript(text, "start.txt");
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    // Must hold before the elements below are indexed.
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0], (ScriptCommand{.line = 2, .action = FramesCommand{.count = 10}}));
    EXPECT_EQ(script.commands[1], (ScriptCommand{.line = 5,
                                                 .action = PointerCommand{.action = PointerAction::Click,
                                                                          .objectName = "Play"}}));
    // The last line has no line ending and is read all the same. Only a recording treats such an
    // ending as a sign of being cut short, as a later test shows.
    EXPECT_EQ(script.commands[2],
              (ScriptCommand{.line = 7, .action = Expect("game.score", CompareOp::Equal, 0)}));
}

// Both values run to the end of their line, where a leftover "\r" would do harm without any error:
// the name would be stored as "Ada\r" and the dump written to a file called "out.json\r".
TEST(ScriptFile, CrlfDoesNotLeakIntoNames) {
    const ParsedScript script = ParseScript("pref set Name string Ada\r\ndump out.json\r\n", "crlf.txt");
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].action,
              ScriptAction(PrefSetCommand{.key = "Name", .value = std::string("Ada")}));
    EXPECT_EQ(script.commands[1].action, ScriptAction(DumpCommand{.file = "out.json"}));
}

// A script without commands is valid and not an error. The last text has blanks before its "\r",
// so blanks and carriage return must both be dropped for the line to count as empty.
TEST(ScriptFile, EmptyOrCommentOnlyTextHasNoCommands) {
    for (const char* text : {"", "\n\n", "# nothing\r\n  \r\n"}) {
        const ParsedScript script = ParseScript(text, "empty.txt");
        EXPECT_FALSE(script.error.has_value());
        EXPECT_TRUE(script.commands.empty());
    }
}

struct FileErrorCase {
    std::string text;
    // Counted from 1 over all lines of the text, blank ones and comments included.
    int line;
    std::string message;
};

// PrintToString quotes and escapes the text, so a script of several lines shows up in the test
// output as one line with its line breaks written as \n.
void PrintTo(const FileErrorCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class ScriptFileFails : public testing::TestWithParam<FileErrorCase> {};

TEST_P(ScriptFileFails, AtTheFirstBadLineWithFileAndLine) {
    const ParsedScript script = ParseScript(GetParam().text, "level.txt");
    EXPECT_TRUE(script.commands.empty());
    ASSERT_TRUE(script.error.has_value());
    // The number is given twice, as a field and inside the message, and the two have to agree.
    EXPECT_EQ(script.error->line, GetParam().line);
    EXPECT_EQ(script.error->message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileFails,
    testing::Values(
        FileErrorCase{"frames 1\nframes 2\n# c\n\nframes 3\nkey A\njump\n", 7,
                      "level.txt:7: unknown command 'jump'"},
        FileErrorCase{"frames 1\n\nframes x\nframes y\n", 3,
                      "level.txt:3: frames needs a whole number, got 'x'"},
        FileErrorCase{"frames 1\r\n\r\nframes x\r\n", 3, "level.txt:3: frames needs a whole number, got 'x'"},
        FileErrorCase{"wait 1\nkey Esc", 2,
                      "level.txt:2: unknown key 'Esc', expected one of Left, Right, Up, Down, A, D, Escape, Space, "
                      "Enter"},
        // A recording's opening comes first; the game is open by the time anything else runs.
        FileErrorCase{"frames 1\nrecording 1\n", 2, "level.txt:2: recording must be the first command of the script"},
        FileErrorCase{"recording 1\nseed 3\nframes 1\nscene 2\n", 4,
                      "level.txt:4: scene and screen belong to a recording's opening, after 'recording 1' and "
                      "before its first frame"},
        FileErrorCase{"screen 540x960\n", 1,
                      "level.txt:1: scene and screen belong to a recording's opening, after 'recording 1' and "
                      "before its first frame"},
        // Cut short only counts for a recording: a script's own typo is still one.
        FileErrorCase{"frames 1\nkey Dow", 2,
                      "level.txt:2: unknown key 'Dow', expected one of Left, Right, Up, Down, A, D, Escape, Space, "
                      "Enter"},
        FileErrorCase{"frames 1\nframes 2 #" + std::string(kMaxScriptLineBytes, '-') + "\n", 2,
                      "level.txt:2: the line is longer than 65536 bytes"},
        FileErrorCase{std::string(3 * kMaxScriptLineBytes, '\0'), 1,
                      "level.txt:1: the line is longer than 65536 bytes"}));

// A run killed while its recording was being written leaves a last line without its end.
TEST(ScriptFile, ARecordingCutShortInALinePlaysUpToTheLineBefore) {
    // `key Dow` has no line ending and the text begins with `recording 1`, so the broken third
    // line is dropped instead of failing the script. The same unfinished word without that opening
    // is an error in the table above.
    const ParsedScript script = ParseScript("recording 1\nframes 3\nkey Dow", "cut.txt");
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    // The opening `recording 1` counts as a command itself, so `frames 3` is at index 1.
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1].action, ScriptAction(FramesCommand{.count = 3}));
    // The cut is reported in `note`, apart from `error`, because the commands are still good to
    // run. A caller that looks only at `error` would not learn that the recording is incomplete.
    ASSERT_TRUE(script.note.has_value());
    EXPECT_EQ(*script.note, "cut.txt:3: the recording ends in the middle of this line (it was cut short, as by a "
                            "crash); it plays up to the line before");
}

TEST(ScriptFile, ALineAsLongAsALineMayBeIsRead) {
    const std::string command = "frames 2 #";
    // Fills the line to the limit exactly: 10 bytes of command plus 65526 dashes make 65536, and
    // the line break is not counted. Together with the refused line of 65546 bytes this shows that
    // the limit itself is still allowed.
    const ParsedScript script =
        ParseScript(command + std::string(kMaxScriptLineBytes - command.size(), '-') + "\n", "level.txt");
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    EXPECT_EQ(script.commands.size(), 1u);
}

} // namespace

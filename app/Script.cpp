/*
 * Turns script text into typed commands, writes commands back as text, and checks an expect
 * command against a state. ParseScript cuts the text into lines; ParseScriptLine splits a line
 * into words, finds the command in kCommands and calls its parser, which reads its words through
 * Arguments. A parser refuses a line by throwing LineError, which ParseScriptLine catches and
 * returns as a value. ScriptLine goes the other way and writes the forms those parsers read, so a
 * change to a command's form concerns both halves.
 */
#include "app/Script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/Quoted.h"
#include "engine/ads/LocalAdSettings.h"

namespace lampfall {

namespace {

// Thrown inside the parser only; ParseScriptLine turns it into the line's error.
struct LineError {
    std::string message;
};

struct Token {
    std::string_view text; // as written, quotes included
    // Where the word starts in its line; RestFrom cuts there to get the rest with its inner blanks
    // kept.
    std::size_t offset = 0;
};

// Read both ways: ParseKey looks up the word, ScriptKeyName the key. The list in ParseKey's error
// text is written by hand, so a new key has to be added there too, and the array's size raised.
constexpr std::array<std::pair<std::string_view, ScriptKey>, 9> kKeyNames{{
    {"Left", ScriptKey::Left},
    {"Right", ScriptKey::Right},
    {"Up", ScriptKey::Up},
    {"Down", ScriptKey::Down},
    {"A", ScriptKey::A},
    {"D", ScriptKey::D},
    {"Escape", ScriptKey::Escape},
    {"Space", ScriptKey::Space},
    {"Enter", ScriptKey::Enter},
}};

// Also read both ways, by ParseOperator and CompareOpText. Words are compared whole, so "<"
// standing before "<=" cannot take its place.
constexpr std::array<std::pair<std::string_view, CompareOp>, 6> kOperators{{
    {"==", CompareOp::Equal},
    {"!=", CompareOp::NotEqual},
    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual},
    {">", CompareOp::Greater},
    {">=", CompareOp::GreaterEqual},
}};

// Held as a double, the type of RealRule's bounds, so that a parsed double can be compared with it
// before it is narrowed.
constexpr double kFloatMax = std::numeric_limits<float>::max();

// '\r' counts as blank, so a line that ends in "\r\n" loses it in the trim. '\n' is not listed
// because ParseScript has already split there.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A token runs to the next blank or '#'. One that starts with '"' runs at least to its closing
// quote, so "a # b" and "two words" stay whole; the '#' there is not a comment.
std::size_t TokenEnd(std::string_view line, std::size_t pos) {
    if (line[pos] == '"') {
        ++pos;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // token: in "a\"b" the scan passes the inner quote and stops at the last one.
        while (pos < line.size() && line[pos] != '"')
            pos += line[pos] == '\\' ? 2 : 1;
        // Steps over the closing quote. With no closing quote, or a backslash as the last
        // character, pos is already at or past the end, and the min brings it back to the line's
        // size.
        pos = std::min(pos + 1, line.size());
    }
    // Text stuck to a closing quote stays in the token, so TextValue gets to see all of "a"b and
    // not just its quoted part.
    while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#')
        ++pos;
    return pos;
}

// The line's words, and the line itself cut at its comment and trimmed.
struct Words {
    // This and the tokens are views into the caller's line, which must outlive them.
    std::string_view content;
    std::vector<Token> tokens;
};

Words SplitWords(std::string_view line) {
    Words words;
    std::size_t pos = 0;
    // Here pos stands between words, so a '#' begins the comment, also one that TokenEnd stopped
    // at: "frames 3#x" gives the words frames and 3. The loop leaves pos at the '#' or at the
    // line's end, which is where the content is cut.
    while (pos < line.size() && line[pos] != '#') {
        if (IsBlank(line[pos])) {
            ++pos;
            continue;
        }
        const std::size_t end = TokenEnd(line, pos);
        words.tokens.push_back({line.substr(pos, end - pos), pos});
        pos = end;
    }
    words.content = TrimRight(line.substr(0, pos));
    return words;
}

// Text written bare is taken as it is; text in quotes must be exactly one JSON string.
std::string TextValue(std::string_view written, std::string_view what) {
    // Only the first character decides, so a bare word with a quote further in, such as a"b, is
    // passed on unchanged.
    if (written.empty() || written.front() != '"') return std::string(written);
    const auto parsed = ParseJson(written);
    if (!parsed || !parsed->is_string()) {
        throw LineError{std::string(what) + " in quotes must be one JSON string, got " + Quoted(written)};
    }
    return parsed->get<std::string>();
}

std::optional<double> ParseFinite(std::string_view text) {
    double value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops after two characters and is refused.
    // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (error != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Looks at the form only, not the size: "" and "-" fail, while a number of thirty digits passes
// and is refused for its range in ParseWhole. This keeps the two error messages apart.
bool IsIntegerText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

struct WholeRule {
    std::string_view subject; // "frames", "seed", "pref set int"
    // Both bounds are themselves allowed. Left at their defaults they admit only 0, so a rule has
    // to name its range.
    std::int64_t min = 0;
    std::int64_t max = 0;
};

std::int64_t ParseWhole(std::string_view text, const WholeRule& rule) {
    const std::string got = ", got " + Quoted(text);
    if (!IsIntegerText(text)) throw LineError{std::string(rule.subject) + " needs a whole number" + got};
    std::int64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits that overflow 64 bits give an error code and get the same range message as a value
    // outside the bounds, as "scene 1001" does with 0 to 1000.
    if (error != std::errc() || value < rule.min || value > rule.max) {
        throw LineError{std::string(rule.subject) + " needs a whole number from " + std::to_string(rule.min) +
                        " to " + std::to_string(rule.max) + got};
    }
    return value;
}

struct RealRule {
    std::string_view expected; // "wait needs a number of seconds >= 0"
    // By default the whole range of finite floats, so a float command without limits of its own
    // gives only its text.
    double min = -kFloatMax;
    double max = kFloatMax;
};

// Finite, within the rule; "nan", "inf", "1e999" and "12abc" are all refused.
double ParseReal(std::string_view text, const RealRule& rule) {
    const auto value = ParseFinite(text);
    if (!value || *value < rule.min || *value > rule.max) {
        throw LineError{std::string(rule.expected) + ", got " + Quoted(text)};
    }
    return *value;
}

// Rounded once, straight to the nearest float, so that a float's shortest digits read back as it
// (the largest float's among them, though as a double they lie just above it).
float ParseFloat(std::string_view text, const RealRule& rule) {
    float value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A failed first read falls through to ParseReal, which words the refusal. Some text still
    // passes there: "1e-50" is too small for a float, but as a double it is within the bounds, and
    // the cast makes it 0.
    if (error == std::errc() && ptr == text.data() + text.size() && std::isfinite(value) && value >= rule.min &&
        value <= rule.max)
        return value;
    // The bounds keep the narrowing defined: a double beyond float range has no float value.
    return static_cast<float>(ParseReal(text, rule));
}

// The arguments after the command word, with the usage that every count error repeats.
class Arguments {
  public:
    Arguments(std::string_view command, std::string_view usage, const Words& words)
        : command_(command), usage_(usage), words_(words) {}

    std::string_view Word(std::size_t index) const { return TokenAt(index).text; }

    // Everything from the given argument to the end of the line (comment removed, trimmed).
    std::string_view RestFrom(std::size_t index) const {
        // Cut from the line and not joined from the words, so several blanks inside a name are
        // kept. The offset lies within content, since content reaches to the end of the last word.
        return words_.content.substr(TokenAt(index).offset);
    }

    // Sets the upper limit only; too few arguments are found when Word asks for a missing one.
    // With a count of 1, "frames 3 4" has three words where two are allowed, and the message
    // quotes the 4.
    void NoMoreThan(std::size_t count) const {
        if (words_.tokens.size() > count + 1) {
            Fail("extra argument " + Quoted(words_.tokens[count + 1].text) + " for " + std::string(command_));
        }
    }

    std::string_view Command() const { return command_; }
    bool Has(std::size_t index) const { return index + 1 < words_.tokens.size(); }

    [[noreturn]] void Fail(const std::string& message) const {
        throw LineError{message + " (usage: " + std::string(usage_) + ")"};
    }

  private:
    // Arguments are counted from 0 after the command word, hence the + 1: in "touch down 3 4"
    // index 0 is "down". A missing one throws with the usage text, so parsers can ask for a word
    // without checking first.
    const Token& TokenAt(std::size_t index) const {
        if (index + 1 >= words_.tokens.size()) Fail("missing argument for " + std::string(command_));
        return words_.tokens[index + 1];
    }

    std::string_view command_;
    std::string_view usage_;
    // Only referred to, so an Arguments must not outlive its Words. In ParseAction it lives just
    // for the one call, while ParseScriptLine still holds the words.
    const Words& words_;
};

ScriptAction ParseFrames(const Arguments& args) {
    args.NoMoreThan(1);
    // The upper bound is the target type's largest value, so the cast below cannot change the
    // number. The other whole-number commands also bound the value before they narrow it.
    const auto count = ParseWhole(args.Word(0), {"frames", 0, std::numeric_limits<int>::max()});
    return FramesCommand{.count = static_cast<int>(count)};
}

ScriptAction ParseWait(const Arguments& args) {
    args.NoMoreThan(1);
    // Given explicitly because the value stays a double here, and RealRule's default would stop at
    // the largest float.
    const double limit = std::numeric_limits<double>::max();
    return WaitCommand{.seconds = ParseReal(args.Word(0), {"wait needs a number of seconds >= 0", 0, limit})};
}

// "key Left", "key down Left", "key up Left": the key names are capitalised, the halves not.
ScriptAction ParseKey(const Arguments& args) {
    const std::string_view first = args.Word(0);
    const KeyStroke stroke = first == "down" ? KeyStroke::Down : first == "up" ? KeyStroke::Up : KeyStroke::Press;
    // The place of the key's name: 0 in "key Left", 1 in "key down Left". The comparison minds
    // capitals, so "key Down" is a press of the Down key, while "key down" lacks a name and is
    // refused.
    const std::size_t at = stroke == KeyStroke::Press ? 0 : 1;
    args.NoMoreThan(at + 1);
    const std::string_view name = args.Word(at);
    for (const auto& [word, key] : kKeyNames) {
        if (word == name) return KeyCommand{.key = key, .stroke = stroke};
    }
    throw LineError{"unknown key " + Quoted(name) +
                    ", expected one of Left, Right, Up, Down, A, D, Escape, Space, Enter"};
}

TouchPhase ParseTouchPhase(std::string_view word) {
    if (word == "down") return TouchPhase::Down;
    if (word == "move") return TouchPhase::Move;
    if (word == "up") return TouchPhase::Up;
    throw LineError{"unknown touch phase " + Quoted(word) + ", expected down, move or up"};
}

ScriptAction ParseTouch(const Arguments& args) {
    const TouchPhase phase = ParseTouchPhase(args.Word(0));
    // The phase counts as an argument too, so the four are phase, X, Y and the optional finger.
    args.NoMoreThan(4);
    const std::string subject = "touch " + std::string(args.Word(0)) + " needs a number for ";
    // The rule keeps only a view of its text, so both texts are held in variables that last
    // through the two ParseFloat calls.
    const std::string forX = subject + "X";
    const std::string forY = subject + "Y";
    // A finger left out means 0, and TouchLine leaves 0 out again when it writes the command.
    const std::int64_t finger =
        args.Has(3) ? ParseWhole(args.Word(3), {"touch finger", 0, std::numeric_limits<int>::max()}) : 0;
    return TouchCommand{.phase = phase,
                        .x = ParseFloat(args.Word(1), {forX}),
                        .y = ParseFloat(args.Word(2), {forY}),
                        .finger = static_cast<int>(finger)};
}

ScriptAction ParseHover(const Arguments& args) {
    args.NoMoreThan(2);
    return HoverCommand{.x = ParseFloat(args.Word(0), {"hover needs a number for X"}),
                        .y = ParseFloat(args.Word(1), {"hover needs a number for Y"})};
}

ScriptAction ParsePointer(const Arguments& args, PointerAction action) {
    const std::string what = std::string(args.Command()) + " object name";
    // Takes the rest of the line, so a name of several words needs no quotes. A name with '#' in
    // it does, because the bare line would be cut there.
    return PointerCommand{.action = action, .objectName = TextValue(args.RestFrom(0), what)};
}

PrefValue ParsePrefValue(const Arguments& args) {
    const std::string_view type = args.Word(2);
    // Settled before the argument count is checked, because a string takes the rest of the line:
    // "pref set name string two words" stores "two words".
    if (type == "string") return TextValue(args.RestFrom(3), "pref string value");
    if (type != "int" && type != "float") {
        throw LineError{"unknown pref type " + Quoted(type) + ", expected int, float or string"};
    }
    args.NoMoreThan(4);
    if (type == "int") {
        using Limits = std::numeric_limits<int>;
        // The type word picks the alternative that PrefValue holds, so "int 3" and "float 3" give
        // different commands although the number is the same.
        return static_cast<int>(ParseWhole(args.Word(3), {"pref set int", Limits::min(), Limits::max()}));
    }
    return ParseFloat(args.Word(3), {"pref set float needs a finite number"});
}

ScriptAction ParsePref(const Arguments& args) {
    if (args.Word(0) != "set")
        throw LineError{"unknown pref action " + Quoted(args.Word(0)) + ", expected 'set'"};
    // The key is a single word, so one with blanks has to be quoted, unlike a string value, which
    // runs to the line's end.
    std::string key = TextValue(args.Word(1), "pref key");
    return PrefSetCommand{.key = std::move(key), .value = ParsePrefValue(args)};
}

ScriptAction ParseSeed(const Arguments& args) {
    args.NoMoreThan(1);
    const auto seed = ParseWhole(args.Word(0), {"seed", 0, std::numeric_limits<std::uint32_t>::max()});
    return SeedCommand{.seed = static_cast<std::uint32_t>(seed)};
}

ScriptAction ParseTimeScale(const Arguments& args) {
    args.NoMoreThan(1);
    return TimeScaleCommand{.scale = ParseFloat(args.Word(0), {"timescale needs a finite number >= 0", 0})};
}

ScriptAction ParseDump(const Arguments& args) {
    args.NoMoreThan(1);
    return DumpCommand{.file = TextValue(args.Word(0), "dump file name")};
}

ScriptAction ParseShot(const Arguments& args) {
    args.NoMoreThan(1);
    std::string file = TextValue(args.Word(0), "shot file name");
    // In the line-at-a-time mode standard output carries JSON lines; a PNG there would break it.
    if (file == "-") throw LineError{"shot needs a file name; a picture cannot go to standard output"};
    return ShotCommand{.file = std::move(file)};
}

ScriptAction ParseBoard(const Arguments& args) {
    if (args.Word(0) == "worst") {
        args.NoMoreThan(1);
        return BoardCommand{};
    }
    if (args.Word(0) != "fail")
        throw LineError{"unknown board action " + Quoted(args.Word(0)) + ", expected 'worst' or 'fail'"};
    args.NoMoreThan(2);
    // At least 1, because ScriptLine writes a board command with 0 lamps as "board worst".
    return BoardCommand{.failLamps = static_cast<int>(ParseWhole(args.Word(1), {"board fail", 1, 140}))};
}

std::string ParsePath(std::string_view written) {
    const std::string path = TextValue(written, "expect path");
    // A dot in front, at the end or doubled would leave a segment without a name, as in ".a", "a."
    // or "a..b". The empty test comes first because front and back need a character to look at.
    const bool emptySegment = path.empty() || path.front() == '.' || path.back() == '.' ||
                              path.find("..") != std::string_view::npos;
    if (emptySegment) throw LineError{"expect needs a dotted path such as game.score, got " + Quoted(path)};
    return path;
}

CompareOp ParseOperator(std::string_view word) {
    for (const auto& [text, op] : kOperators) {
        if (text == word) return op;
    }
    throw LineError{"unknown operator " + Quoted(word) + ", expected one of == != < <= > >="};
}

// "12abc", "-5x", ".5e": a digit first, or after a sign or point. Grid rows ("..#.") are words.
bool LooksNumeric(std::string_view word) {
    // The word must not be empty; a token has at least one character, so the caller's text meets
    // that. One sign or point is taken off before the digit test: ".5e" then shows 5 and is
    // numeric, while "..." shows another point and is a word.
    const bool signOrPoint = word.front() == '-' || word.front() == '+' || word.front() == '.';
    if (signOrPoint) word.remove_prefix(1);
    return !word.empty() && IsDigit(word.front());
}

// A JSON literal, or a single bare word taken as a string. Numbers are also read in the looser
// forms the other commands take (".5"); a word that starts like a number but is not one ("12abc",
// "1e999") is refused, since comparing it as a string would hide the typo.
Json ParseExpectedValue(std::string_view written) {
    // JSON is tried first, so 3, true and null keep their types and only what is no literal goes
    // on. The checks after it run from the most specific to the least: a broken quoted string, a
    // broken number, then a bare word.
    if (auto literal = ParseJson(written)) {
        if (literal->is_structured()) {
            throw LineError{"expect compares with a number, a \"string\", true, false or null, got " +
                            Quoted(written)};
        }
        return *literal;
    }
    if (written.front() == '"')
        throw LineError{"expect value in quotes must be one JSON string, got " + Quoted(written)};
    if (LooksNumeric(written)) {
        // Reached by forms JSON does not allow, such as ".5", which is stored as the number 0.5.
        if (const auto number = ParseFinite(written)) return Json(*number);
        throw LineError{"expect needs a finite number, got " + Quoted(written) +
                        " (quote it to compare with a string)"};
    }
    // A bare word is one word only, unlike an object name or a stop message, so text left over
    // after the value is refused and not compared.
    for (char c : written) {
        if (IsBlank(c)) {
            throw LineError{"expect value " + Quoted(written) + " is more than one word; put it in quotes"};
        }
    }
    return Json(written);
}

bool IsOrdering(CompareOp op) {
    return op != CompareOp::Equal && op != CompareOp::NotEqual;
}

ScriptAction ParseExpect(const Arguments& args) {
    std::string path = ParsePath(args.Word(0));
    const CompareOp op = ParseOperator(args.Word(1));
    Json value = ParseExpectedValue(args.RestFrom(2));
    // Refused while parsing, so "expect game.isGameActive < true" fails before anything runs. The
    // type of the actual value is known only later, and Compare reports that case as
    // NotComparable.
    if (IsOrdering(op) && !value.is_number() && !value.is_string()) {
        throw LineError{"operator " + std::string(CompareOpText(op)) + " compares numbers or strings, not " +
                        DumpJson(value)};
    }
    return ExpectCommand{.path = std::move(path), .op = op, .value = std::move(value)};
}

ScriptAction ParseAd(const Arguments& args) {
    const std::string_view name = args.Word(0);
    const auto names = engine::LocalAdSettings::Names();
    // An unknown name is refused before the value is looked at, so the value's error below deals
    // only with a known setting.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        throw LineError{"unknown advert setting " + Quoted(name) +
                        ", expected one of fill, load-delay, show-fail, length, mode"};
    }
    args.NoMoreThan(2);
    const std::string_view value = args.Word(1);
    // The value is tried on a temporary LocalAdSettings, so a bad one is refused with its own
    // line. The command keeps the text, which Replay::SetUp later hands to Set on the options.
    if (!engine::LocalAdSettings{}.Set(name, value)) {
        const std::string expected(engine::LocalAdSettings::Expected(name));
        throw LineError{"ad " + std::string(name) + " needs " + expected + ", got " + Quoted(value)};
    }
    return AdSettingCommand{.name = std::string(name), .value = std::string(value)};
}

ScriptAction ParseFrameTime(const Arguments& args) {
    args.NoMoreThan(1);
    return FrameTimeCommand{.seconds = ParseReal(args.Word(0), {"dt needs a number of seconds from 0 to 1", 0, 1})};
}

ScriptAction ParseSuspend(const Arguments& args) {
    args.NoMoreThan(0);
    return SuspendCommand{};
}

ScriptAction ParseStop(const Arguments& args) {
    return StopCommand{.message = TextValue(args.RestFrom(0), "stop message")};
}

ScriptAction ParseRecording(const Arguments& args) {
    args.NoMoreThan(1);
    // The range holds just 1, so a recording marked with another version is refused here and not
    // read by these rules.
    return RecordingCommand{.version = static_cast<int>(ParseWhole(args.Word(0), {"recording version", 1, 1}))};
}

ScriptAction ParseScene(const Arguments& args) {
    args.NoMoreThan(1);
    return SceneCommand{.index = static_cast<int>(ParseWhole(args.Word(0), {"scene", 0, 1000}))};
}

// "540x960", each side as a window's may be.
ScriptAction ParseScreen(const Arguments& args) {
    args.NoMoreThan(1);
    const std::string_view size = args.Word(0);
    // The first 'x' divides the sides and a second one stays in the height: "5x4x3" leaves "4x3",
    // which ParseWhole refuses. A side left empty, as in "x960", is refused in the same way.
    const std::size_t cross = size.find('x');
    if (cross == std::string_view::npos) throw LineError{"screen needs a size such as 540x960, got " + Quoted(size)};
    const WholeRule side{"screen side", 1, 16384};
    return ScreenCommand{.width = static_cast<int>(ParseWhole(size.substr(0, cross), side)),
                         .height = static_cast<int>(ParseWhole(size.substr(cross + 1), side))};
}

struct CommandForm {
    std::string_view name;
    std::string_view usage;
    // A plain function pointer. The capture-free lambdas in the table convert to it, which lets
    // press, release and click share ParsePointer with a different action each.
    ScriptAction (*parse)(const Arguments&);
};

// The size is part of the type, so a new entry needs it raised. A new action type needs a branch
// in ScriptLine as well, or the build stops there.
constexpr std::array<CommandForm, 22> kCommands{{
    {"frames", "frames N", ParseFrames},
    {"wait", "wait SECONDS", ParseWait},
    {"dt", "dt SECONDS", ParseFrameTime},
    {"key", "key [down|up] NAME", ParseKey},
    {"touch", "touch down|move|up X Y [FINGER]", ParseTouch},
    {"hover", "hover X Y", ParseHover},
    {"press", "press NAME", [](const Arguments& a) { return ParsePointer(a, PointerAction::Press); }},
    {"release", "release NAME", [](const Arguments& a) { return ParsePointer(a, PointerAction::Release); }},
    {"click", "click NAME", [](const Arguments& a) { return ParsePointer(a, PointerAction::Click); }},
    {"pref", "pref set KEY int|float|string VALUE", ParsePref},
    {"seed", "seed N", ParseSeed},
    {"timescale", "timescale X", ParseTimeScale},
    {"dump", "dump FILE|-", ParseDump},
    {"shot", "shot FILE", ParseShot},
    {"expect", "expect PATH OP VALUE", ParseExpect},
    {"ad", "ad fill|load-delay|show-fail|length|mode VALUE", ParseAd},
    {"suspend", "suspend", ParseSuspend},
    {"stop", "stop MESSAGE", ParseStop},
    {"recording", "recording 1", ParseRecording},
    {"scene", "scene N", ParseScene},
    {"screen", "screen WxH", ParseScreen},
    {"board", "board worst|fail N", ParseBoard},
}};

ScriptAction ParseAction(const Words& words) {
    // There must be at least one word; ParseScriptLine returns before this for a blank line or one
    // with only a comment.
    const std::string_view name = words.tokens.front().text;
    for (const auto& form : kCommands) {
        if (form.name == name) return form.parse(Arguments(form.name, form.usage, words));
    }
    throw LineError{"unknown command " + Quoted(name)};
}

// The third value keeps an ordering between unlike types apart from one that is simply false, so
// CheckExpectation can say which it was.
enum class Verdict { Holds, Fails, NotComparable };

template <typename T> bool Ordered(const T& actual, CompareOp op, const T& expected) {
    switch (op) {
    case CompareOp::Less:
        return actual < expected;
    case CompareOp::LessEqual:
        return actual <= expected;
    case CompareOp::Greater:
        return actual > expected;
    case CompareOp::GreaterEqual:
        return actual >= expected;
    case CompareOp::Equal:
        return actual == expected;
    case CompareOp::NotEqual:
        return actual != expected;
    }
    return false;
}

Verdict Compare(const Json& actual, CompareOp op, const Json& expected) {
    bool holds = false;
    // Equality is decided for values of any type, so null and booleans can be tested and unlike
    // types need no verdict of their own. Only the orderings below can end as NotComparable.
    if (op == CompareOp::Equal) {
        holds = actual == expected;
    } else if (op == CompareOp::NotEqual) {
        holds = !(actual == expected);
    } else if (actual.is_number() && expected.is_number()) {
        // Both sides are read as doubles, so a whole number can be ordered against a fraction: 3 <
        // 3.5 holds.
        holds = Ordered(actual.get<double>(), op, expected.get<double>());
    } else if (actual.is_string() && expected.is_string()) {
        // Strings are ordered character by character and not by the number they may spell: "10"
        // comes before "9".
        holds = Ordered(actual.get_ref<const std::string&>(), op, expected.get_ref<const std::string&>());
    } else {
        return Verdict::NotComparable;
    }
    return holds ? Verdict::Holds : Verdict::Fails;
}

} // namespace

std::string_view ScriptKeyName(ScriptKey key) {
    for (const auto& [word, each] : kKeyNames) {
        if (each == key) return word;
    }
    // The answer for a value that is not in the table; ParseKey would not read it back.
    return "?";
}

std::string_view CompareOpText(CompareOp op) {
    for (const auto& [text, each] : kOperators) {
        if (each == op) return text;
    }
    return "?";
}

ParsedLine ParseScriptLine(std::string_view line, int lineNumber) {
    // Checked before the line is split, so an overlong line is refused without being read.
    if (line.size() > kMaxScriptLineBytes)
        return {.command = {},
                .error = "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes"};
    const Words words = SplitWords(line);
    // A blank or comment-only line gives neither a command nor an error. ParseScript still counts
    // it, so later line numbers stay true.
    if (words.tokens.empty()) return {};
    // Only LineError becomes the line's error; an exception of another type passes through to the
    // caller.
    try {
        return {.command = ScriptCommand{.line = lineNumber, .action = ParseAction(words)}, .error = {}};
    } catch (const LineError& error) {
        return {.command = {}, .error = error.message};
    }
}

namespace {

// The same five kinds that Replay::Take gathers. The two lists must agree: a kind allowed only
// here would end Take's scan early and leave a later scene or screen among the commands to be
// played.
bool BelongsToOpening(const ScriptAction& action) {
    return std::holds_alternative<SeedCommand>(action) || std::holds_alternative<SceneCommand>(action) ||
           std::holds_alternative<ScreenCommand>(action) || std::holds_alternative<AdSettingCommand>(action) ||
           std::holds_alternative<PrefSetCommand>(action);
}

// `recording` comes first, and `scene` and `screen` only in the opening after it: elsewhere they
// could not do what they say, since the game is open by then.
std::optional<ScriptError> MisplacedOpening(const std::vector<ScriptCommand>& commands) {
    const bool recording = !commands.empty() && std::holds_alternative<RecordingCommand>(commands.front().action);
    bool inOpening = recording;
    // Starts behind a leading recording command, so one met inside the loop is out of place by
    // that alone.
    for (std::size_t i = recording ? 1 : 0; i < commands.size(); ++i) {
        const ScriptAction& action = commands[i].action;
        // Once false it stays false: in recording, seed, frames, scene the frames line ends the
        // opening and the scene is refused. In a script that is no recording it is false from the
        // start.
        inOpening = inOpening && BelongsToOpening(action);
        const bool openingOnly = std::holds_alternative<SceneCommand>(action) ||
                                 std::holds_alternative<ScreenCommand>(action);
        if (std::holds_alternative<RecordingCommand>(action))
            return ScriptError{.line = commands[i].line, .message = "recording must be the first command of the script"};
        if (openingOnly && !inOpening)
            return ScriptError{.line = commands[i].line,
                               .message = "scene and screen belong to a recording's opening, after 'recording 1' "
                                          "and before its first frame"};
    }
    return std::nullopt;
}

} // namespace

ParsedScript ParseScript(std::string_view text, std::string_view fileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word, and that command would not be
    // found.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    ParsedScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        // Without a newline find returns npos, the largest value, and the min turns it into the
        // length of the last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        // True only for a last line without a newline. Text that ends in one is used up by then,
        // and the loop is over.
        const bool cutShort = end == text.size();
        const std::string_view line = text.substr(0, end);
        // Steps over the newline as well; the min keeps the step within the text when there is
        // none.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;

        ParsedLine parsed = ParseScriptLine(line, lineNumber);
        const std::string where = std::string(fileName) + ":" + std::to_string(lineNumber) + ": ";
        // Looks at the commands read so far, so a script whose very first command is broken does
        // not count as a recording and gets the plain error.
        const bool recording = !script.commands.empty() &&
                               std::holds_alternative<RecordingCommand>(script.commands.front().action);
        // All three must hold: the line is broken, no newline ends it, and the script began as a
        // recording. The commands before it are then kept and the note tells what happened. A
        // broken line further up still refuses the whole script.
        if (parsed.error && cutShort && recording) {
            script.note = where + "the recording ends in the middle of this line (it was cut short, as by a crash); "
                                  "it plays up to the line before";
            break;
        }
        if (parsed.error) {
            // One bad line gives up the whole script: the commands already read are dropped and
            // not returned beside the error.
            return {.commands = {},
                    .error = ScriptError{.line = lineNumber, .message = where + *parsed.error},
                    .note = {}};
        }
        if (parsed.command) script.commands.push_back(std::move(*parsed.command));
    }
    // Done after the loop, because whether a command is in place depends on those before it. The
    // message comes back without a position, so file and line are put in front here.
    if (auto misplaced = MisplacedOpening(script.commands)) {
        misplaced->message = std::string(fileName) + ":" + std::to_string(misplaced->line) + ": " + misplaced->message;
        return {.commands = {}, .error = std::move(misplaced), .note = {}};
    }
    return script;
}

ExpectResult CheckExpectation(const ExpectCommand& expect, int line, const Json& state) {
    const std::string head = "line " + std::to_string(line) + ": expect " + expect.path + " " +
                             std::string(CompareOpText(expect.op)) + " " + DumpJson(expect.value) + ": ";
    const Json* actual = FindPath(state, expect.path);
    // A missing path fails under every operator, != included. A path that exists and holds null
    // goes on to Compare like any other value.
    if (actual == nullptr) return {.ok = false, .message = head + expect.path + " is missing"};
    switch (Compare(*actual, expect.op, expect.value)) {
    case Verdict::Holds:
        return {.ok = true, .message = {}};
    case Verdict::Fails:
        return {.ok = false, .message = head + "actual " + DumpJson(*actual)};
    case Verdict::NotComparable:
        // Leaves the switch for the return below, which adds what the operator needs to the
        // message.
        break;
    }
    return {.ok = false,
            .message = head + "actual " + DumpJson(*actual) + " (" + std::string(CompareOpText(expect.op)) +
                       " needs two numbers or two strings)"};
}

} // namespace lampfall

namespace lampfall {

namespace {

// With no precision given, to_chars writes the fewest digits that read back as the same value of
// that type. The number must therefore come in its own type: the float 0.1 gives "0.1", but
// widened to a double it would give "0.10000000149011612".
template <typename Number> std::string Digits(Number value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Bare where the parser takes the word as it is; otherwise a JSON string.
std::string Text(std::string_view text) {
    // The list leaves out blanks, '#' and the quote, which the word splitter acts on. Empty text
    // is quoted as well, since written bare it would be no word at all and the argument would be
    // missing.
    const bool bare = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '-' ||
               c == '.' || c == '/' || c == ':';
    });
    return bare ? std::string(text) : DumpJson(Json(std::string(text)));
}

std::string_view PhaseWord(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Down:
        return "down";
    case TouchPhase::Move:
        return "move";
    case TouchPhase::Up:
        return "up";
    }
    return "down";
}

std::string PrefLine(const PrefSetCommand& pref) {
    const std::string head = "pref set " + Text(pref.key) + " ";
    // The type word is written with the value, so that reading the line picks the same alternative
    // again, even where a float's digits look like a whole number.
    if (const int* value = std::get_if<int>(&pref.value)) return head + "int " + std::to_string(*value);
    if (const float* value = std::get_if<float>(&pref.value)) return head + "float " + Digits(*value);
    // What is neither int nor float is taken to be a string; std::get throws if the value holds
    // something else.
    return head + "string " + Text(std::get<std::string>(pref.value));
}

std::string KeyLine(const KeyCommand& key) {
    // The blank belongs to the word, so a plain press gives "key Left" with a single blank.
    const std::string_view stroke = key.stroke == KeyStroke::Down ? "down " : key.stroke == KeyStroke::Up ? "up " : "";
    return "key " + std::string(stroke) + std::string(ScriptKeyName(key.key));
}

std::string TouchLine(const TouchCommand& touch) {
    std::string line = "touch " + std::string(PhaseWord(touch.phase)) + " " + Digits(touch.x) + " " + Digits(touch.y);
    // Finger 0 is what ParseTouch fills in for a missing one, so the shorter line reads back the
    // same.
    if (touch.finger != 0) line += " " + std::to_string(touch.finger);
    return line;
}

std::string PointerLine(const PointerCommand& pointer) {
    const std::string_view word = pointer.action == PointerAction::Press     ? "press"
                                  : pointer.action == PointerAction::Release ? "release"
                                                                             : "click";
    return std::string(word) + " " + Text(pointer.objectName);
}

} // namespace

// An expected value is written as JSON, so the string "5" keeps its quotes and does not come back
// as a number. Advert names and values go out bare, because ParseAd takes its words as they stand
// and quotes would become part of them.
std::string ScriptLine(const ScriptAction& action) {
    return std::visit(
        [](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            // The condition of the static_assert at the end depends on T, so it is tested only for
            // a type that no branch takes; a new command without a line here stops the build.
            if constexpr (std::is_same_v<T, FramesCommand>)
                return "frames " + std::to_string(c.count);
            else if constexpr (std::is_same_v<T, WaitCommand>)
                return "wait " + Digits(c.seconds);
            else if constexpr (std::is_same_v<T, KeyCommand>)
                return KeyLine(c);
            else if constexpr (std::is_same_v<T, TouchCommand>)
                return TouchLine(c);
            else if constexpr (std::is_same_v<T, HoverCommand>)
                return "hover " + Digits(c.x) + " " + Digits(c.y);
            else if constexpr (std::is_same_v<T, PointerCommand>)
                return PointerLine(c);
            else if constexpr (std::is_same_v<T, PrefSetCommand>)
                return PrefLine(c);
            else if constexpr (std::is_same_v<T, SeedCommand>)
                return "seed " + std::to_string(c.seed);
            else if constexpr (std::is_same_v<T, TimeScaleCommand>)
                return "timescale " + Digits(c.scale);
            else if constexpr (std::is_same_v<T, DumpCommand>)
                return "dump " + Text(c.file);
            else if constexpr (std::is_same_v<T, ShotCommand>)
                return "shot " + Text(c.file);
            else if constexpr (std::is_same_v<T, ExpectCommand>)
                return "expect " + Text(c.path) + " " + std::string(CompareOpText(c.op)) + " " + DumpJson(c.value);
            else if constexpr (std::is_same_v<T, AdSettingCommand>)
                return "ad " + c.name + " " + c.value;
            else if constexpr (std::is_same_v<T, FrameTimeCommand>)
                return "dt " + Digits(c.seconds);
            else if constexpr (std::is_same_v<T, SuspendCommand>)
                return "suspend";
            else if constexpr (std::is_same_v<T, StopCommand>)
                return "stop " + Text(c.message);
            else if constexpr (std::is_same_v<T, RecordingCommand>)
                return "recording " + std::to_string(c.version);
            else if constexpr (std::is_same_v<T, SceneCommand>)
                return "scene " + std::to_string(c.index);
            else if constexpr (std::is_same_v<T, ScreenCommand>)
                return "screen " + std::to_string(c.width) + "x" + std::to_string(c.height);
            else if constexpr (std::is_same_v<T, BoardCommand>)
                return c.failLamps ? "board fail " + std::to_string(c.failLamps) : std::string("board worst");
            else
                static_assert(!sizeof(T), "every script command needs a line");
        },
        action);
}

} // namespace lampfall

/*
 * Pins down the program's JSON layer: DumpJson writes compact text, ParseJson reads strict JSON or
 * returns nothing, and FindPath follows a dotted path into a value. Tables of named cases feed one
 * test body per concern. Dumps are compared with exact text, then texts are parsed, dumped and
 * parsed again to show that nothing changes on the way, then malformed texts must be refused. The
 * path cases look things up in a sample state and tell a missing value from a null one.
 */
#include "app/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using lampfall::DumpJson;
using lampfall::FindPath;
using lampfall::Json;
using lampfall::ParseJson;

struct DumpCase {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters and digits.
    const char* name;
    Json value;
    std::string expected;
};

class JsonDump : public testing::TestWithParam<DumpCase> {};

TEST_P(JsonDump, WritesCompactValidText) {
    EXPECT_EQ(DumpJson(GetParam().value), GetParam().expected);
}

// The keys are out of alphabetical order on purpose, so a dump that sorted them would show.
Json NestedSample() {
    return Json::object({{"zeta", 1}, {"alpha", Json::array({true, nullptr, "x"})}, {"mid", Json::object()}});
}

// Whole doubles lose their fraction, so 3.0 is written 3, as far as 9007199254740992, which is 2
// to the 53rd; 1e20 lies beyond and keeps its exponent. NaN and the infinities have no JSON form
// and become null, inside an array too. The strings with control characters or a NUL give their
// length, because a plain literal would end at the NUL. In "a\xFF\xC3!" neither high byte forms a
// character, so each becomes its own U+FFFD, written EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonDump,
    testing::Values(
        DumpCase{"Null", Json(), "null"}, DumpCase{"True", Json(true), "true"},
        DumpCase{"False", Json(false), "false"}, DumpCase{"Zero", Json(0), "0"},
        DumpCase{"NegativeZero", Json(-0.0), "0"}, DumpCase{"Integer", Json(240), "240"},
        DumpCase{"NegativeInteger", Json(-7), "-7"}, DumpCase{"WholeDouble", Json(3.0), "3"},
        DumpCase{"LargestExactInteger", Json(9007199254740992.0), "9007199254740992"},
        DumpCase{"BeyondExactIntegers", Json(1e20), "1e+20"}, DumpCase{"Fraction", Json(0.1), "0.1"},
        DumpCase{"FloatValue", Json(0.75f), "0.75"}, DumpCase{"Tiny", Json(1e-7), "1e-07"},
        DumpCase{"NaN", Json(std::numeric_limits<double>::quiet_NaN()), "null"},
        DumpCase{"Infinity", Json(std::numeric_limits<double>::infinity()), "null"},
        DumpCase{"MinusInfinity", Json(-std::numeric_limits<double>::infinity()), "null"},
        DumpCase{"EmptyString", Json(""), "\"\""},
        DumpCase{"QuoteAndBackslash", Json("say \"hi\" \\o/"), R"("say \"hi\" \\o/")"},
        DumpCase{"ControlCharacters", Json(std::string("a\nb\tc\x01\x1f", 7)), R"("a\nb\tc\u0001\u001f")"},
        DumpCase{"NulInside", Json(std::string("a\0b", 3)), R"("a\u0000b")"},
        DumpCase{"Utf8PassesThrough", Json("lampe \xC3\xA9teinte"), "\"lampe \xC3\xA9teinte\""},
        DumpCase{"NotUtf8IsReplaced", Json("a\xFF\xC3!"), "\"a\xEF\xBF\xBD\xEF\xBF\xBD!\""},
        DumpCase{"SlashIsNotEscaped", Json("a/b"), "\"a/b\""}, DumpCase{"EmptyArray", Json::array(), "[]"},
        DumpCase{"EmptyObject", Json::object(), "{}"},
        DumpCase{"KeysInInsertionOrder", NestedSample(), R"({"zeta":1,"alpha":[true,null,"x"],"mid":{}})"},
        DumpCase{"EscapedKey", Json::object({{"a\"b", 1}}), R"({"a\"b":1})"},
        DumpCase{"NonFiniteInsideArray", Json::array({std::nan(""), 1.5}), "[null,1.5]"},
        DumpCase{"WholeDoublesInside", Json::object({{"a", Json::array({2.0, -4.0})}}), R"({"a":[2,-4]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonBuild, SettingAKeyAgainReplacesItsValueWhereItIs) {
    Json object = Json::object();
    object["a"] = 1;
    object["b"] = 2;
    // Assigning to a key that exists overwrites it in place; a removal and fresh insertion would
    // put "a" after "b".
    object["a"] = 3;
    EXPECT_EQ(DumpJson(object), R"({"a":3,"b":2})");
}

struct RoundTripCase {
    const char* name;
    std::string text;
    // What DumpJson writes for the text, which may differ from it in spacing, number form and
    // escapes.
    std::string canonical;
};

class JsonRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(JsonRoundTrip, ParsesAndWritesBackCanonically) {
    // The text is parsed, dumped and compared, and the dump is then parsed once more.
    const auto parsed = ParseJson(GetParam().text);
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_EQ(DumpJson(*parsed), GetParam().canonical);
    // What we write must read back as the same value.
    const auto again = ParseJson(DumpJson(*parsed));
    ASSERT_TRUE(again.has_value());
    // Compares values, not text, so a dump that looks right but reads back as something else
    // fails.
    EXPECT_EQ(*again, *parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRoundTrip,
    testing::Values(
        RoundTripCase{"Literals", "[true,false,null]", "[true,false,null]"},
        RoundTripCase{"Whitespace", " \t\r\n{ \"a\" : [ 1 , 2 ] }\n", R"({"a":[1,2]})"},
        RoundTripCase{"Numbers", "[0,-0,12,-3.5,1e3,1E-2,2.5e+1,0.1]", "[0,0,12,-3.5,1000,0.01,25,0.1]"},
        RoundTripCase{"SimpleEscapes", R"("\" \\ \/ \b \f \n \r \t")", R"("\" \\ / \b \f \n \r \t")"},
        RoundTripCase{"UnicodeEscape", R"("caf\u00e9 \u20ac")", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        RoundTripCase{"SurrogatePair", R"("\ud83d\udca1")", "\"\xF0\x9F\x92\xA1\""},
        RoundTripCase{"EscapedNul", R"("a\u0000b")", R"("a\u0000b")"},
        RoundTripCase{"KeyOrderKept", R"({"b":1,"a":2,"c":{"z":0,"y":1}})",
                      R"({"b":1,"a":2,"c":{"z":0,"y":1}})"},
        RoundTripCase{"EmptyKey", R"({"":1})", R"({"":1})"},
        RoundTripCase{"Deep", std::string(200, '[') + std::string(200, ']'),
                      std::string(200, '[') + std::string(200, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

// The values sit where printing with too few digits would show: 1/3 and 0.1 have no exact binary
// form, 5e-324 is the smallest positive double and 1.7976931348623157e308 the largest.
// 9007199254740993 isn't representable, so the literal is already rounded to 9007199254740992
// before the dump. The comparison is exact, with no tolerance.
TEST(JsonRoundTrip, DoublesSurviveExactly) {
    for (double value :
         {1.0 / 3.0, 0.1, 1e-300, 5e-324, 1.7976931348623157e308, -123456.789, 9007199254740993.0}) {
        const std::string text = DumpJson(Json(value));
        const auto parsed = ParseJson(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->get<double>(), value) << text;
    }
}

struct RejectCase {
    const char* name;
    std::string text;
};

class JsonParseRejects : public testing::TestWithParam<RejectCase> {};

// A refusal is an empty optional; no part of the value is handed back.
TEST_P(JsonParseRejects, ReturnsNothing) {
    EXPECT_FALSE(ParseJson(GetParam().text).has_value()) << GetParam().text;
}

// The parser takes strict JSON and the whole text must be one value, so "1 2" and "12abc" fail.
// 1e999 is refused, not read as infinity, and a repeated key is refused at any depth tried here.
// Surrogates must come as a high and low pair. The 100000 open brackets must end in a refusal, not
// an exhausted stack; the 258 balanced ones fail for their depth alone. The byte order mark is
// joined to "1" at run time because \xBF1 would be read as one longer escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonParseRejects,
    testing::Values(
        RejectCase{"Empty", ""}, RejectCase{"OnlySpace", "  "}, RejectCase{"ShortLiteral", "tru"},
        RejectCase{"CapitalLiteral", "True"}, RejectCase{"LeadingZero", "01"},
        RejectCase{"TrailingDot", "1."}, RejectCase{"LeadingDot", ".5"}, RejectCase{"PlusSign", "+1"},
        RejectCase{"LoneMinus", "-"}, RejectCase{"EmptyExponent", "1e"}, RejectCase{"NaN", "NaN"},
        RejectCase{"Infinity", "Infinity"}, RejectCase{"Hex", "0x10"}, RejectCase{"OutOfRange", "1e999"},
        RejectCase{"TrailingJunk", "12abc"}, RejectCase{"TwoValues", "1 2"},
        RejectCase{"AfterArray", "[1] x"}, RejectCase{"ArrayTrailingComma", "[1,]"},
        RejectCase{"ArrayUnclosed", "[1"}, RejectCase{"ArrayMissingComma", "[1 2]"},
        RejectCase{"ObjectTrailingComma", R"({"a":1,})"}, RejectCase{"BareKey", "{a:1}"},
        RejectCase{"MissingColon", R"({"a" 1})"}, RejectCase{"ObjectUnclosed", R"({"a":1)"},
        RejectCase{"RepeatedKey", R"({"a":1,"a":2})"},
        RejectCase{"RepeatedInnerKey", R"([{"b":{"a":1,"a":2}}])"},
        RejectCase{"ByteOrderMark", std::string("\xEF\xBB\xBF") + "1"},
        RejectCase{"UnterminatedString", "\"abc"}, RejectCase{"RawNewline", "\"a\nb\""},
        RejectCase{"RawTab", "\"a\tb\""}, RejectCase{"UnknownEscape", R"("\x41")"},
        RejectCase{"ShortUnicode", R"("\u12")"}, RejectCase{"BadHex", R"("\u12g4")"},
        RejectCase{"SignedHex", R"("\u+123")"}, RejectCase{"LoneHighSurrogate", R"("\ud83d")"},
        RejectCase{"HighThenNonLow", R"("\ud83d\u0041")"}, RejectCase{"LoneLowSurrogate", R"("\udca1")"},
        RejectCase{"SingleQuotes", "'a'"}, RejectCase{"TooDeep", std::string(100000, '[')},
        RejectCase{"DeeperThanADump", std::string(258, '[') + std::string(258, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefs object has a key "3" and the grid has an index 3, so the same path segment can be
// tried as both.
Json SampleState() {
    return *ParseJson(R"({
        "game": {"score": 240, "state": "playing", "isGameActive": true},
        "grid": ["..........", "..##......", "..........", "...o......"],
        "prefs": {"Lamps": 3, "3": "key that looks like an index"},
        "objects": [{"name": "Play", "centre": [270, 480]}, {"name": "Sound", "centre": [40, 900]}],
        "piece": null
    })");
}

struct FindCase {
    const char* name;
    std::string path;
    // The text "null" means a null that was found; nullopt means that the path leads nowhere.
    std::optional<std::string> found; // dump of the value, or nothing when the path is missing
};

class JsonFind : public testing::TestWithParam<FindCase> {};

TEST_P(JsonFind, FollowsTheDottedPath) {
    // FindPath returns a pointer into this value, so it needs a name that outlives the checks; a
    // temporary would leave the pointer dangling.
    const Json state = SampleState();
    const Json* value = FindPath(state, GetParam().path);
    if (!GetParam().found) {
        // The streamed part is evaluated only when the check fails, and value isn't null then.
        EXPECT_EQ(value, nullptr) << DumpJson(*value);
        return;
    }
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(DumpJson(*value), *GetParam().found);
}

// The container decides how a segment is read: 3 is an index in grid and a key in prefs. The grid
// has four rows, so grid.3 is the last and grid.4 is missing. An index too large for any integer
// type is missing too and doesn't wrap round to a valid one. Stepping into a number or a null
// gives nothing, and so does a doubled or trailing dot.
INSTANTIATE_TEST_SUITE_P(
    Paths, JsonFind,
    testing::Values(
        FindCase{"ObjectKey", "game.score", "240"}, FindCase{"ArrayIndex", "grid.3", "\"...o......\""},
        FindCase{"FirstIndex", "grid.0", "\"..........\""}, FindCase{"PrefKey", "prefs.Lamps", "3"},
        FindCase{"NumberLikeKeyOfAnObject", "prefs.3", "\"key that looks like an index\""},
        FindCase{"IndexThenKey", "objects.0.name", "\"Play\""},
        FindCase{"IndexKeyIndex", "objects.1.centre.1", "900"}, FindCase{"NullValueIsFound", "piece", "null"},
        FindCase{"WholeSubtree", "objects.0.centre", "[270,480]"},
        FindCase{"MissingKey", "game.lines", std::nullopt},
        FindCase{"MissingTopLevel", "ads.timerFinished", std::nullopt},
        FindCase{"IndexPastTheEnd", "grid.4", std::nullopt},
        FindCase{"NegativeIndex", "grid.-1", std::nullopt},
        FindCase{"WordAsIndex", "grid.first", std::nullopt},
        FindCase{"HugeIndex", "grid.99999999999999999999999", std::nullopt},
        FindCase{"IntoAScalar", "game.score.value", std::nullopt},
        FindCase{"IntoNull", "piece.kind", std::nullopt},
        FindCase{"EmptySegment", "game..score", std::nullopt}, FindCase{"TrailingDot", "game.", std::nullopt},
        FindCase{"CaseMatters", "Game.score", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonFind, EmptyPathIsTheValueItself) {
    const Json state = SampleState();
    // Compares addresses, so a copy of the state would fail.
    EXPECT_EQ(FindPath(state, ""), &state);
}

} // namespace

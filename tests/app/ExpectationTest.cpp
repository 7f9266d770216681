/*
 * Runs "expect" lines, written as in a script, against one fixed state and checks both the verdict
 * and the exact wording of a failure. A line goes through ParseScriptLine, the ExpectCommand is
 * taken out of the parsed action, and CheckExpectation compares it with the value found at its
 * path. The suites share the one test body and differ in what they feed it: numbers, other kinds
 * of value, operands of different types, and paths that lead nowhere.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lampfall;

// Parsed on the first call and shared by the cases, which only read it. The result is dereferenced
// unchecked, so the text must stay valid JSON. It holds a number, a string, a boolean, an object,
// a null and an array, and the expected messages quote its values, so a change here means changing
// them too.
const Json& State() {
    static const Json state = *ParseJson(R"({
        "time": 2.5,
        "game": {"score": 120, "state": "playing", "isGameActive": true, "clock": "1:05"},
        "piece": {"kind": "T"},
        "preview": null,
        "grid": ["..........", "..##......"]
    })");
    return state;
}

struct ExpectCase {
    std::string line; // written as in a script
    bool ok;
    // The whole text, from the line number to the actual value, compared character for character.
    std::string message;
};

// GoogleTest finds this by its name and argument type, and shows the script line for a failing
// case instead of the struct's raw bytes.
void PrintTo(const ExpectCase& c, std::ostream* out) {
    *out << c.line;
}

class ExpectationCheck : public testing::TestWithParam<ExpectCase> {};

TEST_P(ExpectationCheck, AgainstTheState) {
    const ParsedLine parsed = ParseScriptLine(GetParam().line, 12);
    ASSERT_TRUE(parsed.command.has_value()) << parsed.error.value_or("");
    const auto* expect = std::get_if<ExpectCommand>(&parsed.command->action);
    // The action is one of several kinds of command; get_if gives null for another kind, and
    // stopping here keeps the dereference below valid.
    ASSERT_NE(expect, nullptr);

    const ExpectResult result = CheckExpectation(*expect, parsed.command->line, State());
    EXPECT_EQ(result.ok, GetParam().ok);
    EXPECT_EQ(result.message, GetParam().message);
}

// The score of 120 is tried against 119, 120 and 121, so a strict operator mixed up with its "or
// equal" form shows. Numbers compare by value: 120.0 equals 120. The time of 2.5 covers fractions,
// and -1e3 a signed operand with an exponent.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ExpectationCheck,
    testing::Values(
        ExpectCase{"expect game.score == 120", true, ""},
        ExpectCase{"expect game.score == 240", false, "line 12: expect game.score == 240: actual 120"},
        ExpectCase{"expect game.score == 120.0", true, ""}, ExpectCase{"expect game.score != 240", true, ""},
        ExpectCase{"expect game.score != 120", false, "line 12: expect game.score != 120: actual 120"},
        ExpectCase{"expect game.score < 121", true, ""},
        ExpectCase{"expect game.score < 120", false, "line 12: expect game.score < 120: actual 120"},
        ExpectCase{"expect game.score <= 120", true, ""},
        ExpectCase{"expect game.score <= 119", false, "line 12: expect game.score <= 119: actual 120"},
        ExpectCase{"expect game.score > 119", true, ""},
        ExpectCase{"expect game.score > 120", false, "line 12: expect game.score > 120: actual 120"},
        ExpectCase{"expect game.score >= 120", true, ""},
        ExpectCase{"expect game.score >= 121", false, "line 12: expect game.score >= 121: actual 120"},
        ExpectCase{"expect time > 2.49", true, ""},
        ExpectCase{"expect time < 2.5", false, "line 12: expect time < 2.5: actual 2.5"},
        ExpectCase{"expect game.score > -1e3", true, ""}));

// A bare word is read as a string, except true, false and null, which are the JSON literals.
// Messages print the operand as JSON, so playing comes back as "playing". Strings are ordered
// character by character: "1:05" is below "1:10" because they first differ at 0 against 1. An
// object may be tested against null, and a failure prints it whole. In grid.1 the index counts
// from 0, so it is the second row.
INSTANTIATE_TEST_SUITE_P(
    StringsBoolsNull, ExpectationCheck,
    testing::Values(
        ExpectCase{"expect game.state == playing", true, ""},
        ExpectCase{R"(expect game.state == "over")", false,
                   R"(line 12: expect game.state == "over": actual "playing")"},
        ExpectCase{"expect game.state != over", true, ""},
        ExpectCase{"expect game.state != playing", false,
                   R"(line 12: expect game.state != "playing": actual "playing")"},
        ExpectCase{R"(expect game.clock < "1:10")", true, ""},
        ExpectCase{R"(expect game.clock > "1:10")", false,
                   R"(line 12: expect game.clock > "1:10": actual "1:05")"},
        ExpectCase{R"(expect game.clock >= "1:05")", true, ""},
        ExpectCase{R"(expect game.clock <= "1:04")", false,
                   R"(line 12: expect game.clock <= "1:04": actual "1:05")"},
        ExpectCase{"expect game.isGameActive == true", true, ""},
        ExpectCase{"expect game.isGameActive == false", false,
                   "line 12: expect game.isGameActive == false: actual true"},
        ExpectCase{"expect game.isGameActive != false", true, ""},
        ExpectCase{"expect game.isGameActive != true", false,
                   "line 12: expect game.isGameActive != true: actual true"},
        ExpectCase{"expect preview == null", true, ""},
        ExpectCase{"expect preview != null", false, "line 12: expect preview != null: actual null"},
        ExpectCase{"expect piece != null", true, ""},
        ExpectCase{"expect piece == null", false, R"(line 12: expect piece == null: actual {"kind":"T"})"},
        ExpectCase{R"(expect grid.1 == "..##......")", true, ""},
        ExpectCase{"expect piece.kind == T", true, ""}));

// Across types == fails and != holds, while an ordering such as < fails and adds the reason in
// brackets after the actual value. The bare abc is a string, so comparing the score with it is
// such a mismatch.
INSTANTIATE_TEST_SUITE_P(
    TypeMismatches, ExpectationCheck,
    testing::Values(
        // A number in the state is not equal to the same digits as a string: a dump that changed
        // a field's type should be noticed.
        ExpectCase{R"(expect game.score == "120")", false,
                   R"(line 12: expect game.score == "120": actual 120)"},
        ExpectCase{R"(expect game.score != "120")", true, ""},
        ExpectCase{"expect game.isGameActive == 1", false,
                   "line 12: expect game.isGameActive == 1: actual true"},
        ExpectCase{"expect preview == 0", false, "line 12: expect preview == 0: actual null"},
        ExpectCase{
            "expect game.state < 3", false,
            R"(line 12: expect game.state < 3: actual "playing" (< needs two numbers or two strings))"},
        ExpectCase{
            "expect game.score >= abc", false,
            R"(line 12: expect game.score >= "abc": actual 120 (>= needs two numbers or two strings))"},
        ExpectCase{
            "expect piece > 1", false,
            R"(line 12: expect piece > 1: actual {"kind":"T"} (> needs two numbers or two strings))"}));

// A path that leads nowhere fails whatever the operator, even != 0 and == null, so a misspelt path
// can't pass by accident. The grid has two rows, which puts grid.2 one past the end. preview
// exists and is null, yet preview.kind is missing, not null.
INSTANTIATE_TEST_SUITE_P(
    MissingPaths, ExpectationCheck,
    testing::Values(
        ExpectCase{"expect game.lines == 0", false, "line 12: expect game.lines == 0: game.lines is missing"},
        ExpectCase{"expect game.lines != 0", false, "line 12: expect game.lines != 0: game.lines is missing"},
        ExpectCase{"expect grid.2 == x", false, R"(line 12: expect grid.2 == "x": grid.2 is missing)"},
        ExpectCase{"expect game.score.value > 1", false,
                   "line 12: expect game.score.value > 1: game.score.value is missing"},
        ExpectCase{"expect preview.kind == null", false,
                   "line 12: expect preview.kind == null: preview.kind is missing"}));

} // namespace

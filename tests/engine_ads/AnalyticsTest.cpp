/*
 * Drives the analytics sink and judges it by the bytes in its output file. The fixture gives each
 * test its own file in the temporary folder and removes it before and after, because the sink
 * appends to what is already there. A typical test opens the sink, makes a call and compares the
 * text read back, so Open has to come before the call. Other tests cover a sink without a usable
 * file, purchase data that must appear only as a digest, and the SHA-256 function behind those
 * digests.
 */
#include "engine/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Log.h"

namespace {

using engine::Analytics;

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they were written, so the comparison is byte for byte. A file
    // that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parameterised tests are named "Name/3".
std::string TestName() {
    // A slash would be taken as a folder in the file name; "IsOneJsonObject/3" becomes
    // "IsOneJsonObject-3".
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

struct AnalyticsSink : testing::Test {
    Analytics sink;
    // Initialised while the fixture is being built, when the current test is already known, so the
    // name is available here.
    std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("analytics-" + TestName() + ".jsonl");
    // A run that was cut short may have left its file behind, and the sink would add its lines
    // after the old ones.
    AnalyticsSink() { std::filesystem::remove(path); }
    ~AnalyticsSink() override {
        // Closed before the removal, as some platforms refuse to delete an open file. Tests may
        // have closed the sink already, so Close has to accept a second call.
        sink.Close();
        std::filesystem::remove(path);
    }
};

struct LineCase {
    const char* name;
    void (*call)(Analytics& sink);
    // The expected JSON without its line end, which the test adds.
    const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

struct AnalyticsLine : AnalyticsSink, testing::WithParamInterface<LineCase> {};

TEST_P(AnalyticsLine, IsOneJsonObject) {
    ASSERT_TRUE(sink.Open(path.string()));
    GetParam().call(sink);
    sink.Close();
    // Compares the whole file, so an extra line, a missing line end or a different order of keys
    // fails too.
    EXPECT_EQ(ReadFile(path), std::string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsLine,
    testing::Values(
        LineCase{"user id", [](Analytics& sink) { sink.SetUserId("p-17"); },
                 R"({"type":"user","property":"userId","value":"p-17"})"},
        LineCase{"birth year", [](Analytics& sink) { sink.SetUserBirthYear(1990); },
                 R"({"type":"user","property":"birthYear","value":1990})"},
        LineCase{"gender", [](Analytics& sink) { sink.SetUserGender(Analytics::Gender::Female); },
                 R"({"type":"user","property":"gender","value":"female"})"},
        LineCase{"gender the numbering does not name",
                 [](Analytics& sink) { sink.SetUserGender(static_cast<Analytics::Gender>(7)); },
                 R"({"type":"user","property":"gender","value":7})"},
        LineCase{"a text that needs escapes",
                 [](Analytics& sink) { sink.SetUserProperty("note", "a \"b\"\\\n\x01"); },
                 R"({"type":"user","property":"note","value":"a \"b\"\\\n\u0001"})"},
        LineCase{
            "event",
            [](Analytics& sink) {
                // One value of each type: the integer appears without a decimal point, the flag as
                // a bare true, the text in quotes, and all in the order given.
                const Analytics::Parameter parameters[] = {{"lamps", std::int64_t{5}},
                                                           {"price", 1.5},
                                                           {"first", true},
                                                           {"from", std::string("shop")}};
                sink.LogEvent("buy", parameters);
            },
            R"({"type":"event","name":"buy","parameters":{"lamps":5,"price":1.5,"first":true,"from":"shop"}})"},
        LineCase{"event without parameters", [](Analytics& sink) { sink.LogEvent("start"); },
                 R"({"type":"event","name":"start","parameters":{}})"},
        LineCase{
            "transaction",
            [](Analytics& sink) {
                // The receipt "abc" leaves just its length, 3, and its digest in the line.
                sink.LogTransaction({"lamps5", 0.99, "EUR", "abc", ""});
            },
            R"({"type":"transaction","productId":"lamps5","amount":0.99,"currency":"EUR",)"
            R"("receipt":{"length":3,"sha256":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},)"
            R"("signature":{"length":0,"sha256":"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}})"},
        LineCase{
            "an amount that is not a number",
            [](Analytics& sink) {
                // JSON has no way to write NaN, so the amount becomes null and the line stays
                // parseable.
                sink.LogTransaction({"x", std::numeric_limits<double>::quiet_NaN(), "EUR", "", ""});
            },
            R"({"type":"transaction","productId":"x","amount":null,"currency":"EUR",)"
            R"("receipt":{"length":0,"sha256":"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},)"
            R"("signature":{"length":0,"sha256":"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}})"}));

TEST_F(AnalyticsSink, AReceiptAndItsSignatureAreNeverWrittenInTheClear) {
    ASSERT_TRUE(sink.Open(path.string()));
    const std::string receipt = R"({"orderId":"order-1234-5678","purchaseToken":"secret-token"})";
    sink.LogTransaction({"coins", 1.99, "USD", receipt, "c2lnbmF0dXJlLWJ5dGVz"});
    // Read while the sink is still open, which works because each line is flushed as it is
    // written.
    const std::string text = ReadFile(path);
    // The searches use fragments without quotes. The whole receipt would be escaped inside a JSON
    // string, and a search for it could miss a leak.
    EXPECT_EQ(text.find("secret-token"), std::string::npos) << text;
    EXPECT_EQ(text.find("order-1234"), std::string::npos) << text;
    EXPECT_EQ(text.find("c2lnbmF0dXJl"), std::string::npos) << text;
    // Shows that the receipt was recorded as a digest and not simply left out, which would also
    // satisfy the checks above.
    EXPECT_NE(text.find(Analytics::Sha256Hex(receipt)), std::string::npos) << text;
}

TEST_F(AnalyticsSink, LinesFollowWhatTheFileHeldAndReachItAtOnce) {
    { std::ofstream(path) << "{\"earlier\":true}\n"; }
    // Opening must keep the earlier line; truncating here would lose the events of previous runs.
    ASSERT_TRUE(sink.Open(path.string()));
    sink.SetUserBirthYear(2001);
    // Flushed as written: a crash right now would lose nothing.
    EXPECT_EQ(ReadFile(path),
              "{\"earlier\":true}\n{\"type\":\"user\",\"property\":\"birthYear\",\"value\":2001}\n");
}

TEST_F(AnalyticsSink, WithoutAFileNothingIsWrittenAnywhere) {
    EXPECT_FALSE(sink.enabled());
    sink.SetUserId("nobody");
    // Calls on a sink that was not opened must do nothing rather than fail, so callers need no
    // check of their own.
    sink.LogTransaction({"x", 1, "EUR", "r", "s"});
    // Open reports success here although the sink stays disabled, so its result alone does not
    // tell whether lines are being written; enabled() does.
    ASSERT_TRUE(sink.Open(""));
    EXPECT_FALSE(sink.enabled());
    sink.SetUserId("nobody");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AnalyticsSink, AFileThatCannotBeOpenedIsReportedAndNothingIsWritten) {
    engine::Log::SetQuiet(true);
    // The log is shared by the whole process, so the capture starts just before the call and is
    // taken right after it.
    engine::Log::StartCapture();
    // The parent folder does not exist, and the sink is expected to fail rather than create it.
    const std::string folder =
        (std::filesystem::path(testing::TempDir()) / "no-such-folder" / "a.jsonl").string();
    EXPECT_FALSE(sink.Open(folder));
    EXPECT_FALSE(sink.enabled());
    const auto lines = engine::Log::TakeCaptured();
    // Restored before the assertion below, since a failing ASSERT leaves the test at once and
    // would keep the log quiet for the tests that follow.
    engine::Log::SetQuiet(false);
    // Has to be an ASSERT: the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("analytics: cannot open " + folder)) << lines[0];
}

struct DigestCase {
    std::string input;
    const char* hex;
};

TEST(Sha256, MatchesThePublishedDigests) {
    // The lengths exercise the padding. SHA-256 works on 64-byte blocks and adds one marker byte
    // and an 8-byte length: 56 + 9 = 65 spills into a second block, while 1000 bytes are 15 whole
    // blocks plus 40, and 40 + 9 still fits the sixteenth.
    const DigestCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"The quick brown fox jumps over the lazy dog",
         "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
        // 56 bytes: the length no longer fits the first padding block
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 112 bytes: two whole blocks before the padding
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const DigestCase& c : cases)
        EXPECT_EQ(Analytics::Sha256Hex(c.input), c.hex) << c.input.size() << " bytes";
}

} // namespace

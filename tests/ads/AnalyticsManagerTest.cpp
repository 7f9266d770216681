// The analytics wrapper: each operation one forward to the sink, in the order of its arguments,
// and a receipt never written as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/ads/AnalyticsManager.h"
#include "game/core/Managers.h"
#include "engine/Analytics.h"
#include "tests/core/GameFixture.h"

using namespace lampfall;

namespace {

// Runs the wrapper that the registry publishes in a real game fixture, and judges it by the text
// its sink leaves in a temporary file. The sink is opened before the first call and closed before
// the file is read back whole, so the checks see a finished session.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(AnalyticsManager, ForwardsEachCallAsOneLineAndKeepsReceiptsOutOfTheClear) {
    lampfalltest::Game g;
    AnalyticsManager* anal = Managers::Anal();
    ASSERT_NE(anal, nullptr) << "published by the registry";
    const std::string path = testing::TempDir() + "ads_analytics.jsonl";
    // Removed first, so that no line of an earlier run can be counted with these.
    std::filesystem::remove(path);
    ASSERT_TRUE(g.world.analytics().Open(path));
    anal->SendScoreAnalytic();
    anal->SendUserAgeAnalytic(1990);
    anal->SendGenderAnalytic(AnalyticsManager::Gender::Female);
    anal->SendUserIDAnalytic("p-17");
    anal->SendTransactionAnalytic("lamps5", 0.99, "EUR", "secret-receipt", "secret-signature");
    g.world.analytics().Close();

    const std::string text = ReadAll(path);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
        ++count;
    // Five calls leave four lines: age, gender, user ID and transaction.
    EXPECT_EQ(count, 4) << "the score operation sends nothing\n" << text;
    EXPECT_NE(text.find("1990"), std::string::npos);
    EXPECT_NE(text.find("p-17"), std::string::npos);
    // A missing text would give npos, the largest value; the two checks above rule that out, so
    // this one speaks of order alone.
    EXPECT_LT(text.find("1990"), text.find("p-17")) << "in the order of the calls";
    EXPECT_NE(text.find("\"productId\":\"lamps5\""), std::string::npos);
    EXPECT_NE(text.find("EUR"), std::string::npos);
    // Both arguments contain this word, so one search covers the receipt and the signature.
    EXPECT_EQ(text.find("secret"), std::string::npos) << "receipt and signature only as length and digest";
    EXPECT_NE(text.find(engine::Analytics::Sha256Hex("secret-receipt")), std::string::npos);
    std::filesystem::remove(path);
}

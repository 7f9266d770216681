// The how-to's lines break between phrases: no line begins with the last word of the phrase the
// line before began ("to clear / it:").
#include "tests/menus/MenuFixture.h"

#include <string>

#include "engine/UIText.h"

using namespace menutest;

TEST(HowToText, NoLineBeginsWithTheEndOfThePhraseBefore) {
    Menu m;
    int lines = 0;
    for (const engine::UIText* label : m.HowTo().GetComponentsInChildren<engine::UIText>(true)) {
        if (!label->gameObject().name.starts_with("howToLine")) continue;
        ++lines;
        const std::string first = label->text.substr(0, label->text.find(' '));
        ASSERT_FALSE(first.empty()) << label->gameObject().name;
        const char last = first.back();
        EXPECT_TRUE(last != ':' && last != ',' && last != ';' && last != '.')
            << "\"" << label->text << "\" begins with the end of the line before";
    }
    EXPECT_GT(lines, 5);
}

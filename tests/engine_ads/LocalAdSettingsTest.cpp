/*
 * Feeds setting names and values as text to LocalAdSettings and checks what it accepts. Each row
 * of the table becomes one run of SettingByName, which calls Set on a default object and compares
 * it with a second default object changed by the row's expect function. A refused value must
 * therefore leave the whole object as it was, besides returning false. A separate test walks the
 * setting names and the advert modes.
 */
#include <gtest/gtest.h>

#include "engine/ads/LocalAdSettings.h"

namespace {

using engine::AdMode;
using engine::LocalAdSettings;

struct SettingCase {
    const char* name;
    const char* value;
    bool taken;
    // Null where the object must stay equal to the defaults: for refused values, and for mode
    // "random", which is taken but changes nothing.
    void (*expect)(LocalAdSettings&); // the defaults changed as the setting asks
};

// GoogleTest finds this overload by the argument's type and uses it to show the row in a failure
// message.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name << " " << c.value;
}

struct SettingByName : testing::TestWithParam<SettingCase> {};

TEST_P(SettingByName, TakesAGoodValueAndLeavesEverythingAsItWasForABadOne) {
    LocalAdSettings settings;
    EXPECT_EQ(settings.Set(GetParam().name, GetParam().value), GetParam().taken);
    LocalAdSettings expected;
    if (GetParam().expect) GetParam().expect(expected);
    // Comparing whole objects also catches a value written to the wrong field.
    EXPECT_EQ(settings, expected);
}

// Rows sit on both sides of the limits: a load-delay of 600 is taken and 601 refused. "nan" has
// its own row because it compares false with both ends of a range.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingByName,
    testing::Values(
        SettingCase{"fill", "0.25", true, [](LocalAdSettings& s) { s.fillRate = 0.25; }},
        SettingCase{"fill", "0", true, [](LocalAdSettings& s) { s.fillRate = 0; }},
        SettingCase{"fill", "1", true, [](LocalAdSettings& s) { s.fillRate = 1; }},
        SettingCase{"fill", "1.5", false, nullptr}, SettingCase{"fill", "-0.1", false, nullptr},
        SettingCase{"fill", "nan", false, nullptr}, SettingCase{"fill", "50%", false, nullptr},
        SettingCase{"fill", "", false, nullptr},
        SettingCase{"show-fail", "0.5", true, [](LocalAdSettings& s) { s.showFailRate = 0.5; }},
        SettingCase{"show-fail", "2", false, nullptr},
        SettingCase{"load-delay", "0", true, [](LocalAdSettings& s) { s.loadDelay = 0; }},
        SettingCase{"load-delay", "2.5", true, [](LocalAdSettings& s) { s.loadDelay = 2.5; }},
        SettingCase{"load-delay", "600", true, [](LocalAdSettings& s) { s.loadDelay = 600; }},
        SettingCase{"load-delay", "601", false, nullptr}, SettingCase{"load-delay", "-1", false, nullptr},
        SettingCase{"load-delay", "inf", false, nullptr},
        SettingCase{"length", "30", true, [](LocalAdSettings& s) { s.advertLength = 30; }},
        SettingCase{"length", "0", false, nullptr}, SettingCase{"length", "1e9", false, nullptr},
        SettingCase{"mode", "watch", true, [](LocalAdSettings& s) { s.mode = AdMode::Watch; }},
        SettingCase{"mode", "closeearly", true, [](LocalAdSettings& s) { s.mode = AdMode::CloseEarly; }},
        SettingCase{"mode", "failshow", true, [](LocalAdSettings& s) { s.mode = AdMode::FailShow; }},
        SettingCase{"mode", "nofill", true, [](LocalAdSettings& s) { s.mode = AdMode::NoFill; }},
        SettingCase{"mode", "fill", true, [](LocalAdSettings& s) { s.mode = AdMode::Fill; }},
        SettingCase{"mode", "random", true, nullptr}, SettingCase{"mode", "Watch", false, nullptr},
        SettingCase{"mode", "sometimes", false, nullptr}, SettingCase{"colour", "red", false, nullptr}));

TEST(LocalAdSettings, EveryNameHasAModeNameAndAnExpectedValueText) {
    for (const std::string_view name : LocalAdSettings::Names())
        EXPECT_FALSE(LocalAdSettings::Expected(name).empty()) << name;
    // The modes are listed by hand, so a new one is checked only once added here.
    for (const AdMode mode :
         {AdMode::Random, AdMode::Fill, AdMode::NoFill, AdMode::FailShow, AdMode::CloseEarly, AdMode::Watch})
        EXPECT_EQ(engine::AdModeNamed(engine::AdModeName(mode)), mode);
}

} // namespace

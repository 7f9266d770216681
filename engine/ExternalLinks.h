#pragma once
// Where the game's links lead and the name of the platform's share class. They are build settings
// (the CMake cache variables LAMPFALL_RATE_URL, LAMPFALL_PRIVACY_URL, LAMPFALL_DEVELOPER_URL,
// LAMPFALL_WEBSITE_URL and LAMPFALL_SHARE_CLASS), so a store build carries its real pages without a
// change to the code; the defaults are the studio's example pages. The game reads them from here and
// nowhere else.
#include <string_view>

#if !defined(LAMPFALL_RATE_URL) || !defined(LAMPFALL_PRIVACY_URL) || !defined(LAMPFALL_DEVELOPER_URL) ||     \
    !defined(LAMPFALL_WEBSITE_URL) || !defined(LAMPFALL_SHARE_CLASS)
#error "the links and the share class are build settings of lampfall_engine: link the target against it"
#endif

namespace engine {

struct ExternalLinks {
    static constexpr std::string_view kRateUrl = LAMPFALL_RATE_URL;           // the store page, to rate
    static constexpr std::string_view kPrivacyUrl = LAMPFALL_PRIVACY_URL;     // the privacy policy
    static constexpr std::string_view kDeveloperUrl = LAMPFALL_DEVELOPER_URL; // the studio's other games
    static constexpr std::string_view kWebsiteUrl = LAMPFALL_WEBSITE_URL;     // the studio's own site
    // The platform-side class with the static method "share" (heading, subject, text).
    static constexpr std::string_view kShareClass = LAMPFALL_SHARE_CLASS;
};

} // namespace engine

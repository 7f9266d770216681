#include "game/core/TimeUtil.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace lampfall {
namespace {
// Far beyond any time played, and well inside what a 64-bit count of milliseconds holds.
constexpr double kLimitMilliseconds = 9.0e15;

std::int64_t RoundedMilliseconds(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    const double ms = std::round(static_cast<double>(seconds) * 1000.0); // halves away from zero
    if (ms > kLimitMilliseconds) return static_cast<std::int64_t>(kLimitMilliseconds);
    if (ms < -kLimitMilliseconds) return -static_cast<std::int64_t>(kLimitMilliseconds);
    return static_cast<std::int64_t>(ms);
}

// At least two digits, the sign in front of them.
void AppendTwoDigits(std::string& out, std::int64_t value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%s%02lld", value < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(value)));
    out += digits;
}
} // namespace

std::string TimeUtil::SecondsToHMS(float seconds) {
    const std::int64_t ms = RoundedMilliseconds(seconds);
    std::string text;
    AppendTwoDigits(text, ms / 3'600'000);
    text += ':';
    AppendTwoDigits(text, ms / 60'000 % 60);
    text += ':';
    AppendTwoDigits(text, ms / 1000 % 60);
    return text;
}

} // namespace lampfall

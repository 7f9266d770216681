#include "app/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lampfall {

namespace {

// Above 2^53 a double no longer holds every integer, so it keeps the general form.
constexpr double kLargestExactInteger = 9007199254740992.0;

// Deep enough for any dump of ours; writing or copying a deeper value could exhaust the stack.
constexpr int kMaxDepth = 256;

void WholeNumbersAsIntegers(Json& value) {
    if (value.is_structured()) {
        for (Json& item : value)
            WholeNumbersAsIntegers(item);
        return;
    }
    if (!value.is_number_float()) return;
    const double number = value.get<double>();
    if (number == std::trunc(number) && std::fabs(number) <= kLargestExactInteger)
        value = static_cast<std::int64_t>(number);
}

// A path segment that names an array element: digits only, so "-1" or "+2" are never indexes.
std::optional<std::size_t> ParseIndex(std::string_view segment) {
    std::size_t index = 0;
    const auto [ptr, error] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
    if (segment.empty() || error != std::errc() || ptr != segment.data() + segment.size())
        return std::nullopt;
    return index;
}

const Json* Child(const Json& node, std::string_view segment) {
    if (node.is_array()) {
        const auto index = ParseIndex(segment);
        return index && *index < node.size() ? &node[*index] : nullptr;
    }
    if (!node.is_object()) return nullptr;
    const auto found = node.find(segment);
    return found != node.end() ? &*found : nullptr;
}

} // namespace

std::string DumpJson(const Json& value) {
    Json written = value;
    WholeNumbersAsIntegers(written);
    return written.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text) {
    // nlohmann skips a byte order mark; RFC 8259 text has none.
    bool refused = text.starts_with("\xEF\xBB\xBF");
    // Keys read in each open object: a repeated key leaves its object with fewer members.
    std::vector<std::size_t> keysRead;
    const auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
            keysRead.push_back(0);
            refused |= depth > kMaxDepth;
            break;
        case Json::parse_event_t::key:
            ++keysRead.back();
            break;
        case Json::parse_event_t::object_end:
            refused |= parsed.size() != keysRead.back();
            keysRead.pop_back();
            break;
        case Json::parse_event_t::array_start:
        case Json::parse_event_t::value:
            refused |= depth > kMaxDepth;
            break;
        case Json::parse_event_t::array_end:
            break;
        }
        return true;
    };
    Json parsed = Json::parse(text, check, /*allow_exceptions=*/false);
    if (refused || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

const Json* FindPath(const Json& root, std::string_view dottedPath) {
    const Json* node = &root;
    if (dottedPath.empty()) return node;
    std::size_t start = 0;
    while (node != nullptr) {
        const std::size_t dot = dottedPath.find('.', start);
        node = Child(*node, dottedPath.substr(start, dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

} // namespace lampfall

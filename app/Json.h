#pragma once
// The JSON of the state dump and the script's expectations: nlohmann's value with object keys in
// the order they were set, so a dump reads the same way every run and diffs cleanly. What is ours
// is how a dump is written, how strictly a text is read, and the scripts' dotted paths.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace lampfall {

using Json = nlohmann::ordered_json;

// Compact, one line, valid JSON: whole numbers as integers (3, not 3.0), non-finite numbers as
// null, text that is not UTF-8 with U+FFFD in place of the faulty bytes.
std::string DumpJson(const Json& value);

// Strict RFC 8259 text (one value, optional surrounding whitespace); nullopt on any fault, on a
// repeated key (it has no single meaning) and on nesting deeper than any dump of ours.
std::optional<Json> ParseJson(std::string_view text);

// "game.score", "grid.3", "objects.0.name": a segment indexes an array when the value there
// is an array, names a key otherwise. Null when any segment is missing; "" is the value itself.
const Json* FindPath(const Json& root, std::string_view dottedPath);

} // namespace lampfall

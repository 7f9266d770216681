// Any text handed to the script parser: it must answer with commands or one error, never crash,
// hang or read out of bounds; and what it accepts must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/Json.h"
#include "app/Script.h"

namespace {

using lampfall::Json;

// A state for expectations to look into: a bit of every kind of value.
const Json& SampleState() {
    static const Json state =
        Json::object({{"frame", 12},
                      {"scene", 2},
                      {"game", Json::object({{"score", 240}, {"state", "GamePlayState"}})},
                      {"grid", Json::array({"#########.", ".........."})},
                      {"piece", nullptr},
                      {"flag", true}});
    return state;
}

void Require(bool holds) {
    if (!holds) std::abort();
}

// A command written as a line reads back as itself, as a recording needs; only text that was not
// UTF-8, which a JSON string cannot hold, comes back with U+FFFD in its place.
void CheckWritten(const lampfall::ScriptCommand& command) {
    const std::string line = lampfall::ScriptLine(command.action);
    const lampfall::ParsedLine again = lampfall::ParseScriptLine(line, command.line);
    const bool same = again.command && again.command->action == command.action;
    Require(same || line.find("\xEF\xBF\xBD") != std::string::npos);
}

void CheckCommands(const lampfall::ParsedScript& script) {
    int previousLine = 0;
    for (const lampfall::ScriptCommand& command : script.commands) {
        Require(command.line > previousLine);
        previousLine = command.line;
        CheckWritten(command);
        if (const auto* expect = std::get_if<lampfall::ExpectCommand>(&command.action)) {
            const lampfall::ExpectResult result =
                lampfall::CheckExpectation(*expect, command.line, SampleState());
            Require(result.ok == result.message.empty());
        }
    }
}

// Whatever the parser accepts as a JSON value dumps as JSON that reads back to the same dump.
void CheckJson(std::string_view text) {
    const auto parsed = lampfall::ParseJson(text);
    if (!parsed) return;
    const std::string dumped = lampfall::DumpJson(*parsed);
    const auto again = lampfall::ParseJson(dumped);
    Require(again.has_value());
    Require(lampfall::DumpJson(*again) == dumped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lampfall::ParsedScript script = lampfall::ParseScript(text, "fuzz");
    Require(!script.error || script.commands.empty());
    Require(!script.error || script.error->line >= 1);
    CheckCommands(script);
    CheckJson(text);
    return 0;
}

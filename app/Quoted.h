#pragma once
// How the program's messages show a word they were given: the command line's and a script's alike.
#include <string>
#include <string_view>

namespace lampfall {

inline std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace lampfall

#pragma once
#include <array>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace lampfall {

// One column of the playfield: the block recorded in each of its rows, bottom (0) to top (13).
// A block destroyed since reads as an empty cell.
struct Column {
    static constexpr int kRows = 14;
    std::array<engine::Ref<engine::Node>, kRows> row;
};

} // namespace lampfall

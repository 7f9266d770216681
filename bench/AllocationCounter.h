#pragma once
// Counts heap allocations made by the whole program, so a benchmark can show that a steady frame
// allocates nothing.
#include <cstdint>

namespace benchsupport {
std::uint64_t Allocations();
}

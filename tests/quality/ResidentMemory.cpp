#include "tests/quality/ResidentMemory.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace lampfalltest {
namespace {

// "VmRSS:    123456 kB" in the process's status.
std::uint64_t ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word != "VmRSS:") continue;
        std::uint64_t kb = 0;
        status >> kb;
        return kb;
    }
    return 0;
}

} // namespace

void ResidentMemory::Sample() {
    samples_.push_back(ResidentKb());
}

// Ten samples at least, so that a tenth is one.
bool ResidentMemory::measured() const {
    return samples_.size() >= 10 && samples_.front() > 0;
}

std::uint64_t ResidentMemory::PeakKb(std::size_t from, std::size_t to) const {
    if (from >= to) return 0;
    return *std::max_element(samples_.begin() + static_cast<std::ptrdiff_t>(from),
                             samples_.begin() + static_cast<std::ptrdiff_t>(to));
}

} // namespace lampfalltest

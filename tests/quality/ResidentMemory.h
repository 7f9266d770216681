#pragma once
// The process's resident memory over a long run, sampled now and then, to show that it levels off:
// the highest sample of the last tenth of the run against the highest of the first tenth. Read
// from /proc; where there is none every sample is 0 and nothing is shown.
#include <cstdint>
#include <vector>

namespace lampfalltest {

class ResidentMemory {
  public:
    void Sample();
    bool measured() const;
    std::uint64_t firstTenthPeakKb() const { return PeakKb(0, samples_.size() / 10); }
    std::uint64_t lastTenthPeakKb() const {
        return PeakKb(samples_.size() - samples_.size() / 10, samples_.size());
    }
    std::size_t samples() const { return samples_.size(); }

  private:
    std::uint64_t PeakKb(std::size_t from, std::size_t to) const;

    std::vector<std::uint64_t> samples_;
};

} // namespace lampfalltest

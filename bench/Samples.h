#pragma once
// Timings kept one by one, for the median and the tail that a mean hides. A shared machine makes a
// few frames slow for reasons of its own; the median is the figure to read, the tail says how
// noisy the run was.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace benchsupport {

class Samples {
  public:
    void Add(double seconds) { seconds_.push_back(seconds); }
    std::size_t size() const { return seconds_.size(); }

    // The value below which this share of the samples lies (0.5: the median); 0 with none.
    double Percentile(double share) {
        if (seconds_.empty()) return 0;
        const auto at = static_cast<std::size_t>(share * static_cast<double>(seconds_.size() - 1) + 0.5);
        std::nth_element(seconds_.begin(), seconds_.begin() + static_cast<std::ptrdiff_t>(at),
                         seconds_.end());
        return seconds_[at];
    }
    double Median() { return Percentile(0.5); }
    double Longest() const {
        return seconds_.empty() ? 0 : *std::max_element(seconds_.begin(), seconds_.end());
    }

  private:
    std::vector<double> seconds_;
};

// Seconds that one call takes.
template <class F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace benchsupport

#pragma once
// Benchmark figures as the median of several runs with their spread printed beside it: one
// lucky or unlucky run on a shared machine must not make the figure. Header only, for the native
// and the Windows benchmarks alike.
//
//   const auto ours = pelmora::bench::TimeRuns(runs, [&] { DoTheWork(); });
//   std::printf("ours %s\n", ours.Text().c_str());   // "0.123 s (0.120-0.131, 5 runs)"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace pelmora::bench {

// Fewer runs give no honest median and spread.
constexpr int kMinimumRuns = 5;

class RunTimes {
public:
    RunTimes() = default;
    // Each run's seconds, in the order of the runs.
    explicit RunTimes(std::vector<double> seconds) : inRunOrder_(seconds), seconds_(std::move(seconds)) {
        std::sort(seconds_.begin(), seconds_.end());
    }

    bool empty() const { return seconds_.empty(); }
    size_t runs() const { return seconds_.size(); }
    const std::vector<double>& inRunOrder() const { return inRunOrder_; }
    double min() const { return seconds_.empty() ? 0 : seconds_.front(); }
    double max() const { return seconds_.empty() ? 0 : seconds_.back(); }
    // The middle run; with an even number of runs, the mean of the two middle ones.
    double median() const {
        if (seconds_.empty()) return 0;
        const size_t half = seconds_.size() / 2;
        return seconds_.size() % 2 ? seconds_[half] : (seconds_[half - 1] + seconds_[half]) / 2;
    }

    // "0.123 s (0.120-0.131, 5 runs)"
    std::string Text(int decimals = 3) const {
        char text[96];
        std::snprintf(text, sizeof text, "%.*f s (%.*f-%.*f, %zu runs)", decimals, median(), decimals, min(), decimals,
                      max(), runs());
        return text;
    }

private:
    std::vector<double> inRunOrder_;
    std::vector<double> seconds_;  // sorted
};

// `a` against `b` as the ratio of their medians, with the lowest and highest ratio any pairing of
// their runs could give: "12.3x (10.1-14.0)".
inline std::string RatioText(const RunTimes& a, const RunTimes& b, int decimals = 2) {
    char text[96];
    if (a.empty() || b.empty() || b.median() <= 0 || b.min() <= 0) return "n/a";
    std::snprintf(text, sizeof text, "%.*fx (%.*f-%.*f)", decimals, a.median() / b.median(), decimals,
                  a.min() / b.max(), decimals, a.max() / b.min());
    return text;
}

// Runs `run` `runs` times (at least kMinimumRuns) and keeps each run's wall-clock time.
template <typename Run>
RunTimes TimeRuns(int runs, Run&& run) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds;
    for (int i = 0; i < std::max(runs, kMinimumRuns); ++i) {
        const auto start = Clock::now();
        run();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return RunTimes(std::move(seconds));
}

// Wall-clock time and the processor time the process used in the same runs. On a machine that
// other work shares, the wall clock also counts the time the bench waited for a core; the
// processor time does not. std::clock() is processor time on POSIX systems only (the Windows C
// library answers wall-clock time), so this is for the native benches.
struct WallAndProcessor {
    RunTimes wall, processor;
};

template <typename Run>
WallAndProcessor TimeRunsWithProcessor(int runs, Run&& run) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> wall, processor;
    for (int i = 0; i < std::max(runs, kMinimumRuns); ++i) {
        const auto start = Clock::now();
        const std::clock_t startTicks = std::clock();
        run();
        processor.push_back(static_cast<double>(std::clock() - startTicks) / CLOCKS_PER_SEC);
        wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return {RunTimes(std::move(wall)), RunTimes(std::move(processor))};
}

}  // namespace pelmora::bench

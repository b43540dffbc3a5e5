#pragma once
// Timing a benchmark's work as the first of a process of its own: the benchmark's one
// iteration starts a command kFreshRuns times (the benchmark program again, with an option that
// makes it do the work once and print how long it took in nanoseconds) and takes the median of
// the printed times as the iteration's time, so that the odd process the machine starts slowly
// does not move the figure. The benchmark is registered with UseManualTime and Iterations(1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

constexpr int kFreshRuns = 41;

inline void TimeFreshRuns(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        std::vector<long long> times;
        for (int run = 0; run < kFreshRuns; ++run) {
            FILE* child = popen(command.c_str(), "r");
            long long ns = -1;
            if (!child || std::fscanf(child, "%lld", &ns) != 1) ns = -1;
            if (child) pclose(child);
            if (ns < 0) {
                state.SkipWithError("the work in its own process gave no time");
                return;
            }
            times.push_back(ns);
        }
        std::nth_element(times.begin(), times.begin() + kFreshRuns / 2, times.end());
        state.SetIterationTime(static_cast<double>(times[kFreshRuns / 2]) * 1e-9);
    }
}

}  // namespace bench

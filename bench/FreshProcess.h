#pragma once
// Timing a benchmark's work as the first of a process of its own: each iteration starts a
// command (the benchmark program again, with an option that makes it do the work once and
// print how long it took in nanoseconds) and takes the printed time as the iteration's time.
// The benchmark is registered with UseManualTime.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace bench {

inline void TimeFreshRuns(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        long long ns = -1;
        if (!child || std::fscanf(child, "%lld", &ns) != 1) ns = -1;
        if (child) pclose(child);
        if (ns < 0) {
            state.SkipWithError("the work in its own process gave no time");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
    }
}

}  // namespace bench

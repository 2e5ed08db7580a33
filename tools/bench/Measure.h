#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace vallowyn::bench {

// What a benchmark's loop took.
struct Cost {
    double MillisecondsEach = 0; // of this thread's processor time, so that a busy machine does not count
    std::uint64_t Allocations = 0;
};

// Runs the benchmark's loop over `action`.
Cost Measure(benchmark::State& state, const std::function<void()>& action);
// The same, with `prepare` run before each action and left out of the time, though not out of the allocations.
Cost Measure(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& action);

// Fails the benchmark, and with it the program, unless the condition holds.
void Require(benchmark::State& state, bool condition, const char* failure);

// The same for a target time. Only an optimised build is held to it, and only in a run long enough to tell.
void RequireWithin(benchmark::State& state, const Cost& cost, double milliseconds);

// For a run that checks only what each benchmark does and allocates, on a machine that may be busy.
void StopJudgingTimes();

bool HasAnyFailed();

// The middle value, 0 of none.
double Median(std::vector<double> values);

// This thread's processor time, so that a busy machine does not count.
double ThreadMilliseconds();

} // namespace vallowyn::bench

/*
 * Replaces the global operator new to count heap allocations and reads the thread's processor
 * clock, so that a benchmark's cost can be held to a target. Measure takes differences of both
 * around the action, and RequireWithin passes the resulting time on to Require. A failed check
 * marks its benchmark and sets a flag that nothing clears, which HasAnyFailed reports after the
 * run.
 */
#include "bench/Measure.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <new>

#include <fmt/format.h>

namespace {

// Per thread, so work on other threads is not counted; it stays 0 under the address sanitizer,
// which leaves out the operators below.
thread_local std::uint64_t allocationCount = 0;
bool hasAnyFailed = false;
bool judgesTimes = true;

#ifdef NDEBUG
constexpr bool IsOptimised = true;
#else
constexpr bool IsOptimised = false;
#endif

} // namespace

// The sanitizers bring allocators of their own, and check that each block is freed by the matching one.
#if !__has_feature(address_sanitizer)
void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc(0) may return null, which would be taken here for exhausted memory.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace vallowyn::bench {

Cost Measure(benchmark::State& state, const std::function<void()>& action) {
    std::uint64_t allocations = 0;
    const double start = ThreadMilliseconds();
    for ([[maybe_unused]] auto iteration : state) {
        const std::uint64_t before = allocationCount;
        action();
        allocations += allocationCount - before;
    }
    const Cost cost{(ThreadMilliseconds() - start) / double(state.iterations()), allocations};
    // The counter shows the average, while Cost keeps the sum: 300 allocations in 100 iterations
    // show as 3.
    state.counters["allocations"] = {double(allocations), benchmark::Counter::kAvgIterations};
    return cost;
}

Cost Measure(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& action) {
    std::uint64_t allocations = 0;
    double milliseconds = 0;
    for ([[maybe_unused]] auto iteration : state) {
        prepare();
        // Both readings start after `prepare`, so neither its time nor its allocations enter the
        // cost.
        const std::uint64_t before = allocationCount;
        const double start = ThreadMilliseconds();
        action();
        milliseconds += ThreadMilliseconds() - start;
        allocations += allocationCount - before;
    }
    const Cost cost{milliseconds / double(state.iterations()), allocations};
    state.counters["allocations"] = {double(allocations), benchmark::Counter::kAvgIterations};
    return cost;
}

void Require(benchmark::State& state, bool condition, const char* failure) {
    if (condition) return;
    hasAnyFailed = true;
    state.SkipWithError(failure);
}

void RequireWithin(benchmark::State& state, const Cost& cost, double milliseconds) {
    constexpr double ShortestTellingMilliseconds = 200;
    state.SetLabel(fmt::format("target {} ms", milliseconds));
    // At 0.05 ms each, 1000 iterations make 50 ms and are not judged; 4000 make 200 ms and are.
    if (!IsOptimised || !judgesTimes ||
        cost.MillisecondsEach * double(state.iterations()) < ShortestTellingMilliseconds)
        return;
    const std::string failure = fmt::format("it took {:.3f} ms, over {} ms", cost.MillisecondsEach, milliseconds);
    Require(state, cost.MillisecondsEach <= milliseconds, failure.c_str());
}

void StopJudgingTimes() {
    judgesTimes = false;
}

bool HasAnyFailed() {
    return hasAnyFailed;
}

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    // An even count gives the upper of the middle two: 1, 2, 3, 4 gives 3.
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace vallowyn::bench

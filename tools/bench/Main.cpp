// Measures what must stay fast, and fails when a target is missed. Run it from the project's root.
#include <cstdlib>

#include "bench/Measure.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::SetDefaultTimeUnit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return vallowyn::bench::HasAnyFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

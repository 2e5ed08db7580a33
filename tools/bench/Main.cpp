// Measures what must stay fast, and fails when a target is missed. Run it from the project's root.
//
// --first-opening is the fresh program that the benchmark Frame/First starts for each of its rounds.
// --untimed runs every benchmark but holds none to its time, as the tests do: a shared or busy machine can tell what a
// frame does and allocates, never how long it takes.
#include <cstdlib>
#include <string_view>

#include "base/Heap.h"
#include "bench/FirstOpening.h"
#include "bench/Measure.h"

int main(int argc, char** argv) {
    // The heap as the game has it, so that a first opening meets the memory that it meets in play.
    vallowyn::TuneHeap();
    if (argc == 2 && argv[1] == vallowyn::bench::FirstOpeningArgument) return vallowyn::bench::ReportFirstOpenings();
    if (argc > 1 && std::string_view(argv[argc - 1]) == "--untimed") {
        vallowyn::bench::StopJudgingTimes();
        --argc;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::SetDefaultTimeUnit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return vallowyn::bench::HasAnyFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

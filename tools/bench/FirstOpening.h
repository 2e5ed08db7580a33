#pragma once

#include <optional>
#include <string_view>

namespace vallowyn::bench {

// The argument that makes the benchmark program measure one first opening and print it, for MeasureFirstOpeningsApart.
constexpr std::string_view FirstOpeningArgument = "--first-opening";

// The longest frame of the very first opening of the board after a start, and then of the store, and the longest of
// the frames before them, after the island has arrived, in which the two forms are prepared.
struct FirstOpenings {
    double BoardMilliseconds = 0;
    double StoreMilliseconds = 0;
    double ArrivalMilliseconds = 0;
    // The pages taken for the first time in the frames after each opening.
    long BoardFaults = 0;
    long StoreFaults = 0;
    bool HasOpenedBoth = false;
};

// In this program: starts the late game and opens the board, then the store.
FirstOpenings MeasureFirstOpenings();
// The same in a fresh copy of this program, whose heap nothing has grown yet; empty when it failed.
std::optional<FirstOpenings> MeasureFirstOpeningsApart();
// What the fresh copy does: measures, prints the line that MeasureFirstOpeningsApart reads, and returns the exit code.
int ReportFirstOpenings();

} // namespace vallowyn::bench

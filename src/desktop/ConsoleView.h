#pragma once

#include <string>

namespace vallowyn {

class DebugConsole;

// What the console's windows remember from one frame to the next, beyond the console itself.
struct ConsoleViewState {
    int LeastShownSeverity = 0;                              // of the log
    std::string EntryCode;                                   // as typed so far
    float ReportPlacedInWidth = 0, ReportPlacedInHeight = 0; // the window's size when the report sheet was placed
};

// Lays out this frame of the debug console: the entry code, the panel with a tab per allowed option container and
// the log, and the problem-report sheet. Only what is open is drawn.
void DrawConsoleWindows(DebugConsole& console, ConsoleViewState& state);

// The console in the game's own colours: cream panels, wood headers and gold buttons.
void StyleConsole(float scale);

} // namespace vallowyn

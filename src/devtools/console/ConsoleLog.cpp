/*
 * Subscribes to the game's log on construction and holds up to MostLines entries, dropping the
 * oldest to make room.
 */
#include "devtools/console/ConsoleLog.h"

#include <algorithm>

namespace vallowyn {

ConsoleLog::ConsoleLog() {
    LogWritten().Subscribe(*this, [this](const LogEntry& entry) {
        if (_lines.size() == MostLines) _lines.pop_front();
        _lines.push_back(entry);
    });
}

// The pointers lead into the deque, so each is good until its entry is pushed out by newer ones or
// by Clear.
std::vector<const LogEntry*> ConsoleLog::Lines(LogSeverity least) const {
    std::vector<const LogEntry*> lines;
    for (const LogEntry& line : _lines)
        if (line.Severity >= least) lines.push_back(&line);
    return lines;
}

std::size_t ConsoleLog::Count(LogSeverity severity) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(_lines, [severity](const LogEntry& line) { return line.Severity == severity; }));
}

} // namespace vallowyn

#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "base/Log.h"
#include "base/async/Scope.h"

namespace vallowyn {

// The newest lines of the game's log, which the console lists and filters by level.
class ConsoleLog final : public Scope {
public:
    static constexpr std::size_t MostLines = 2000;

    ConsoleLog();

    // Those of the severity or above, oldest first.
    std::vector<const LogEntry*> Lines(LogSeverity least = LogSeverity::Information) const;
    std::size_t Count(LogSeverity severity) const;
    void Clear() { _lines.clear(); }

private:
    std::deque<LogEntry> _lines;
};

} // namespace vallowyn

/*
 * Turns each event into one line of JSON, appends it to a file of the profile, and reads the kept
 * lines back as values. A file that the next line would overfill is first renamed to the older
 * name, so Entries reads the older file before the current one.
 */
#include "sdk/local/Journal.h"

#include <system_error>
#include <utility>

#include "base/async/FrameLoop.h"
#include "base/text/DateTime.h"
#include "base/text/Strings.h"
#include "sdk/local/Profile.h"

namespace vallowyn {
namespace {

std::string LineOf(const std::string& what, const JsonObject& details) {
    JsonValue entry = JsonObject{{"time", DateTime::FromUnixMilliseconds(FrameLoop::Current().WallTimeMs()).ToText()},
                                 {"what", what}};
    for (const auto& [name, value] : details) entry.Set(name, value);
    return entry.Dump() + "\n";
}

} // namespace

Journal::Journal(Profile& profile, const std::string& name)
    : _profile(profile), _fileName(name + ".jsonl"), _olderFileName(name + ".older.jsonl") {}

void Journal::Record(const std::string& what, const JsonObject& details) {
    std::string line = LineOf(what, details);
    // The count is of the whole line, newline included. The shortened entry keeps its time and
    // name.
    if (line.size() > MaxBytes) line = LineOf(what, {{"bytesLeftOut", line.size()}});
    try {
        // A file may reach MaxBytes exactly: at 524,200 bytes a line of 88 still fits, while one
        // of 89 starts a new file.
        if (_profile.SizeOf(_fileName) + line.size() > MaxBytes) _profile.Rename(_fileName, _olderFileName);
        _profile.Append(_fileName, line);
    } catch (const std::system_error&) {
        // The entry is lost, as it would be on the way to a real service.
    }
}

std::vector<JsonValue> Journal::Entries() const {
    std::vector<JsonValue> entries;
    for (const std::string& fileName : {_olderFileName, _fileName}) {
        for (const std::string& line : Split(_profile.Read(fileName).value_or(""), '\n')) {
            // A line that does not parse is skipped, so damage to it does not keep the others from
            // being read.
            if (auto entry = JsonValue::TryParse(line)) entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

} // namespace vallowyn

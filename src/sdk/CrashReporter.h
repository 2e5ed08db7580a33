#pragma once

#include <string>

namespace vallowyn {

// Collects crashes and errors for the developers. It must not log errors itself: those are reported to it.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void RecordNonFatal(const std::string& message, const std::string& stackTrace) = 0;
};

} // namespace vallowyn

#pragma once

#include <string>

#include "base/async/Scope.h"

namespace vallowyn {

class ICrashReporter;
class IDevice;

// Tells the crash reporter who is playing on what, and hands it every error that is logged while this lives.
class CrashReportingAPI final : public Scope {
public:
    CrashReportingAPI(ICrashReporter& reporter, const IDevice& device, const std::string& userId);
};

} // namespace vallowyn

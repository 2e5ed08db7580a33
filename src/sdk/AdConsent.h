#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(DebugGeography, Disabled, EEA, NotEEA);

// Makes the listed devices look as if they were in a region.
struct ConsentDebugSettings {
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceIds;
};

struct ConsentRequest {
    bool IsUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> Debug;
};

struct ConsentError {
    int Code = 0;
    std::string Message;
};

enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

// Asks for the player's consent to ads and remembers it. The tasks answer an error, or nothing when all went well.
class IAdConsent {
public:
    virtual ~IAdConsent() = default;

    virtual Task<std::optional<ConsentError>> Update(ConsentRequest request) = 0;

    // These two end when their form is dismissed.
    virtual Task<std::optional<ConsentError>> ShowConsentFormIfRequired() = 0;
    virtual Task<std::optional<ConsentError>> ShowPrivacyOptionsForm() = 0;

    virtual PrivacyOptionsRequirement PrivacyOptions() const = 0;
    virtual bool CanRequestAds() const = 0;

    // Forgets the stored consent.
    virtual void Reset() = 0;
};

} // namespace vallowyn

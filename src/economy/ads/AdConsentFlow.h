#pragma once

#include "base/async/Scope.h"
#include "base/async/Task.h"
#include "sdk/AdConsent.h"

namespace vallowyn {

class IDevice;
class IStoredSettings;

// Asks for the player's consent to ads, and knows whether the privacy options must be offered.
class AdConsentFlow final : public Scope {
public:
    AdConsentFlow(const Scope& owner, IAdConsent& consent, IStoredSettings& settings, IDevice& device)
        : Scope(&owner), _consent(consent), _settings(settings), _device(device) {}

    // Shows the consent form where one is required, and answers whether ads may be loaded.
    Task<bool> Request();
    Task<> ShowPrivacyOptionsForm();
    bool IsPrivacyRequirementEnabled() const { return _isPrivacyRequirementEnabled; }

    DebugGeography Geography() const;
    Task<> SetGeography(DebugGeography geography);
    void Reset() { _consent.Reset(); }

private:
    ConsentRequest RequestAsIfIn(DebugGeography geography) const;
    void ReadPrivacyRequirement();

    IAdConsent& _consent;
    IStoredSettings& _settings;
    IDevice& _device;
    bool _isPrivacyRequirementEnabled = false;
};

} // namespace vallowyn

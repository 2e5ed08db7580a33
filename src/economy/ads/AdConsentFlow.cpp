/*
 * Brings the consent platform up to date, shows its form if one is required and answers whether
 * ads may be requested. A geography stored in the settings adds debug settings with this device's
 * identifier to the request, and is read afresh each time. The privacy flag is a cached answer,
 * refreshed after the forms rather than on each read.
 */
#include "economy/ads/AdConsentFlow.h"

#include "core/logging/Logger.h"
#include "sdk/Device.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {

namespace {

constexpr Logger AdConsentFlowLog("AdWatchService");

constexpr const char* GeographySettingKey = "consentGeographyDebug";

} // namespace

Task<bool> AdConsentFlow::Request() {
    const DebugGeography geography = Geography();
    const ConsentRequest request = geography == DebugGeography::Disabled ? ConsentRequest() : RequestAsIfIn(geography);
    // A failed update ends here with false, before the form is shown or the privacy flag is
    // touched.
    if (const auto error = co_await _consent.Update(request)) {
        AdConsentFlowLog.Error("{} : {}", error->Code, error->Message);
        co_return false;
    }

    // An earlier consent may still stand when the form fails.
    const auto error = co_await _consent.ShowConsentFormIfRequired();
    AdConsentFlowLog.Info("Loading Consent Form");
    if (error) AdConsentFlowLog.Error("{} : {}", error->Code, error->Message);
    ReadPrivacyRequirement();
    co_return _consent.CanRequestAds();
}

Task<> AdConsentFlow::ShowPrivacyOptionsForm() {
    AdConsentFlowLog.Debug("Showing privacy options form.");
    const auto error = co_await _consent.ShowPrivacyOptionsForm();
    AdConsentFlowLog.Info("Show Privacy Options");
    if (error) {
        AdConsentFlowLog.Error("{}:{}", error->Code, error->Message);
    } else {
        ReadPrivacyRequirement();
    }
}

DebugGeography AdConsentFlow::Geography() const {
    // A setting that is missing or names no geography counts as Disabled, which makes Request send
    // a plain request.
    return ParseEnum<DebugGeography>(_settings.GetString(GeographySettingKey).value_or(""))
        .value_or(DebugGeography::Disabled);
}

Task<> AdConsentFlow::SetGeography(DebugGeography geography) {
    _settings.SetString(GeographySettingKey, EnumName(geography));
    _settings.Save();

    Reset();
    // The flag is set without asking the platform: EEA turns it on and any other value turns it
    // off, until ReadPrivacyRequirement next runs.
    _isPrivacyRequirementEnabled = geography == DebugGeography::EEA;
    if (const auto error = co_await _consent.Update(RequestAsIfIn(geography))) {
        AdConsentFlowLog.Error("Error setting test device. {} : {}", error->Code, error->Message);
    }
}

ConsentRequest AdConsentFlow::RequestAsIfIn(DebugGeography geography) const {
    return {.Debug = ConsentDebugSettings{geography, {_device.UniqueIdentifier()}}};
}

void AdConsentFlow::ReadPrivacyRequirement() {
    _isPrivacyRequirementEnabled = _consent.PrivacyOptions() == PrivacyOptionsRequirement::Required;
}

} // namespace vallowyn

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "sdk/AdConsent.h"
#include "sdk/RewardedAds.h"
#include "sdk/local/SimulationSheet.h"

namespace vallowyn {

class Profile;

// Rewarded ads without a video: the player says whether the ad counts as watched.
class SimulatedAds final : public Scope, public IRewardedAds {
public:
    explicit SimulatedAds(ISimulationSheet& sheet) : _sheet(sheet) {}

    Task<std::vector<AdAdapterStatus>> Initialize() override;
    Task<AdLoadResult> Load(std::string adUnitId) override;

    // Whether loads succeed.
    void SetAvailable(bool available) { _isAvailable = available; }

private:
    class Ad;

    Task<AdOutcome> Play();

    ISimulationSheet& _sheet;
    bool _isAvailable = true;
};

// Consent as the rules of a strict region would have it, kept in the profile. Elsewhere nothing is asked. Either answer
// allows ads: the question is whether they may be personalised.
class SimulatedAdConsent final : public Scope, public IAdConsent {
public:
    SimulatedAdConsent(Profile& profile, ISimulationSheet& sheet, std::string deviceId);

    Task<std::optional<ConsentError>> Update(ConsentRequest request) override;
    Task<std::optional<ConsentError>> ShowConsentFormIfRequired() override;
    Task<std::optional<ConsentError>> ShowPrivacyOptionsForm() override;
    PrivacyOptionsRequirement PrivacyOptions() const override { return _requirement; }
    bool CanRequestAds() const override;
    void Reset() override;

    // Where the device is unless a request's debug settings say otherwise. It takes effect with the next Update.
    void SetInStrictRegion(bool strict) { _isInStrictRegion = strict; }
    // Nothing until the player has answered.
    std::optional<bool> AllowsPersonalisedAds() const { return _answer; }

private:
    bool IsInStrictRegion(const ConsentRequest& request) const;
    Task<std::optional<ConsentError>> ShowForm();
    void Keep(std::optional<bool> answer);

    Profile& _profile;
    ISimulationSheet& _sheet;
    std::string _deviceId;
    std::optional<bool> _answer;
    PrivacyOptionsRequirement _requirement = PrivacyOptionsRequirement::Unknown;
    bool _isInStrictRegion = false;
};

} // namespace vallowyn

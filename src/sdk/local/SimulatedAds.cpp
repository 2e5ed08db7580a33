/*
 * Plays the parts of an ad network and a consent service by asking the player through a simulation
 * sheet. A load hands out an ad that can be shown once, and showing it turns the player's answer
 * into a reward or a dismissal. Consent runs in a fixed order: an update decides whether this
 * region must ask, and only then can a form appear. The answer is saved in the profile and read
 * back at construction, while the requirement is worked out anew in each run.
 */
#include "sdk/local/SimulatedAds.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "base/async/Waits.h"
#include "sdk/local/Profile.h"

namespace vallowyn {
namespace {

constexpr const char* ConsentFileName = "ad-consent.json";

// The codes count up from 1, so FormInterrupted is 2.
enum ConsentErrorCode { FormNotAvailable = 1, FormInterrupted };

SimulationPrompt AdPrompt() {
    return {SimulationKind::Ad, "Simulated ad",
            "This is a simulation: there is no video. Finish the ad to earn its reward.", "Finish ad", "Skip"};
}

SimulationPrompt ConsentPrompt() {
    return {SimulationKind::Consent, "Simulated consent form",
            "May ads be personalised? This is a simulation: your answer stays on this computer.", "Allow",
            "Don't allow"};
}

} // namespace

class SimulatedAds::Ad final : public IRewardedAd {
public:
    explicit Ad(SimulatedAds& source) : _source(source) {}

    bool CanShow() const override { return !_wasShown; }

    // The showing belongs to the source, so the game may let go of the ad while it is up.
    Task<AdOutcome> Show() override {
        // The flag is set before the prompt appears, so a skipped ad is used up too. A second call
        // gets Dismissed at once, without a prompt.
        return std::exchange(_wasShown, true) ? CompletedTask(AdOutcome::Dismissed) : _source.Play();
    }

private:
    SimulatedAds& _source;
    bool _wasShown = false;
};

Task<std::vector<AdAdapterStatus>> SimulatedAds::Initialize() {
    co_await NextFrame();
    co_return {{.Name = "Simulation", .Description = "Ready"}};
}

Task<AdLoadResult> SimulatedAds::Load(std::string adUnitId) {
    co_await NextFrame();
    if (adUnitId.empty()) co_return {nullptr, "No ad unit was named."};
    // Read after the wait, so a change of availability made during that frame still counts for
    // this load.
    if (!_isAvailable) co_return {nullptr, "No ad is available."};
    co_return {std::make_shared<Ad>(*this), ""};
}

Task<AdOutcome> SimulatedAds::Play() {
    // A sheet that closes or fails comes back as false, so only an explicit confirmation earns the
    // reward.
    const bool wasWatched = co_await IsConfirmed(*this, _sheet, AdPrompt());
    co_return wasWatched ? AdOutcome::RewardEarned : AdOutcome::Dismissed;
}

SimulatedAdConsent::SimulatedAdConsent(Profile& profile, ISimulationSheet& sheet, std::string deviceId)
    : _profile(profile), _sheet(sheet), _deviceId(std::move(deviceId)),
      _answer(profile.ReadRecord<std::optional<bool>>(ConsentFileName)) {}

bool SimulatedAdConsent::IsInStrictRegion(const ConsentRequest& request) const {
    // Debug settings apply only if they name a geography and list this device. With EEA and this
    // device listed the result is true; with EEA and only other devices listed, the simulated
    // region decides.
    if (!request.Debug || request.Debug->Geography == DebugGeography::Disabled) return _isInStrictRegion;
    const std::vector<std::string>& testDevices = request.Debug->TestDeviceIds;
    if (std::ranges::find(testDevices, _deviceId) == testDevices.end()) return _isInStrictRegion;
    return request.Debug->Geography == DebugGeography::EEA;
}

Task<std::optional<ConsentError>> SimulatedAdConsent::Update(ConsentRequest request) {
    co_await NextFrame();
    // A child cannot consent, and so is not asked.
    const bool mustAsk = IsInStrictRegion(request) && !request.IsUnderAgeOfConsent;
    _requirement = mustAsk ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
    co_return std::nullopt;
}

Task<std::optional<ConsentError>> SimulatedAdConsent::ShowConsentFormIfRequired() {
    // Before the first update the requirement is Unknown, and nothing is shown then either. A
    // saved answer, even a refusal, is not asked for again.
    if (_requirement != PrivacyOptionsRequirement::Required || _answer) co_return std::nullopt;
    co_return co_await ShowForm();
}

Task<std::optional<ConsentError>> SimulatedAdConsent::ShowPrivacyOptionsForm() {
    // Unlike the form above, this one ignores an existing answer, so that the player can change
    // it.
    if (_requirement != PrivacyOptionsRequirement::Required) {
        co_return ConsentError{FormNotAvailable, "There are no privacy options in this region."};
    }
    co_return co_await ShowForm();
}

Task<std::optional<ConsentError>> SimulatedAdConsent::ShowForm() {
    try {
        // The sheet is asked directly rather than through IsConfirmed, which would turn a closed
        // form into a refusal. A cancelled task throws before Keep runs, so an earlier answer
        // survives.
        Keep(co_await _sheet.Ask(ConsentPrompt()));
        co_return std::nullopt;
    } catch (const OperationCancelled&) {
        co_return ConsentError{FormInterrupted, "The form was closed before it was answered."};
    }
}

bool SimulatedAdConsent::CanRequestAds() const {
    // An answer saved by an earlier run is enough even before the first update. The test is for an
    // answer, not for its value, so a refusal passes.
    return _requirement == PrivacyOptionsRequirement::NotRequired || _answer.has_value();
}

void SimulatedAdConsent::Reset() {
    // With the requirement Unknown again, no form appears until the next update.
    _requirement = PrivacyOptionsRequirement::Unknown;
    Keep(std::nullopt);
}

void SimulatedAdConsent::Keep(std::optional<bool> answer) {
    // Memory is changed before the disk, so the answer holds for this run even if saving fails.
    _answer = answer;
    try {
        _profile.Write(ConsentFileName, ToJson(answer));
    } catch (const std::system_error&) {
        LogException("The answer on ad consent could not be saved");
    }
}

} // namespace vallowyn

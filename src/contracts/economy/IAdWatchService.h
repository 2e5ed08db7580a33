#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/economy/AdWatchModel.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"
#include "sdk/AdConsent.h"

namespace vallowyn {

VALLOWYN_ENUM(AdWatchType, Default, AdHoc, Stackable, SkipGeneratorTime, ClonedMergeObject, FreeRewardBox);

struct PlayerWatchedAd {
    int AdsWatchedForMilestone = 0;
};

// The state of the ad milestone form. Only a form opened for a turn of the UI queue ends that turn.
struct AdWatchMilestoneFormState {
    bool IsQueueTurn = false;
};

// The bee that carries an ad-hoc offer has come or gone.
struct BeeBotRoaming {
    bool BeeBotIsRoaming = false;
};

// Shows rewarded ads, and turns each watched one into an offer's reward, boost time or a payment.
class IAdWatchService : public IPersistableService, public ITickable {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, AdWatchCountNotMet);

    // Never null.
    virtual std::shared_ptr<AdWatchModel> GetAdWatches() const = 0;

    // Shows an ad, or completes at once when there is none to show. The callback hears of a completion only, not of a
    // refusal or an ad closed early; one that touches its giver must be guarded by it. The id names an ad-hoc offer.
    virtual void QueueAdWatch(AdWatchType adWatchType, std::function<void(bool)> callback = {},
                              const std::string& adUid = {}) = 0;
    virtual bool IsWatchingAd() const = 0;

    virtual void GenerateAdHocAd() = 0;
    virtual void RemoveAdHocAd(const std::string& id) = 0;

    // Starts the countdown to the next ad-hoc offer; none comes before the first call.
    virtual void SetNextAdHocAdSpawned(bool onlyTriggerIfNotAlreadyInProgress) = 0;

    virtual ServiceResponse<bool> ClaimMilestoneReward() = 0;

    // Negative when more have been watched than the milestone needs.
    virtual int GetRemainingAdWatchesUntilNextMilestone() const = 0;

    // The stackable boost, while it runs.
    virtual std::vector<Boost> GetBoosts() const = 0;

    // Whether one more ad would take the boost to its maximum.
    virtual bool IsStackableAdMaxTimeReached() const = 0;

    // Negative once it has ended.
    virtual std::int64_t GetStackableAdRemainingTimeInSeconds() const = 0;

    // Told when the game loses focus. An ad that is up runs to its end or its dismissal all the same, and the loaded
    // ones stay for when the player is back, so nothing is cleared.
    virtual void ClearActiveAds() = 0;

    // Whether the player must be offered the privacy options.
    virtual bool IsPrivacyRequirementEnabled() const = 0;
    virtual void ShowPrivacyOptionsForm() = 0;

    // For developers: the region that the consent service takes this device to be in. Setting it resets the consent.
    virtual DebugGeography ConsentDebugGeography() const = 0;
    virtual void SetConsentDebugGeography(DebugGeography geography) = 0;
    virtual void ResetConsentInformation() = 0;
};

} // namespace vallowyn

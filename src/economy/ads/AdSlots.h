#pragma once

#include <memory>

#include "base/async/Scope.h"
#include "base/async/Task.h"
#include "contracts/economy/IAdWatchService.h"
#include "sdk/RewardedAds.h"

namespace vallowyn {

// Keeps an ad loaded for each kind of offer, so that it starts the moment the player asks.
class AdSlots final : public Scope {
public:
    AdSlots(const Scope& owner, IRewardedAds& platform) : Scope(&owner), _platform(platform) {}

    // Starts the platform and fills the slots. Nothing is loaded before this, since it waits for the player's consent.
    Task<> Open();

    // Empties the type's slot, and answers its ad if that can be shown.
    std::shared_ptr<IRewardedAd> Take(AdWatchType type);
    void PreloadAd(AdWatchType type);

private:
    struct Slot {
        const char* Name;
        const char* UnitId;
        const char* TestUnitId;
        std::shared_ptr<IRewardedAd> Ad;
    };

    Slot& SlotOf(AdWatchType type);
    Task<> Fill(Slot* slot);

    IRewardedAds& _platform;
    bool _isOpen = false;
    Slot _stackable{"stackable", "rewarded-stackable", "rewarded-stackable-test", nullptr};
    Slot _adHoc{"adhoc", "rewarded-adhoc", "rewarded-adhoc-test", nullptr};
    Slot _default = _adHoc; // it loads from the same units
};

} // namespace vallowyn

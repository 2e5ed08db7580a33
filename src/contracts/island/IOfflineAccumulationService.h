#pragma once

#include <cstdint>
#include <string>

#include "base/async/Task.h"
#include "core/rewards/RewardString.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// Catches the island up on the time that the player was away, and pays the currency that gathered meanwhile.
class IOfflineAccumulationService : public virtual IStaticDataService {
public:
    // Asks the server for the time away and ticks the clock by it. True when a payout now waits to be claimed.
    virtual Task<bool> TickOfflineTime(std::string gameContext) = 0;
    // The seconds of the last absence, or 0.
    virtual std::int64_t GetOfflineTime(const std::string& context) const = 0;

    // What the generators that collect by themselves hold now, and the cap on it.
    virtual double GetTotalIdleCurrencyPayout() const = 0;
    virtual double GetMaxiumIdleCurrencyPayout() const = 0;
    // The revoke that doubles the payout.
    virtual Reward GetCostForRewardBoost(const std::string& context) const = 0;
    // What a claim of the payout adds to the idle currency: the VIP pass raises the payout once and the boost doubles
    // that, so twice the claim is twice what a single one adds; and the balance takes no more than its maximum.
    virtual double GetIdleCurrencyClaim(double payout, bool boostReward) const = 0;
    // Pays the waiting payout, once, as GetIdleCurrencyClaim reckons it. The caller checks that the player can afford
    // the boost.
    virtual void ClaimOfflinePayout(bool boostReward, const std::string& context) = 0;
};

} // namespace vallowyn

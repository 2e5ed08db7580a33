#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/Task.h"

namespace vallowyn {

enum class AdOutcome { RewardEarned, Dismissed };

// One loaded ad. It can be shown once; letting go of it destroys it.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    virtual bool CanShow() const = 0;
    virtual Task<AdOutcome> Show() = 0;
};

// Either the ad or the reason why there is none.
struct AdLoadResult {
    std::shared_ptr<IRewardedAd> Ad;
    std::string Error;
};

struct AdAdapterStatus {
    std::string Name;
    std::string Description;
};

// The source of rewarded videos. Everything is answered on the game's own thread.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;

    // Answers no adapter when it failed.
    virtual Task<std::vector<AdAdapterStatus>> Initialize() = 0;

    // Answers on a later frame.
    virtual Task<AdLoadResult> Load(std::string adUnitId) = 0;
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/reactive/ObservableList.h"
#include "base/reactive/Property.h"
#include "contracts/island/Boost.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// What watching ads earns.
struct AdWatchConfigurationDefinition : StaticDataDefinition {
    int AdMilestoneCount = 0;
    RewardString AdMilestoneReward; // a loot table
    std::string StackableAdBoostId;
    int StackableAdTimePerBoostInHours = 0;
    int StackableAdMaxTimeBoostedInHours = 0;
    std::string StackableAdImage;
    int AdHocAdsPerHour = 0;
    int AdHocAdLifetimeInMinutes = 0;
    RewardString AdHocAdReward;
    RewardString AdHocAdVIPReward;
    float AdHocAdSkipWatchChance = 0; // that an offer needs no ad
    std::string AdHocAdImage;

    static void Describe(Fields<AdWatchConfigurationDefinition>& fields);
};

// An offer that turns up on the island by itself, and leaves again.
struct AdHocAd {
    std::string Id;
    bool IsShowing = false; // the player is claiming it
    vallowyn::Reward Reward;
    bool RequiresAdWatch = false;
    float TimeRemaining = 0; // seconds
};

// The player's progress with ads. Screens only read it, and each load makes a new model.
struct AdWatchModel {
    std::string NextMilestoneReward; // the text of a reward string
    ModelProperty<int> AdsWatchedForMilestone;
    ModelProperty<std::int64_t> StackableBoostExpiresAt; // UTC seconds; 0 before the first boost, -1 after one

    std::shared_ptr<AdWatchConfigurationDefinition> Configuration;
    ObservableList<std::shared_ptr<AdHocAd>> AdHocAds;
    std::optional<Boost> StackableAdBoost; // while it runs

    static void Describe(Fields<AdWatchModel>& fields);
};

} // namespace vallowyn

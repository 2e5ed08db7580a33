#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(RewardAction, Grant, Revoke);

// What a reward gives or takes, as whatever holds or prints one sees it. Its values are in RewardType.h, which only the
// files that name one include, so that a new kind of reward rebuilds only those.
VALLOWYN_OPAQUE_ENUM(RewardType);

// Why something is granted or spent.
VALLOWYN_ENUM(RewardContext, None, Debug, AnimalStatusUpdated, AdWatch, AnimalLevelUp, InboxClaim, AdWatchMilestone,
              PlantableYield, PlantableInventoryYield, PlayerLevelUp, MergeObjectSell, MergeObjectSplit,
              MergeObjectCreate, MergeObjectPurchase, MergeReward, StorePurchase, TaskComplete, UpgradeCreate,
              UpgradeLevelUp, AnimalClicked, OfflineClaim, AccountLinked, Narrative, TieredRewards, Leaderboards,
              InAppPurchase, CreatureCoinCurrencyTopUp, ResourceMinBalanceReached, InterstitialMessage,
              MergeSpawnerDepleted, InstantPayoutCost, TovrelLadder, TovrelInventoryAllocationClaim,
              TaskPoolRefreshCostPaid, UnlockStorage, FTUEForceRewardBox, SetPieceGroupCompleted,
              NarrativeFeatureGrants, VipReward);

// The roles that a resource can play. The names are resource ids.
VALLOWYN_ENUM(CurrencyType, R_IdleCurrency, R_SocialCurrency, R_MergeCurrency, R_AnimalCurrency, R_HardCurrency,
              R_Trophy, R_SocialKey, R_TovrelPoints);

} // namespace vallowyn

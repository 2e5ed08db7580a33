#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(RewardAction, Grant, Revoke);

// What a reward gives or takes. NotSupported marks an entry that could not be read, and is never granted.
VALLOWYN_ENUM(RewardType, NotSupported, Badge, Resource, MergeObject, MergeObjectAutoMerge, RewardBox, LootTable,
              AnimalStatus, AnimalCard, TaskChain, PlayerXP, IAP, TimeSkip, StoryMessage, ContentDiscovered,
              SetDayNight, Tovrel, Feature, AnimalForceDisplay, GroupContribution, PermissionGroup, AnimalHome,
              NodeUnlock, NodeGroupUnlock, NodeLevel, VIP, RewardPool, ZoneUnlock);

// Whether a reward of this type puts an object on the merge board, merged at once or not.
inline bool IsMergeObject(RewardType type) {
    return type == RewardType::MergeObject || type == RewardType::MergeObjectAutoMerge;
}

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

#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// What the player can be given permission to use.
VALLOWYN_ENUM(Feature, Merge, MergeSplit, MergeSell, Idle, Animal, RealTree, AdHocAdWatch, Store, Tasks, Social,
              SocialCreateGroup, SocialChat, OfflineAccumulation, LTELayer, SocialTrade, MergeClone, RemovePlant,
              Quennow, NotSupported, IdleBuyModifier, AutoMerge, SkipDecomposeCooldown, SecondClickCloses, MergePockets,
              LockRequestedMergeObjects, PledgeTask, StackableAdWatch, ItemToasts, VIP, DayNight, PlayerCanInteract,
              MergeStorage, StoreAllowHardCurrencyPurchases, StoreAllowIAPPurchases, PledgeResultsForm, AnimalReactions,
              DailyTasks);

} // namespace vallowyn

#pragma once

#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// What a reward gives or takes. NotSupported marks an entry that could not be read, and is never granted.
VALLOWYN_ENUM_VALUES(RewardType, NotSupported, Badge, Resource, MergeObject, MergeObjectAutoMerge, RewardBox, LootTable,
                     AnimalStatus, AnimalCard, TaskChain, PlayerXP, IAP, TimeSkip, StoryMessage, ContentDiscovered,
                     SetDayNight, Tovrel, Feature, AnimalForceDisplay, GroupContribution, PermissionGroup, AnimalHome,
                     NodeUnlock, NodeGroupUnlock, NodeLevel, VIP, RewardPool, ZoneUnlock);

// Whether a reward of this type puts an object on the merge board, merged at once or not.
inline bool IsMergeObject(RewardType type) {
    return type == RewardType::MergeObject || type == RewardType::MergeObjectAutoMerge;
}

} // namespace vallowyn

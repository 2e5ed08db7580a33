#pragma once

#include <memory>

#include "base/reflect/Enum.h"
#include "contracts/economy/RewardDefinitions.h"

namespace vallowyn {

// The steps of one presentation of granted rewards. The values are fixed.
VALLOWYN_ENUM(RewardFlowEvents, REWARDED_WITHOUT_BOX, REWARDED_WITH_BOX, REWARD_SKIPPED, BOX_OPENED, RESOURCE_DISPLAYED,
              ANIMAL_DISPLAYED, REAL_TREE_POINT_DISPLAYED, MERGE_OBJECT_DISPLAYED, VIP_BENEFITS_DISPLAYED,
              REWARD_SUMMARY_DISPLAYED);

// Drops a chest into view. Without a box, or with a box whose theme names no chest, the default chest drops.
struct CreateRewardBoxEvent {
    std::shared_ptr<RewardBoxDefinition> Box;
};

// The player has tapped the chest.
struct OpenRewardBox {};

// The chest's opening has played out.
struct RewardBoxOpened {};

// Takes the chest away.
struct DestroyRewardBox {};

} // namespace vallowyn

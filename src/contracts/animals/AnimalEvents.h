#pragma once

#include <string>

namespace vallowyn {

// An island animal plays one of its animations.
struct AnimalAnimationTriggerEvent {
    std::string AnimalDefinitionId;
    bool IsCelebration = false;
    std::string TriggerId;
    std::string AnimationId;
};

// An island animal holds out a bubble with merge objects for the player.
struct AnimalMergeItemBubbleEvent {
    std::string AnimalId;
    std::string MergeItemId;
    int Quantity = 1;
};

} // namespace vallowyn

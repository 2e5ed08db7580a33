#pragma once

#include <string>

namespace vallowyn {

// An island animal plays one of its animations: a celebration that is waited for, an animator flag, or a state played
// at once. A sleep request is turned into the flag by the animal itself.
struct AnimalAnimationTriggerEvent {
    std::string AnimalDefinitionId;
    int CelebrationAnimationNumber = -1; // carried along; nothing reads it
    bool IsCelebration = false;
    bool IsSleep = false;
    std::string AnimatorParameterName;
    bool IsBoolParameter = false;
    bool AnimatorParameterValue = false;
    std::string TriggerId;
    std::string AnimationId;
};

// A celebration that an island animal was asked for is over.
struct AnimalAnimationCompleteEvent {
    std::string AnimalDefinitionId;
};

// An island animal holds out a bubble with merge objects for the player.
struct AnimalMergeItemBubbleEvent {
    std::string AnimalId;
    std::string MergeItemId;
    int Quantity = 1;
};

// Switches the button of an island animal's task bubble on or off.
struct SetAnimalCollectionBubbleStateEvent {
    std::string AnimalDefinitionId;
    bool CollectionBubbleEnabledState = false;
};

// Asks an island animal to say its introduction.
struct DisplayAnimalIntroTextEvent {
    std::string AnimalDefinitionId;
};

} // namespace vallowyn

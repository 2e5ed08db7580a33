#pragma once

#include <optional>
#include <string>
#include <vector>

#include "animals/screens/AnimalAbilityViewModels.h"

namespace vallowyn {

class IAnimalService;
class ILocalizationService;
class IMergeLookup;
struct AnimalModel;

// How far an animal has come towards its next level, as every card of it shows that.
struct AnimalXpProgress {
    std::string Text;
    float Percentage = 1;
};

// "xp/required" for the animal's current level row, and the share of the bar that is filled. Without a row the text
// is empty and the bar is full; a row that asks for no XP is full too, rather than not a number. At the highest level
// the bar is full and the text says that the animal is there.
AnimalXpProgress XpProgressOf(const AnimalModel& animal, int xp, const ILocalizationService& localization);

// What one level-up does to one ability: its value below the level (none when the level brings it) and at it.
struct AbilityStep {
    std::optional<AnimalAbility> Before;
    AnimalAbility After;

    // The level brings the ability, or makes it stronger.
    bool IsImproved() const { return !Before || Before->Effectiveness < After.Effectiveness; }
};

// Each ability that the animal has at a level, beside the same ability one level below, in the ladder's order. The
// card's preview of the next level and the celebration of a level-up both read it, so the one shows what the other
// then gives.
std::vector<AbilityStep> AbilityStepsTo(const IAnimalService& animals, const std::string& definitionId, int level);

// The ability row of the merge object that the animal gives, named by the object's own name; nothing when the animal
// gives none, or names an object that the data does not hold.
std::optional<AnimalAbilityViewModel::Data> MergeObjectAbilityOf(const AnimalModel& animal, IMergeLookup& merge,
                                                                 ILocalizationService& localization);

} // namespace vallowyn

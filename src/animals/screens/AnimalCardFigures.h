#pragma once

#include <optional>
#include <string>

#include "animals/screens/AnimalAbilityViewModels.h"

namespace vallowyn {

class ILocalizationService;
class IMergeService;
struct AnimalModel;

// How far an animal has come towards its next level, as every card of it shows that.
struct AnimalXpProgress {
    std::string Text;
    float Percentage = 1;
};

// "xp/required" for the animal's current level row, and the share of the bar that is filled. Without a row the text
// is empty and the bar is full; a row that asks for no XP is full too, rather than not a number.
AnimalXpProgress XpProgressOf(const AnimalModel& animal, int xp);

// The ability row of the merge object that the animal gives, named by the object's own name; nothing when the animal
// gives none, or names an object that the data does not hold.
std::optional<AnimalAbilityViewModel::Data> MergeObjectAbilityOf(const AnimalModel& animal, IMergeService& merge,
                                                                 ILocalizationService& localization);

} // namespace vallowyn

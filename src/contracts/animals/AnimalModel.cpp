/*
 * Answers questions about one animal's progress by combining its saved level and XP with the level
 * table of its rarity. The cost and progress methods all start from the row of the present level,
 * and cope with a missing table or row.
 */
#include "contracts/animals/AnimalModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

const AnimalLevelItem* AnimalModel::GetCurrentLevelItem() const {
    return Levels ? Levels->GetLevel(Level.Value()) : nullptr;
}

bool AnimalModel::IsAtMaxLevel() const {
    return !Levels || Level.Value() == Levels->MaxLevel();
}

RewardString AnimalModel::GetLevelUpCostString() const {
    const AnimalLevelItem* row = GetCurrentLevelItem();
    // The last row may carry a cost, but there is no level left to buy with it.
    return row && !IsAtMaxLevel() ? row->LevelUpCost : RewardString();
}

std::optional<Reward> AnimalModel::GetLevelUpCost() const {
    if (IsAtMaxLevel()) return std::nullopt;
    return GetLevelUpCostString().ToReward();
}

float AnimalModel::GetXPProgression() const {
    const AnimalLevelItem* row = GetCurrentLevelItem();
    // A missing row or a requirement of zero counts as full, which also avoids dividing by zero.
    if (!row || row->XPRequired == 0) return 1;
    return static_cast<float>(XP.Value()) / static_cast<float>(row->XPRequired);
}

std::string AnimalModel::GetDayNightIconPath() const {
    switch (Definition->Presence) {
    case DayNightCyclePresence::Day: return "UI/R6_UI_Assets/Icons/Day_Night/icon_day_small";
    case DayNightCyclePresence::Night: return "UI/R6_UI_Assets/Icons/Day_Night/icon_night_small";
    case DayNightCyclePresence::Both: return "UI/R6_UI_Assets/Icons/Day_Night/icon_daynight_small";
    }
    return {};
}

bool AnimalModel::HoldsProgress() const {
    // These are compared with their starting values: level 1, no XP, home level 0 and no forced
    // display.
    return Level.Value() > 1 || XP.Value() > 0 || AnimalHomeLevel.Value() != 0 ||
           AnimalForceDisplay != vallowyn::AnimalForceDisplay::None;
}

void AnimalModel::Describe(Fields<AnimalModel>& fields) {
    fields.Field("DefinitionId", &AnimalModel::DefinitionId)
        .Field("level", &AnimalModel::Level)
        .Field("animalHomeLevel", &AnimalModel::AnimalHomeLevel)
        .Field("xp", &AnimalModel::XP)
        .Field("AnimalForceDisplay", &AnimalModel::AnimalForceDisplay)
        .Field("IsNew", &AnimalModel::IsNew);
}

} // namespace vallowyn

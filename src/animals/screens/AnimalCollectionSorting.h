#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/reflect/Enum.h"
#include "contracts/animals/AnimalModel.h"

namespace vallowyn {

class IAnimalService;
class ILocalizationService;

// One order of the animal collection. Every order shows new animals first, then the animals that are there, then the
// rest; within those groups each strategy has its own key, and level, progress and type settle what is left.
class AnimalCollectionSortingBehaviour {
public:
    VALLOWYN_NESTED_ENUM(SortType, Alphabetical, Rarity, Level, LevelUp, Type);
    VALLOWYN_NESTED_ENUM(SortOrder, Ascending, Descending);

    using Animals = std::vector<std::shared_ptr<AnimalModel>>;

    AnimalCollectionSortingBehaviour();
    virtual ~AnimalCollectionSortingBehaviour() = default;

    // Rarity stands in for any value that names no strategy.
    static std::unique_ptr<AnimalCollectionSortingBehaviour> GetSortingBehaviour(SortType sortType);
    static SortOrder GetDefaultSortOrderForSortType(SortType sortType);

    // New before old, then there before not there, whatever the order. Returns whether that decided the pair.
    static bool DefaultInitialSort(const AnimalModel& animal1, const AnimalModel& animal2, int& sortResult);
    // Level, then progress, then type: below 0 puts animal1 first.
    int DefaultSubSort(const AnimalModel& animal1, const AnimalModel& animal2, SortOrder order) const;

    // A new list in display order; the animals given are left as they are.
    virtual Animals Sort(const Animals& animalArray, SortOrder order) const = 0;

protected:
    // What a strategy compares before the tie-break chain; 0 falls through to it.
    using PrimaryKey = std::function<int(const AnimalModel&, const AnimalModel&, SortOrder)>;

    Animals SortBy(Animals animals, SortOrder order, const PrimaryKey& primary) const;

    // Below 0 when the first comes first: the larger first in Descending order, the smaller in Ascending.
    static int CompareByOrder(long long value1, long long value2, SortOrder order);

    IAnimalService& _animalService;
};

using SortType = AnimalCollectionSortingBehaviour::SortType;
using SortOrder = AnimalCollectionSortingBehaviour::SortOrder;

// By the localized names, A to Z in Ascending order.
class AnimalCollectionAlphabeticalSorting final : public AnimalCollectionSortingBehaviour {
public:
    AnimalCollectionAlphabeticalSorting();

    Animals Sort(const Animals& animalArray, SortOrder order) const override;

private:
    ILocalizationService& _localizationService;
};

// By the rarity's place in its sheet.
class AnimalCollectionRaritySorting final : public AnimalCollectionSortingBehaviour {
public:
    Animals Sort(const Animals& animalArray, SortOrder order) const override;
};

// By level and progress alone.
class AnimalCollectionLevelSorting final : public AnimalCollectionSortingBehaviour {
public:
    Animals Sort(const Animals& animalArray, SortOrder order) const override;
};

// Only the collected animals that are ready to level up, by level and progress.
class AnimalCollectionLevelUpSorting final : public AnimalCollectionSortingBehaviour {
public:
    Animals Sort(const Animals& animalArray, SortOrder order) const override;
};

// By the animal type's place in its sheet.
class AnimalCollectionTypeSorting final : public AnimalCollectionSortingBehaviour {
public:
    Animals Sort(const Animals& animalArray, SortOrder order) const override;
};

} // namespace vallowyn

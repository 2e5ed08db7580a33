/*
 * Orders the animals of the collection by a chain of comparisons, where the first result other
 * than 0 decides. The factory turns a sort type into a strategy, and each strategy's Sort hands
 * SortBy a list and, if it has one, a key of its own. SortBy asks DefaultInitialSort first, then
 * that key, then DefaultSubSort. The requested order turns the key and the tie-breaks around, but
 * not the first step. Only shared pointers are moved about, so the animals themselves are not
 * changed.
 */
#include "animals/screens/AnimalCollectionSorting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "base/collections/Sorting.h"
#include "base/text/Strings.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/RewardDefinitions.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {
namespace {

// Brings a difference or a string comparison down to -1, 0 or 1. std::string::compare promises
// only the sign of its result, and a value in this small range can be negated without overflow.
int Sign(long long value) {
    return (value > 0) - (value < 0);
}

// Progress that is not a number counts as the least, so that the order stays transitive.
int CompareProgress(float progress1, float progress2, SortOrder order) {
    const bool unknown1 = std::isnan(progress1);
    const bool unknown2 = std::isnan(progress2);
    if (unknown1 || unknown2) {
        // Two unknown values are equal, which leaves the pair to the next key.
        if (unknown1 == unknown2) return 0;
        const int ascending = unknown1 ? -1 : 1;
        // With NaN against 0.5 this gives -1 in Ascending order and 1 in Descending, so the
        // unknown one comes first in the former and last in the latter.
        return order == SortOrder::Ascending ? ascending : -ascending;
    }
    if (progress1 == progress2) return 0;
    const int ascending = progress1 < progress2 ? -1 : 1;
    return order == SortOrder::Ascending ? ascending : -ascending;
}

} // namespace

AnimalCollectionSortingBehaviour::AnimalCollectionSortingBehaviour() : _animalService(Require<IAnimalService>()) {}

std::unique_ptr<AnimalCollectionSortingBehaviour>
AnimalCollectionSortingBehaviour::GetSortingBehaviour(SortType sortType) {
    switch (sortType) {
    case SortType::Alphabetical: return std::make_unique<AnimalCollectionAlphabeticalSorting>();
    case SortType::Level: return std::make_unique<AnimalCollectionLevelSorting>();
    case SortType::LevelUp: return std::make_unique<AnimalCollectionLevelUpSorting>();
    case SortType::Type: return std::make_unique<AnimalCollectionTypeSorting>();
    default: return std::make_unique<AnimalCollectionRaritySorting>();
    }
}

// Ranked keys start with the highest on top; names and types start from the low end.
SortOrder AnimalCollectionSortingBehaviour::GetDefaultSortOrderForSortType(SortType sortType) {
    switch (sortType) {
    case SortType::Rarity:
    case SortType::Level:
    case SortType::LevelUp: return SortOrder::Descending;
    default: return SortOrder::Ascending;
    }
}

// Newness outranks presence: a new animal that is Unavailable still comes before an old one that
// is Collected. When both tests tie, sortResult stays 0 and the caller goes on to its other keys.
bool AnimalCollectionSortingBehaviour::DefaultInitialSort(const AnimalModel& animal1, const AnimalModel& animal2,
                                                          int& sortResult) {
    sortResult = 0;
    if (animal1.IsNew != animal2.IsNew) {
        sortResult = animal1.IsNew ? -1 : 1;
        return true;
    }
    // Anything but Unavailable counts as there, which is wider than Collected.
    const bool there1 = animal1.Availability.Value() != AnimalAvailability::Unavailable;
    const bool there2 = animal2.Availability.Value() != AnimalAvailability::Unavailable;
    if (there1 == there2) return false;
    sortResult = there1 ? -1 : 1;
    return true;
}

int AnimalCollectionSortingBehaviour::CompareByOrder(long long value1, long long value2, SortOrder order) {
    // The int values the callers pass are widened to long long first, so the subtraction cannot
    // overflow. For 5 and 3 the sign is 1, which Descending turns into -1, and the 5 comes first.
    const int ascending = Sign(value1 - value2);
    return order == SortOrder::Ascending ? ascending : -ascending;
}

int AnimalCollectionSortingBehaviour::DefaultSubSort(const AnimalModel& animal1, const AnimalModel& animal2,
                                                     SortOrder order) const {
    if (const int byLevel = CompareByOrder(animal1.Level.Value(), animal2.Level.Value(), order)) return byLevel;
    // Progress is asked for only when the levels tie, but then at each comparison of such a pair.
    const auto progress1 = _animalService.GetAnimalLevelUpXpProgress(animal1);
    const auto progress2 = _animalService.GetAnimalLevelUpXpProgress(animal2);
    if (const int byProgress = CompareProgress(progress1.Response, progress2.Response, order)) return byProgress;
    // This compares the type's text, while the sort by type goes by the Index of the type's
    // definition.
    const int byType = Sign(animal1.Definition->Type.compare(animal2.Definition->Type));
    return order == SortOrder::Ascending ? byType : -byType;
}

AnimalCollectionSortingBehaviour::Animals AnimalCollectionSortingBehaviour::SortBy(Animals animals, SortOrder order,
                                                                                   const PrimaryKey& primary) const {
    // Stable, so that animals equal under every key keep the order of the sheet.
    StableSort(animals, [&](const std::shared_ptr<AnimalModel>& animal1, const std::shared_ptr<AnimalModel>& animal2) {
        int result = 0;
        // The comparator must answer false for equal animals, as a strict ordering requires, hence
        // the tests for below 0 throughout.
        if (DefaultInitialSort(*animal1, *animal2, result)) return result < 0;
        if (primary) {
            // A key result of 0 falls through to the tie-breaks, as does a strategy that passes no
            // key.
            if (const int byKey = primary(*animal1, *animal2, order)) return byKey < 0;
        }
        return DefaultSubSort(*animal1, *animal2, order) < 0;
    });
    return animals;
}

AnimalCollectionAlphabeticalSorting::AnimalCollectionAlphabeticalSorting()
    : _localizationService(Require<ILocalizationService>()) {}

AnimalCollectionSortingBehaviour::Animals AnimalCollectionAlphabeticalSorting::Sort(const Animals& animalArray,
                                                                                    SortOrder order) const {
    // The names are looked up once, not at every comparison.
    std::unordered_map<const AnimalModel*, std::string> names;
    // The map is keyed by the animal's address. SortBy copies the shared pointers and not the
    // animals, so the addresses still match and at() finds each name. Lower case keeps capitals
    // from splitting the order.
    for (const auto& animal : animalArray)
        names[animal.get()] = ToLower(_localizationService.Get(animal->Definition->Name));
    const auto nameOf = [&](const AnimalModel& animal) -> const std::string& { return names.at(&animal); };
    return SortBy(animalArray, order, [&](const AnimalModel& animal1, const AnimalModel& animal2, SortOrder by) {
        const int byName = Sign(nameOf(animal1).compare(nameOf(animal2)));
        return by == SortOrder::Ascending ? byName : -byName;
    });
}

AnimalCollectionSortingBehaviour::Animals AnimalCollectionRaritySorting::Sort(const Animals& animalArray,
                                                                              SortOrder order) const {
    return SortBy(animalArray, order, [](const AnimalModel& animal1, const AnimalModel& animal2, SortOrder by) {
        // An animal without a rarity gets -1, below an index of 0, so it falls after the ranked
        // ones in Descending order and before them in Ascending.
        const int index1 = animal1.Rarity ? animal1.Rarity->Index : -1;
        const int index2 = animal2.Rarity ? animal2.Rarity->Index : -1;
        return CompareByOrder(index1, index2, by);
    });
}

AnimalCollectionSortingBehaviour::Animals AnimalCollectionLevelSorting::Sort(const Animals& animalArray,
                                                                             SortOrder order) const {
    // A null key is enough here, because level is the first thing DefaultSubSort compares.
    return SortBy(animalArray, order, nullptr);
}

AnimalCollectionSortingBehaviour::Animals AnimalCollectionLevelUpSorting::Sort(const Animals& animalArray,
                                                                               SortOrder order) const {
    // This order also filters: the result can be shorter than the input, or empty. A failed check
    // counts as not ready, and the service is asked only about collected animals.
    Animals ready;
    for (const auto& animal : animalArray) {
        if (animal->Availability.Value() != AnimalAvailability::Collected) continue;
        const auto canLevelUp = _animalService.CanAnimalLevelUp(*animal);
        if (!canLevelUp.HasError() && canLevelUp.Response) ready.push_back(animal);
    }
    // SortBy takes its list by value, so the filtered one can be moved in.
    return SortBy(std::move(ready), order, nullptr);
}

AnimalCollectionSortingBehaviour::Animals AnimalCollectionTypeSorting::Sort(const Animals& animalArray,
                                                                            SortOrder order) const {
    return SortBy(animalArray, order, [](const AnimalModel& animal1, const AnimalModel& animal2, SortOrder by) {
        // Animals of the same type tie here and are then ordered by level and progress. A missing
        // type definition counts as -1, as a missing rarity does.
        const int index1 = animal1.AnimalTypeDefinition ? animal1.AnimalTypeDefinition->Index : -1;
        const int index2 = animal2.AnimalTypeDefinition ? animal2.AnimalTypeDefinition->Index : -1;
        return CompareByOrder(index1, index2, by);
    });
}

} // namespace vallowyn

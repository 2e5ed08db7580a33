#pragma once

#include <memory>
#include <vector>

#include "animals/screens/AnimalCardViewModel.h"
#include "animals/screens/AnimalCollectionSorting.h"
#include "ui/mvvm/View.h"
#include "ui/widgets/DropdownViewModels.h"

namespace vallowyn {

class IAnimalService;
class IForms;

// The animal collection: every animal that can be collected, as cards in two lists (those that are there, and those
// still to come), in one of five orders chosen in a drawer. A tap opens the card's details on top.
class AnimalCollectionViewModel final : public UiViewModel {
public:
    static void Describe(Fields<AnimalCollectionViewModel>& fields);

    void SortAlphabetically() { ChangeSortMode(SortType::Alphabetical); }
    void SortByRarity() { ChangeSortMode(SortType::Rarity); }
    void SortByLevel() { ChangeSortMode(SortType::Level); }
    void SortByLevelUp() { ChangeSortMode(SortType::LevelUp); }
    void SortByType() { ChangeSortMode(SortType::Type); }
    void ToggleSortingDrawer();

    // The current sort again reverses it; another starts in its own default order.
    void ChangeSortMode(SortType newSortType);
    void PerformSort();
    void UpdateAnimalCards(const std::vector<std::shared_ptr<AnimalModel>>& animalsList);

    void OnCardClickAction(const std::shared_ptr<AnimalModel>& model);
    void LockFormOpenAction(bool formsLock) { _lockFormOpenAction = formsLock; }

    SortType CurrentSortType() const { return _currentSortType; }
    SortOrder CurrentSortOrder() const { return _currentSortOrder; }

    ViewModelList<AnimalCardViewModel> AvailableAnimals;
    ViewModelList<AnimalCardViewModel> UnavailableAnimals;
    // Whether any animal is still to meet: the heading over them shows only then.
    BoolProperty HasAnimalsToCome{false};
    std::shared_ptr<DropdownWithIconViewModel> SortingOptionsDropdown = MakeViewModel<DropdownWithIconViewModel>();
    StringProperty SelectedSortingOption;
    BoolProperty IsSortingDrawerOpen{false};
    BoolProperty IsSortAscending{true};
    StringProperty SelectedSortText;
    BoolProperty IsSortedAlphabetically{false};
    BoolProperty IsSortedByRarity{false};
    BoolProperty IsSortedByType{false};
    BoolProperty IsSortedByLevel{false};
    BoolProperty IsSortedByLevelUp{false};

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void OnDisable() override { _lockFormOpenAction = false; }
    void IsClosing() override;

    IAnimalService* _animalService = nullptr;
    IForms* _formsFlow = nullptr;
    bool _lockFormOpenAction = false;
    bool _lockSortingDrawer = false;
    std::unique_ptr<AnimalCollectionSortingBehaviour> _sortingBehaviour;
    SortType _currentSortType = SortType::Rarity;
    SortOrder _currentSortOrder = SortOrder::Ascending;
    std::vector<std::shared_ptr<AnimalModel>> _animalModels;
};

// The collection's form. Closing only hides it, so the animals and the chosen order are there when it comes back.
class AnimalCollectionView final : public View<AnimalCollectionViewModel> {
public:
    AnimalCollectionView() { DoesDestroyOnClose = false; }
};

} // namespace vallowyn

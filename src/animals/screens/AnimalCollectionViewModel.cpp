/*
 * Keeps the collectible animals, sorts them in the chosen order and deals them out as cards into
 * two lists. Initialize fills the master list, and each sort works from that list, so an order
 * that filters loses nothing for the next one. A choice of order goes through ChangeSortMode to
 * PerformSort and on to UpdateAnimalCards, which replaces the contents of both card lists. A tap
 * comes back from a card to OnCardClickAction, which clears the new mark and opens the details.
 */
#include "animals/screens/AnimalCollectionViewModel.h"

#include <string>

#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"

namespace vallowyn {
void AnimalCollectionViewModel::Describe(Fields<AnimalCollectionViewModel>& fields) {
    using Self = AnimalCollectionViewModel;
    fields.Base<UiViewModel>()
        .Property("AvailableAnimals", &Self::AvailableAnimals)
        .Property("UnavailableAnimals", &Self::UnavailableAnimals)
        .Property("HasAnimalsToCome", &Self::HasAnimalsToCome)
        .Property("SortingOptionsDropdown", &Self::SortingOptionsDropdown)
        .Property("SelectedSortingOption", &Self::SelectedSortingOption)
        .Property("IsSortingDrawerOpen", &Self::IsSortingDrawerOpen)
        .Property("IsSortAscending", &Self::IsSortAscending)
        .Property("SelectedSortText", &Self::SelectedSortText)
        .Property("IsSortedAlphabetically", &Self::IsSortedAlphabetically)
        .Property("IsSortedByRarity", &Self::IsSortedByRarity)
        .Property("IsSortedByType", &Self::IsSortedByType)
        .Property("IsSortedByLevel", &Self::IsSortedByLevel)
        .Property("IsSortedByLevelUp", &Self::IsSortedByLevelUp)
        .Command("SortAlphabetically", &Self::SortAlphabetically)
        .Command("SortByRarity", &Self::SortByRarity)
        .Command("SortByLevel", &Self::SortByLevel)
        .Command("SortByLevelUp", &Self::SortByLevelUp)
        .Command("SortByType", &Self::SortByType)
        .Command("ToggleSortingDrawer", &Self::ToggleSortingDrawer);
}

void AnimalCollectionViewModel::Register(ServiceContainer& services) {
    _animalService = &services.Require<IAnimalService>();
    // Forms are optional here, unlike the animal service, and OnCardClickAction checks for null
    // before it uses them.
    _formsFlow = services.Resolve<IForms>();
}

void AnimalCollectionViewModel::Initialize(const UserReadGuard&) {
    const auto collectible = _animalService->GetCollectibleAnimals();
    if (!collectible.HasError()) {
        // The sorting and the cards read Definition without a check, so an animal without one must
        // not get into the list. If the request failed, the list stays empty and the sort below
        // still runs.
        for (const auto& animal : collectible.Response)
            if (animal && animal->Definition && animal->Definition->Enabled) _animalModels.push_back(animal);
    }

    // The first choice flips the starting Ascending into the rarity's own Descending, and leaves the drawer shut.
    _lockSortingDrawer = true;
    ChangeSortMode(SortType::Rarity);
    _lockSortingDrawer = false;

    MessageBroker::Default().Subscribe<NewAnimalNotificationEvent>(*this, [this] { PerformSort(); });
}

void AnimalCollectionViewModel::ToggleSortingDrawer() {
    if (!_lockSortingDrawer) IsSortingDrawerOpen.Set(!IsSortingDrawerOpen.Value());
}

void AnimalCollectionViewModel::ChangeSortMode(SortType newSortType) {
    // The new order is worked out before _currentSortType changes, since it depends on the old
    // type. From Rarity, choosing Level gives Descending, its default; choosing Level again gives
    // Ascending.
    const SortOrder newOrder =
        newSortType == _currentSortType
            ? (_currentSortOrder == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending)
            : AnimalCollectionSortingBehaviour::GetDefaultSortOrderForSortType(newSortType);
    _currentSortOrder = newOrder;
    IsSortAscending.Set(newOrder == SortOrder::Ascending);

    _currentSortType = newSortType;
    IsSortedAlphabetically.Set(newSortType == SortType::Alphabetical);
    IsSortedByRarity.Set(newSortType == SortType::Rarity);
    IsSortedByType.Set(newSortType == SortType::Type);
    IsSortedByLevel.Set(newSortType == SortType::Level);
    IsSortedByLevelUp.Set(newSortType == SortType::LevelUp);
    // This sets a key made from the enumerator's name, not the text to show, so renaming a sort
    // type changes the key.
    SelectedSortText.Set("LOC_SORTOPTION_" + ToUpper(EnumName(newSortType)));

    // The strategy has to be replaced before PerformSort, which uses whichever one is stored.
    _sortingBehaviour = AnimalCollectionSortingBehaviour::GetSortingBehaviour(_currentSortType);
    PerformSort();
    // A choice made in the open drawer shuts it. This is a toggle, so the same call with the
    // drawer shut and unlocked would open it.
    ToggleSortingDrawer();
}

void AnimalCollectionViewModel::PerformSort() {
    if (_sortingBehaviour) UpdateAnimalCards(_sortingBehaviour->Sort(_animalModels, _currentSortOrder));
}

void AnimalCollectionViewModel::UpdateAnimalCards(const std::vector<std::shared_ptr<AnimalModel>>& animalsList) {
    std::vector<AnimalCardViewModel::Data> available;
    std::vector<AnimalCardViewModel::Data> unavailable;
    const auto onClick = Guard([this](const std::shared_ptr<AnimalModel>& model) { OnCardClickAction(model); });
    for (const auto& animal : animalsList) {
        // The answer is taken once for each card, at the time of the sort, and a failed check
        // counts as no. The card drops it once the animal's level moves on.
        const auto canLevelUp = _animalService->CanAnimalLevelUp(*animal);
        AnimalCardViewModel::Data data{.AnimalModel = animal,
                                       .CanAnimalLevelUp = !canLevelUp.HasError() && canLevelUp.Response,
                                       .OnCardClickAction = onClick};
        (animal->Availability.Value() != AnimalAvailability::Unavailable ? available : unavailable)
            .push_back(std::move(data));
    }
    AvailableAnimals.Set(available);
    // Under the LevelUp order the sorted list holds only collected animals, so the second list is
    // empty and this becomes false.
    HasAnimalsToCome.Set(!unavailable.empty());
    UnavailableAnimals.Set(unavailable);
}

void AnimalCollectionViewModel::OnCardClickAction(const std::shared_ptr<AnimalModel>& model) {
    // The lock is set while the details are open, so a further tap does not open them twice. The
    // close callback releases it, and so does OnDisable.
    if (_lockFormOpenAction || !model) return;
    if (model->IsNew) {
        // Cleared before the event goes out, because this view model answers that event with a new
        // sort, which places new animals first. The other way round, the animal could still be
        // sorted as new.
        model->IsNew = false;
        MessageBroker::Default().Publish(NewAnimalNotificationEvent{});
    }
    // Checked only now, so a tap clears the new mark even when there are no forms to open.
    if (!_formsFlow) return;

    // In these two orders a level-up can move the animal, or drop it from the LevelUp list when it
    // is no longer ready. The other orders pass an empty callback, so a level-up does not sort the
    // list from here.
    const bool resortsOnLevelUp = _currentSortType == SortType::Level || _currentSortType == SortType::LevelUp;
    _formsFlow->OpenWithPrevious(
        FormType::AnimalCardDetailsForm,
        AnimalCardDetailsState{.AnimalModel = model,
                               .OpenCallback = Guard([this] { _lockFormOpenAction = true; }),
                               .CloseCallback = Guard([this] { _lockFormOpenAction = false; }),
                               .OnAnimalLevelUpCallback = resortsOnLevelUp
                                                              ? std::function<void()>(Guard([this] { PerformSort(); }))
                                                              : std::function<void()>(),
                               .InStoreView = false});
}

void AnimalCollectionViewModel::IsClosing() {
    MessageBroker::Default().Publish(RevertTopBarDisplayEvent{});
}

} // namespace vallowyn

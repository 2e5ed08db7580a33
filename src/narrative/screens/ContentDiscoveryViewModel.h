#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animals/screens/AnimalCardViewModel.h"
#include "base/async/Owned.h"
#include "base/async/Task.h"
#include "contracts/narrative/ContentDiscovery.h"
#include "core/state/StateTransitionTable.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class ILocalizationService;
class IPlantableService;
struct UIRequested;

// A discovered animal, and the plant that it keeps company.
class ContentDiscoveryAnimalViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string AnimalId;
    };

    static void Describe(Fields<ContentDiscoveryAnimalViewModel>& fields);

    // An animal that the service does not know changes nothing.
    void Set(const Data& data);
    void SetAnimalCardInfo(const AnimalModel& model);
    void SetPairedPlantable(const std::string& animalId);

    StringProperty CardIconPath;
    StringProperty TypeIconPath;
    StringProperty AnimalName;
    StringProperty PlantableName;

private:
    void Register(ServiceContainer& services) override;

    IAnimalService* _animals = nullptr;
    IPlantableService* _plantables = nullptr;
    ILocalizationService* _localization = nullptr;
};

// One discovered animal or plant as a card.
class ContentDiscoveryCardViewModel final : public ViewModelBase {
public:
    struct Data {
        ContentDiscoveredEvent ContentDiscovered;
    };

    static void Describe(Fields<ContentDiscoveryCardViewModel>& fields);

    // Any other kind of discovery leaves the card as it is.
    void Set(const Data& data);
    void SetAnimalContent(const std::string& id);
    void SetPlantableContent(const std::string& id);

    StringProperty IconPath;
    BoolProperty IsAnimal;
    BoolProperty DisplayDayTimeIcon;
    BoolProperty DisplayDualTimeIcon;
    StringProperty TileTypeIcon; // set by the layout, if at all
    IntProperty RarityIndex;
    StringProperty NewCardText;

private:
    void Register(ServiceContainer& services) override;

    IAnimalService* _animals = nullptr;
    IPlantableService* _plantables = nullptr;
};

VALLOWYN_ENUM(ContentDiscoveryStateEvents, ANIMAL_DISPLAYED);

class ContentDiscoveryViewModel;

// The page of the discovery modal that shows the animals collected since it last closed.
class ContentDiscoveryAnimalState final : public IState<ContentDiscoveryStateEvents> {
public:
    ContentDiscoveryAnimalState(ContentDiscoveryViewModel& owner, const std::vector<ContentDiscoveredEvent>& collected,
                                const IAnimalService* animals)
        : _owner(owner), _collected(collected), _animals(animals) {}

    void OnEnter() override;
    void OnExit() override;
    void Dispose() override { OnExit(); }
    void SetUpAnimalDiscovery();

private:
    ContentDiscoveryViewModel& _owner;
    const std::vector<ContentDiscoveredEvent>& _collected; // read as it is when the page opens
    const IAnimalService* _animals;
};

// The modal that presents newly discovered animals. It collects every discovery of an animal or a plant while the
// game runs; when the UI queue gives it its turn, the screen swipes in and the cards follow. Continue swipes out and
// ends the turn. A turn with nothing collected ends at once.
class ContentDiscoveryViewModel final : public ViewModelBase {
public:
    static constexpr double SwipeInMilliseconds = 360;
    static constexpr double SwipeOutMilliseconds = 160;

    static void Describe(Fields<ContentDiscoveryViewModel>& fields);

    void TriggerDiscovery();
    void Display();
    void InitializeStateMachine();
    void ContinueClicked() { Close(); }
    void Close();

    BoolProperty ShowContentDiscovered;
    BoolProperty ShowAnimalDiscovered;
    ViewModelList<AnimalCardViewModel> UnlockedAnimals; // the collection's own cards

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void OnDispose() override;

    void Collect(const ContentDiscoveredEvent& discovery);
    void Requested(const UIRequested& request);
    Task<> ShowAfterSwipeIn();
    Task<> FinishAfterSwipeOut();
    void FinishTurn();
    void EndPage();

    IAnimalService* _animals = nullptr;
    bool _noSwipeOut = false;
    bool _holdsTurn = false;
    std::vector<ContentDiscoveredEvent> _collected;
    std::unique_ptr<ContentDiscoveryAnimalState> _animalPage;
    Owned<StateTransitionTable<ContentDiscoveryStateEvents>> _pages;
};

} // namespace vallowyn

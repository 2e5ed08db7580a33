/*
 * Fills the views that present discovered animals and plants, and runs the modal that shows the
 * animals. Discoveries gather from the broker while the game runs; a UI request then leads through
 * the swipe, a delay and a freshly built page to the cards, and Close leads back out. Every turn
 * ends in FinishTurn, whether it was shown, had nothing to show or was cut short by disposal. The
 * page reads the modal's list of discoveries by reference and writes to the modal's properties.
 */
#include "narrative/screens/ContentDiscoveryViewModel.h"

#include <any>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/ui/TransitionOptions.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {
namespace {

// These are localization keys, and the card is given the key itself, whereas the names of an
// animal and its plant are looked up before they are set.
constexpr const char* NewCardKey = "LOC_CONTENTDISCOVERY_NEWCARD";
constexpr const char* NewPlantKey = "LOC_CONTENTDISCOVERY_NEWPLANT";

// Folds a missing service and a failed lookup into null, so callers have one thing to test.
std::shared_ptr<AnimalModel> AnimalOf(const IAnimalService* animals, const std::string& id) {
    if (!animals) return nullptr;
    auto animal = animals->GetAnimal(id);
    return animal.HasError() ? nullptr : animal.Response;
}

} // namespace

void ContentDiscoveryAnimalViewModel::Describe(Fields<ContentDiscoveryAnimalViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("CardIconPath", &ContentDiscoveryAnimalViewModel::CardIconPath)
        .Property("TypeIconPath", &ContentDiscoveryAnimalViewModel::TypeIconPath)
        .Property("AnimalName", &ContentDiscoveryAnimalViewModel::AnimalName)
        .Property("PlantableName", &ContentDiscoveryAnimalViewModel::PlantableName);
}

void ContentDiscoveryAnimalViewModel::Register(ServiceContainer& services) {
    // Borrowed pointers that this class does not own; each is tested before it is used.
    _animals = services.Resolve<IAnimalService>();
    _plantables = services.Resolve<IPlantableService>();
    _localization = services.Resolve<ILocalizationService>();
}

void ContentDiscoveryAnimalViewModel::Set(const Data& data) {
    if (const auto animal = AnimalOf(_animals, data.AnimalId); animal && animal->Definition) SetAnimalCardInfo(*animal);
}

// The model must have a Definition, which is read here without a test. Set makes sure of it, and
// any other caller has to do the same.
void ContentDiscoveryAnimalViewModel::SetAnimalCardInfo(const AnimalModel& model) {
    CardIconPath.Set(model.Definition->CardIcon);
    // The type is optional. Without one the path is emptied, so the icon of an animal shown before
    // does not stay.
    TypeIconPath.Set(model.AnimalTypeDefinition ? model.AnimalTypeDefinition->Icon : std::string());
    AnimalName.Set(_localization ? _localization->Get(model.Definition->Name) : model.Definition->Name);
    SetPairedPlantable(model.Definition->Id);
}

void ContentDiscoveryAnimalViewModel::SetPairedPlantable(const std::string& animalId) {
    // Without the service a default response stands in, and it ends in the empty name below like a
    // failed lookup.
    const auto found = _plantables ? _plantables->GetPlantableDefinitionByCompanionAnimalId(animalId)
                                   : ServiceResponse<std::shared_ptr<PlantableDefinition>>();
    const auto& plantable = found.Response;
    // The name is emptied and not left alone, or the plant of the previous animal would seem to
    // belong to this one.
    if (found.HasError() || !plantable) return PlantableName.Set("");
    PlantableName.Set(_localization ? _localization->Get(plantable->Name) : plantable->Name);
}

void ContentDiscoveryCardViewModel::Describe(Fields<ContentDiscoveryCardViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("IconPath", &ContentDiscoveryCardViewModel::IconPath)
        .Property("IsAnimal", &ContentDiscoveryCardViewModel::IsAnimal)
        .Property("DisplayDayTimeIcon", &ContentDiscoveryCardViewModel::DisplayDayTimeIcon)
        .Property("DisplayDualTimeIcon", &ContentDiscoveryCardViewModel::DisplayDualTimeIcon)
        .Property("TileTypeIcon", &ContentDiscoveryCardViewModel::TileTypeIcon)
        .Property("RarityIndex", &ContentDiscoveryCardViewModel::RarityIndex)
        .Property("NewCardText", &ContentDiscoveryCardViewModel::NewCardText);
}

void ContentDiscoveryCardViewModel::Register(ServiceContainer& services) {
    _animals = services.Resolve<IAnimalService>();
    _plantables = services.Resolve<IPlantableService>();
}

void ContentDiscoveryCardViewModel::Set(const Data& data) {
    const ContentDiscoveredEvent& discovery = data.ContentDiscovered;
    if (discovery.ContentType == ContentDiscoveryType::Plantable) SetPlantableContent(discovery.ContentId);
    if (discovery.ContentType == ContentDiscoveryType::Animal) SetAnimalContent(discovery.ContentId);
}

// The rarity's row in its sheet, from the commonest, is the index of its look.
void ContentDiscoveryCardViewModel::SetAnimalContent(const std::string& id) {
    // Set before the lookup, so the card knows its kind even when the animal is not found; its
    // other properties then keep their values.
    IsAnimal.Set(true);
    const auto animal = AnimalOf(_animals, id);
    if (!animal || !animal->Definition) return;
    IconPath.Set(animal->Definition->CardIcon);
    // At most one of the two icons shows: Day gives true and false, Both gives false and true, and
    // any other presence gives false twice.
    DisplayDayTimeIcon.Set(animal->Definition->Presence == DayNightCyclePresence::Day);
    DisplayDualTimeIcon.Set(animal->Definition->Presence == DayNightCyclePresence::Both);
    RarityIndex.Set(animal->Rarity ? animal->Rarity->Index : 0);
    NewCardText.Set(NewCardKey);
}

void ContentDiscoveryCardViewModel::SetPlantableContent(const std::string& id) {
    IsAnimal.Set(false);
    const auto plantable = _plantables ? _plantables->GetPlantableDefinition(id) : nullptr;
    if (!plantable) return;
    IconPath.Set(plantable->Icon);
    NewCardText.Set(NewPlantKey);
}

void ContentDiscoveryAnimalState::OnEnter() {
    _owner.ShowAnimalDiscovered.Set(true);
    SetUpAnimalDiscovery();
    // Raised last, so whoever listens finds the cards already in place.
    StateEvent.Raise(ContentDiscoveryStateEvents::ANIMAL_DISPLAYED);
}

// Dispose runs this too, so it has to bear a page that has already left. Hiding the page and
// emptying the list can both be repeated.
void ContentDiscoveryAnimalState::OnExit() {
    _owner.ShowAnimalDiscovered.Set(false);
    _owner.UnlockedAnimals.Reset({});
}

// The cards are the collection's, shown without their level-up sign: a newcomer has nothing to level yet.
void ContentDiscoveryAnimalState::SetUpAnimalDiscovery() {
    // Cards follow the order of discovery and plants are passed over: a fox, a rose and an owl
    // give cards for the fox and the owl.
    std::vector<AnimalCardViewModel::Data> cards;
    for (const ContentDiscoveredEvent& discovery : _collected)
        if (discovery.ContentType == ContentDiscoveryType::Animal)
            cards.push_back({.AnimalModel = AnimalOf(_animals, discovery.ContentId), .CanAnimalLevelUp = false});
    _owner.UnlockedAnimals.Set(cards);
}

void ContentDiscoveryViewModel::Describe(Fields<ContentDiscoveryViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("ShowContentDiscovered", &ContentDiscoveryViewModel::ShowContentDiscovered)
        .Property("ShowAnimalDiscovered", &ContentDiscoveryViewModel::ShowAnimalDiscovered)
        .Property("UnlockedAnimals", &ContentDiscoveryViewModel::UnlockedAnimals)
        .Command("ContinueClicked", &ContentDiscoveryViewModel::ContinueClicked);
}

void ContentDiscoveryViewModel::Register(ServiceContainer& services) {
    _animals = services.Resolve<IAnimalService>();
}

void ContentDiscoveryViewModel::Initialize(const UserReadGuard&) {
    MessageBroker& broker = MessageBroker::Default();
    // Collecting starts here and not with the turn, because discoveries are made before the queue
    // asks for the modal.
    broker.Subscribe<ContentDiscoveredEvent>(*this, [this](const ContentDiscoveredEvent& found) { Collect(found); });
    // Requests for other kinds of UI come by the same event, so the type is tested first.
    broker.Subscribe<UIRequested>(*this, [this](const UIRequested& request) {
        if (request.Type == UIEventType::ContentDiscovered) Requested(request);
    });
}

// Merge objects and their chains are announced elsewhere.
void ContentDiscoveryViewModel::Collect(const ContentDiscoveredEvent& discovery) {
    if (discovery.ContentType == ContentDiscoveryType::Plantable ||
        discovery.ContentType == ContentDiscoveryType::Animal)
        _collected.push_back(discovery);
}

void ContentDiscoveryViewModel::Requested(const UIRequested& request) {
    // The pointer form of any_cast gives null where the other form would throw. A request with no
    // state, or with one that is not a bool, therefore means that the modal swipes out as usual.
    const auto* noSwipeOut = std::any_cast<bool>(&request.State);
    _noSwipeOut = noSwipeOut && *noSwipeOut;
    // From here until FinishTurn the turn is held, during the swipes as well, so disposal at any
    // point between them knows that it has to end it.
    _holdsTurn = true;
    // Leaves before the swipe is published, since no Close would follow to take it away again.
    if (_collected.empty()) return FinishTurn();
    MessageBroker::Default().Publish(ShowSwipeEvent{.SortingLayerOverride = ShowSwipeEvent::RewardSortingLayer,
                                                    .Transition = SwipeTransition::SwipeInAndStay});
    // The wait goes on by itself, and the broker's call returns at once.
    ShowAfterSwipeIn().Detach();
}

Task<> ContentDiscoveryViewModel::ShowAfterSwipeIn() {
    co_await Delay(SwipeInMilliseconds);
    // TriggerDiscovery is public and may have opened the modal during the wait. Opening it again
    // would tear down the page and build another.
    if (!ShowContentDiscovered.Value()) TriggerDiscovery();
}

void ContentDiscoveryViewModel::TriggerDiscovery() {
    ShowContentDiscovered.Set(true);
    Display();
}

void ContentDiscoveryViewModel::Display() {
    InitializeStateMachine();
    _pages->Start();
}

// The modal lies on the screens' root, which is made before a game's services and outlives them: the page reads the
// animals of the game being played.
void ContentDiscoveryViewModel::InitializeStateMachine() {
    // An earlier table and page go first, before the lines below replace them.
    EndPage();
    _animals = ServiceContainer::Application().Resolve<IAnimalService>();
    // The page copies the service pointer, so _animals has to be refreshed before the page is
    // made. A later change to the field would not reach it.
    _animalPage = std::make_unique<ContentDiscoveryAnimalState>(*this, _collected, _animals);
    _pages = StateTransitionTableBuilder<ContentDiscoveryStateEvents>().AddState(*_animalPage).Build();
    _pages->SetInitialState(*_animalPage);
}

void ContentDiscoveryViewModel::Close() {
    ShowContentDiscovered.Set(false);
    EndPage();
    // The next turn then shows only what is discovered from here on.
    _collected.clear();
    // Without a swipe out there is nothing to wait for and the turn ends now. Otherwise it ends
    // 160 ms after the swipe is asked to leave.
    if (_noSwipeOut) return FinishTurn();
    MessageBroker::Default().Publish(ShowSwipeEvent{.SortingLayerOverride = ShowSwipeEvent::RewardSortingLayer,
                                                    .Transition = SwipeTransition::SwipeOut});
    FinishAfterSwipeOut().Detach();
}

Task<> ContentDiscoveryViewModel::FinishAfterSwipeOut() {
    co_await Delay(SwipeOutMilliseconds);
    FinishTurn();
}

void ContentDiscoveryViewModel::FinishTurn() {
    // Cleared before anything is published: if a subscriber disposed of this modal in reply,
    // OnDispose would otherwise finish the same turn twice.
    _holdsTurn = false;
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::ContentDiscovered});
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedDiscoveryDialog));
}

void ContentDiscoveryViewModel::EndPage() {
    // The table is disposed of while the page it was built on still exists, and the page goes
    // last. With no page open this does nothing.
    if (_pages) _pages->Dispose();
    _pages.reset();
    _animalPage.reset();
}

// A modal that goes while it holds the queue's turn still ends it, or nothing after it would ever be shown.
void ContentDiscoveryViewModel::OnDispose() {
    if (_holdsTurn) FinishTurn();
}

} // namespace vallowyn

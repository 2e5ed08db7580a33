/*
 * Keeps one node's bindable state in step with its NodeModel and turns taps on the node into
 * actions. Set lays the current values first and then subscribes to the model, so later changes
 * reach the same helpers that did the first fill. The plantable and the animal each get a view
 * model of their own, which is swapped whole and disposed when its id changes. The level takes two
 * steps: _nodeLevel follows the model at once, while the bound NodeLevel moves only when an
 * UpdateNodeLevel message names this node.
 */
#include "island_view/nodes/NodeViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "island_view/nodes/NodeEvents.h"
#include "island_view/plantables/YieldableBubbleViewModel.h"

namespace vallowyn {

void NodeViewModel::Describe(Fields<NodeViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("IsSelected", &NodeViewModel::IsSelected)
        .Property("HasActiveSetPieceTask", &NodeViewModel::HasActiveSetPieceTask)
        .Property("IsTaskInProgress", &NodeViewModel::IsTaskInProgress)
        .Property("ShowLevelLocked", &NodeViewModel::ShowLevelLocked)
        .Property("UnlockLevel", &NodeViewModel::UnlockLevel)
        .Property("NodeLevel", &NodeViewModel::NodeLevel)
        .Trigger("NodeLevelTintTrigger", &NodeViewModel::NodeLevelTintTrigger)
        .Trigger("NodeClickedTrigger", &NodeViewModel::NodeClickedTrigger)
        .Property("Node", &NodeViewModel::Node)
        .Property("Animal", &NodeViewModel::Animal)
        .Property("Plantable", &NodeViewModel::Plantable)
        .Command("TileTabbed", &NodeViewModel::TileTabbed);
}

// The three services are bound to references, so they have to be registered before a node view
// model is made. OpenTaskOf looks its own up at the time of the tap and does without them if they
// are absent.
NodeViewModel::NodeViewModel()
    : _zones(Require<IZoneService>()), _plantables(Require<IPlantableService>()), _animals(Require<IAnimalService>()) {}

// Needs a node: data.Node is dereferenced at once. _data is stored first because the helpers
// called below read the node from it, and clearing the subscriptions keeps an earlier node from
// writing into this view model after a second Set.
void NodeViewModel::Set(const Data& data) {
    _data = data;
    _subscriptions.Clear();
    const NodeModel& node = *data.Node;
    Node.Set(data.Node);
    BuildPlantable(node.PlantableGuid.Value());
    BuildAnimal(node.AnimalGuid.Value());
    HasActiveSetPieceTask.Set(!node.ActiveSetPieceTaskChainId.Value().empty());
    IsTaskInProgress.Set(HasActiveSetPieceTask.Value());
    _nodeLevel = node.NodeLevel.Value();
    NodeLevel.Set(_nodeLevel);
    RefreshLevelLock(node.State.Value());

    // The node's own values change under it; the shown level alone waits for a message.
    node.State.SubscribeToChanges(_subscriptions, [this](NodeState state) { RefreshLevelLock(state); });
    node.PlantableGuid.SubscribeToChanges(_subscriptions, [this](const std::string& guid) { BuildPlantable(guid); });
    node.AnimalGuid.SubscribeToChanges(_subscriptions, [this](const std::string& id) { BuildAnimal(id); });
    node.NodeLevel.SubscribeToChanges(_subscriptions, [this](int level) { _nodeLevel = level; });
    node.ActiveSetPieceTaskChainId.SubscribeToChanges(
        _subscriptions, [this](const std::string& chainId) { HasActiveSetPieceTask.Set(!chainId.empty()); });
    // The message goes to every listener, so each node picks out its own by id.
    MessageBroker::Default().Subscribe<UpdateNodeLevel>(_subscriptions, [this](const UpdateNodeLevel& message) {
        if (message.NodeId == _data.Node->NodeId) ShowStoredLevel(message.ShowTint);
    });
}

// The comparison has to come before the Set, which makes both values equal. With 2 shown and 3
// stored, the first message shows 3 and fires the tint; a second one finds 3 on both sides and
// fires nothing.
void NodeViewModel::ShowStoredLevel(bool showTint) {
    const bool hasChanged = NodeLevel.Value() != _nodeLevel;
    NodeLevel.Set(_nodeLevel);
    if (showTint && hasChanged) NodeLevelTintTrigger.Set();
}

void NodeViewModel::SetSelected(bool selected) {
    IsSelected.Set(selected);
    if (const auto& plantable = Plantable.Value()) plantable->SetSelected(selected);
    if (const auto& animal = Animal.Value()) animal->SetSelected(selected);
}

void NodeViewModel::TileTabbed() {
    NodeClickedTrigger.Set();
    const std::shared_ptr<PlantableViewModel>& plantable = Plantable.Value();
    const auto bubble = plantable ? plantable->YieldableBubble.Value() : nullptr;
    // A ready bubble takes the tap only on a node that was selected before it, and then no
    // selection is published. In all other cases the tap goes on to the plantable, the animal and
    // NodeSelected.
    if (bubble && IsSelected.Value() && bubble->IsYieldable.Value()) {
        bubble->BubbleClicked();
        return;
    }
    if (plantable) plantable->PlantableClicked();
    if (const auto& animal = Animal.Value()) animal->AnimalTileClicked();
    if (_data.Node) MessageBroker::Default().Publish(NodeSelected{_data.Node->NodeId});
}

// Only a node that is wholly open grows its plantable; until then the last view model stays.
void NodeViewModel::BuildPlantable(const std::string& guid) {
    if (_data.Node->State.Value() != NodeState::Unlocked || guid.empty()) return;
    auto found = _plantables.GetPlantableByGUID(guid);
    // A failed lookup still yields a view model, one that is set from a null model and takes the
    // place of the former plantable.
    std::shared_ptr<PlantableModel> plantable = found.HasError() ? nullptr : found.Response;
    auto viewModel = MakeViewModel<PlantableViewModel>();
    viewModel->Set(plantable);
    Replace(Plantable, viewModel);
    // Level 1 is greeted with the level-up trigger, fired after the swap so that whoever is bound
    // to Plantable already has the new view model.
    if (plantable && plantable->Level.Value() == 1) viewModel->OnLevelUpTrigger.Set();
}

// The animal's task bubble opens the task that it stands for, as the task bar's card would.
void NodeViewModel::BuildAnimal(const std::string& animalId) {
    if (animalId.empty()) return;
    auto found = _animals.GetAnimal(animalId);
    auto animal = MakeViewModel<AnimalViewModel>();
    // The id is captured by value, since the bubble may be tapped long after this call has
    // returned.
    animal->Set({.AnimalModel = found.HasError() ? nullptr : found.Response,
                 .SelectBubbleAction = Guard([animalId] { OpenTaskOf(animalId); })});
    Replace(Animal, std::move(animal));
}

void NodeViewModel::OpenTaskOf(const std::string& animalId) {
    auto* tasks = Resolve<ITaskChainService>();
    auto* forms = Resolve<IForms>();
    if (!tasks || !forms) return;
    const auto chains = tasks->GetActiveAnimalTaskChains(animalId);
    if (chains.empty()) return;
    forms->Open(FormType::TaskBarItemDetailForm, TaskBarItemDetailState{.Id = chains.front()->Id});
}

// A view model that is replaced ends at once, so that nothing it started outlives the view it was made for.
template <class T>
void NodeViewModel::Replace(ViewProperty<std::shared_ptr<T>>& slot, std::shared_ptr<T> viewModel) {
    // The old view model is held here so that it outlives the swap. It is disposed only once the
    // slot has the new one, and not at all if the slot was given the same object again.
    std::shared_ptr<T> previous = slot.Value();
    slot.Set(std::move(viewModel));
    if (previous && previous != slot.Value()) previous->Dispose();
}

void NodeViewModel::RefreshLevelLock(NodeState state) {
    // The lock shows only if the state carries the PlayerProgression flag and the definition asks
    // for a level; a node without a definition shows none. The unlock level's text is refreshed
    // either way.
    const bool indicatesLevel = _data.Node->Definition && _data.Node->Definition->IndicateLevel;
    ShowLevelLocked.Set(HasFlag(state, NodeState::PlayerProgression) && indicatesLevel);
    UnlockLevel.Set(std::to_string(_zones.GetNodeUnlockLevel(_data.Node->NodeId)));
}

// Only the current pair is left to end here, as Replace has disposed of those before it.
void NodeViewModel::OnDispose() {
    if (const auto& animal = Animal.Value()) animal->Dispose();
    if (const auto& plantable = Plantable.Value()) plantable->Dispose();
}

} // namespace vallowyn

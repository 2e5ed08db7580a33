/*
 * Turns taps on nodes and on Quennow into one selection and the panels that go with it.
 * HandleNodeSelect drops taps it may not answer, treats a repeated tap apart, and otherwise moves
 * the selection, gathers the node's plantable, animal and task chain, and lets one helper per
 * panel decide whether to open. UnselectTile is the common way back, and the panels and the task
 * form get it as a callback. The selected id outlives the selection, so it has meaning as a
 * selection just together with _isNodeSelected.
 */
#include "island_view/nodes/NodeSelection.h"

#include "animals/screens/AnimalDetailViewModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/services/ServiceContainer.h"
#include "island_view/nodes/NodeDetailPanels.h"
#include "island_view/nodes/NodeViewModel.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/UIQueue.h"

namespace vallowyn {

// The struct holds references and plain pointers, so the screen's parts must outlive this object.
NodeSelection::NodeSelection(NodeSelectionParts parts) : _parts(parts) {}

bool NodeSelection::IsQueuePresenting() const {
    const UIQueue* queue = Resolve<UIQueue>();
    return queue && queue->IsQueueInProgress();
}

void NodeSelection::HandleNodeSelect(const std::string& id) {
    // Both conditions are needed: while the tiles are deaf but the queue is idle or missing, the
    // tap still goes through.
    if (!_areTilesInteractable && IsQueuePresenting()) return;
    std::shared_ptr<NodeModel> node = Require<INodeService>().GetNode(id);
    // Tests the flag, so a state that combines Hidden with others is turned away as well.
    if (!node || HasFlag(node->State.Value(), NodeState::Hidden)) return;

    // Runs before the check for a repeated tap, so such a tap refreshes the locked panel too.
    SetPlayerProgressLocked(node);
    // The id alone is not enough, since UnselectTile keeps it: tapping the same node after closing
    // counts as a first tap.
    if (_isNodeSelected && id == _currentlySelectedNodeId) {
        UpdatePlantActivationProgress();
        if (Require<IPermissionService>().HasPermission(Feature::SecondClickCloses)) UnselectTile();
        return;
    }
    ToggleNodeSelection(id);

    const bool hasPlantable = !node->PlantableGuid.Value().empty();
    std::shared_ptr<AnimalModel> animal;
    if (!node->AnimalGuid.Value().empty()) {
        auto found = Require<IAnimalService>().GetAnimal(node->AnimalGuid.Value());
        // A failed lookup leaves the animal null, and the node is then handled as having none.
        if (!found.HasError()) animal = found.Response;
    }
    // An unavailable animal clears this flag but stays in the pointer, so its panel keeps shut
    // while its voice still plays.
    const bool hasAnimal = animal && animal->Availability.Value() != AnimalAvailability::Unavailable;

    auto& setPieces = Require<ISetPieceService>();
    auto& chains = Require<ITaskChainService>();
    const bool hasSetPieceTaskChain = setPieces.HasActiveSetPieceTaskInNode(id);
    std::shared_ptr<TaskChainModel> chain;
    // A set piece goes before the animal: if its lookup finds nothing, the chain stays null and
    // the animal's chains are not tried. Of several animal chains the first is taken.
    if (hasSetPieceTaskChain) {
        if (auto setPiece = setPieces.GetActiveSetPieceByNodeId(id)) chain = chains.GetTaskChain(setPiece->TaskChainId);
    } else if (hasAnimal) {
        auto animalChains = chains.GetActiveAnimalTaskChains(animal->DefinitionId);
        if (!animalChains.empty()) chain = animalChains.front();
    }
    const bool hasActiveTask = chain && chain->ActiveTask.Value() != nullptr;
    // Without a chain the value is -1, which SetAnimalDetails reads as no task to wait for.
    const std::int64_t nextTaskAt = chain ? chain->GetNextTaskAt() : -1;

    Play(NodeClickedAudioKey);
    // All three helpers run on each first tap, because a helper whose panel does not apply also
    // closes what the previous node had opened. With an unlocked plantable and an animal on one
    // node, the plantable's panel opens and the animal's closes.
    SetSetPieceTaskGroupDetails(hasSetPieceTaskChain, hasActiveTask, chain);
    SetPlantableDetails(hasPlantable, node);
    SetAnimalDetails(hasPlantable, hasAnimal, hasActiveTask, nextTaskAt, animal, node);

    _parts.ShowingBottomDetails.Set(true);
    _parts.QuennowDetail.IsActive.Set(false);
    _parts.HighlightQuennow.Set(false);
}

void NodeSelection::SetPlayerProgressLocked(const std::shared_ptr<NodeModel>& node) {
    // The data is set for unlocked nodes too; the flag then decides whether the panel shows.
    _parts.LockedNodeDetail.Set({node});
    _parts.LockedNodeDetail.SetActive(HasFlag(node->State.Value(), NodeState::PlayerProgression));
}

// A second tap on a plantable that still waits for its animal takes one click off its activation.
void NodeSelection::UpdatePlantActivationProgress() {
    std::shared_ptr<NodeModel> node = Require<INodeService>().GetNode(_currentlySelectedNodeId);
    if (!node || node->PlantableGuid.Value().empty()) return;
    auto& plantables = Require<IPlantableService>();
    const std::string& guid = node->PlantableGuid.Value();
    // Once activation is no longer enabled, further taps change nothing and make no sound here.
    if (!plantables.IsPlantActivationEnabled(guid)) return;
    const bool isComplete = plantables.UpdatePlantActivationProgress(guid, true);
    Play(isComplete ? PlantableActivationCompleteAudioKey : PlantableActivationTapAudioKey);
}

void NodeSelection::SetSetPieceTaskGroupDetails(bool hasSetPieceTaskChain, bool hasActiveTask,
                                                const std::shared_ptr<TaskChainModel>& chain) {
    // An active task implies a chain, so the pointer is not null below. The form keeps a callback
    // to this object, which must therefore outlive it.
    if (!hasSetPieceTaskChain || !hasActiveTask || !_enableTouchInput) return;
    if (auto* forms = Resolve<IForms>())
        forms->OpenWithPrevious(
            FormType::TaskBarItemDetailForm,
            TaskBarItemDetailState{.Id = chain->Id, .OnClosedCallback = [this] { UnselectTile(); }});
}

// Every bed of the island hosts its plantable's companion as well, and the panel shows that companion: a companion
// that has come must not keep the panel of its own bed shut.
void NodeSelection::SetPlantableDetails(bool hasPlantable, const std::shared_ptr<NodeModel>& node) {
    if (!_parts.PlantableDetail) return;
    const bool active = hasPlantable && !HasFlag(node->State.Value(), NodeState::PlayerProgression);
    // Set goes before SetActive, so the panel has its node and callback by the time it opens.
    if (active) _parts.PlantableDetail->Set({.Node = node, .OnDeselect = [this] { UnselectTile(); }});
    _parts.PlantableDetail->SetActive(active);
}

void NodeSelection::SetAnimalDetails(bool hasPlantable, bool hasAnimal, bool hasActiveTask, std::int64_t nextTaskAt,
                                     const std::shared_ptr<AnimalModel>& animal,
                                     const std::shared_ptr<NodeModel>& node) {
    // The animal's panel gives way to a plantable, an active task, a level lock or a coming task.
    // A next time of 500 keeps it shut; 0 or -1 lets it open.
    const bool active = hasAnimal && !hasPlantable && !hasActiveTask && nextTaskAt <= 0 &&
                        !HasFlag(node->State.Value(), NodeState::PlayerProgression);
    if (_parts.AnimalDetail) {
        if (active) _parts.AnimalDetail->Set({.Node = node, .AnimalModel = animal});
        _parts.AnimalDetail->SetActive(active);
    }
    // Every animal that was found answers the tap with its own voice, collected or not.
    if (animal) Play(animal->DefinitionId);
}

void NodeSelection::ToggleNodeSelection(const std::string& id) {
    // The old node is cleared first. When the id is the same as before, it is switched off and on
    // again and ends up selected; the reverse order would leave it dark.
    if (!_currentlySelectedNodeId.empty()) MarkSelected(_currentlySelectedNodeId, false);
    _currentlySelectedNodeId = id;
    MarkSelected(id, true);
    _isNodeSelected = true;
}

// Can be called with nothing selected: the flags are simply set to false again, and Quennow's
// panel logs nothing for false.
void NodeSelection::UnselectTile() {
    if (!_currentlySelectedNodeId.empty()) MarkSelected(_currentlySelectedNodeId, false);
    if (_parts.PlantableDetail) _parts.PlantableDetail->SetSelected(false);
    if (_parts.AnimalDetail) _parts.AnimalDetail->SetSelected(false);
    _parts.QuennowDetail.SetSelected(false);
    _parts.HighlightQuennow.Set(false);
    _parts.ShowingBottomDetails.Set(false);
    _parts.LockedNodeDetail.ShowView.Set(false);
    _isNodeSelected = false;
}

void NodeSelection::QuennowSelected() {
    // Comes before the permission check, so a tap on the tree drops a selected node even when the
    // feature is still closed. With Quennow's panel open this step is skipped, because clearing it
    // here would make the toggle below open it again.
    if (_isNodeSelected && !_parts.QuennowDetail.IsActive.Value()) UnselectTile();
    if (!Require<IPermissionService>().HasPermission(Feature::Quennow)) return;
    // The callback is in place before the panel shows, so its close command works from the start.
    _parts.QuennowDetail.Set({.OnDeselect = [this] { UnselectTile(); }});
    _parts.QuennowDetail.SetSelected(!_parts.QuennowDetail.IsActive.Value());
    // Read back after the toggle, so the glow follows the panel.
    _parts.HighlightQuennow.Set(_parts.QuennowDetail.IsActive.Value());
}

void NodeSelection::MarkSelected(const std::string& id, bool selected) {
    // An id without a view model is passed over, which also covers a kept id whose node has left
    // the map.
    if (const auto* viewModel = _parts.NodeViewModels.Find(id)) (*viewModel)->SetSelected(selected);
}

void NodeSelection::Play(const std::string& audioEvent) {
    // Without an audio producer the tap stays silent and the rest goes on.
    if (auto* audio = Resolve<IAudioProducer>()) audio->PlayAudioEventByName(audioEvent);
}

} // namespace vallowyn

/*
 * Connects a node's model and view models to its placement on the map. PropertyUpdated finds the
 * placement by the node's id, and the handlers for animals, plantables and levels do nothing while
 * there is none. Those three run as coroutines that fetch the placement again after a wait before
 * they use it, since it may have gone in the meantime. Shortly after the placement is found
 * _firstUpdate turns false, and from then on new plantables and levels are animated.
 */
#include "island_view/nodes/NodeBinding.h"

#include "base/async/FrameLoop.h"
#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "island_view/nodes/NodeHighlightBindings.h"
#include "island_view/nodes/NodePlacement.h"
#include "island_view/nodes/NodeStage.h"
#include "island_view/plantables/PlantablePlacement.h"
#include "ui/mvvm/View.h"
#include "ui/shell/UIQueue.h"

namespace vallowyn {
namespace {

constexpr Logger NodeBindingLog("NodeBinding");

} // namespace

void NodeBinding::Describe(Fields<NodeBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("isSelectedPath", &NodeBinding::IsSelectedPath)
        .Field("animalViewModelPath", &NodeBinding::AnimalViewModelPath)
        .Field("plantableViewModelPath", &NodeBinding::PlantableViewModelPath)
        .Field("nodeLevelPath", &NodeBinding::NodeLevelPath)
        .Field("cameraAnchor", &NodeBinding::CameraAnchor)
        .Field("nodeHighlightAnchor", &NodeBinding::NodeHighlightAnchor)
        .Field("animalTemplate", &NodeBinding::AnimalTemplate)
        .Field("plantableTemplate", &NodeBinding::PlantableTemplate)
        .Field("colliders", &NodeBinding::Colliders);
}

void NodeBinding::Bind(BindingSet& set) {
    // The node is bound ahead of the rest because the handlers below depend on the placement that
    // PropertyUpdated finds for it.
    PropertyBinding::Bind(set);
    // The selection is shown by the highlight binding; the path is declared so that the template is checked.
    set.Value<bool>(IsSelectedPath, [](bool) {});
    // A node that loses its animal or plantable clears its container.
    set.Value(AnimalViewModelPath, this, &NodeBinding::OnAnimalViewModelChanged, {.CanBeNull = true});
    set.Value(PlantableViewModelPath, this, &NodeBinding::OnPlantableViewModelChanged, {.CanBeNull = true});
    set.Value(NodeLevelPath, this, &NodeBinding::OnNodeLevelChanged);
    set.Trigger("NodeLevelTintTrigger", [this] { OnNodeLevelTintTrigger(); });
    set.Trigger("NodeClickedTrigger", [this] { OnNodeClickedTrigger(); });
}

void NodeBinding::OnCreated() {
    // The anchor's original position is kept because RefreshCollider runs many times. It adds the
    // placement's offset to this value each time; adding to the current position would push the
    // anchor further with every refresh.
    if (NodeHighlightAnchor) _startingAnchorPosition = NodeHighlightAnchor->LocalPosition();
    _sceneObjects = ServiceLocator::Get<ISceneObjectMapper>();
    _setPieceService = Resolve<ISetPieceService>();
    _animalService = Resolve<IAnimalService>();
    // Colliders listed in the template take precedence. Only an empty list is filled from the
    // object and its children, inactive ones included.
    if (Colliders.empty())
        for (Collider* collider : Object().GetComponentsInChildren<Collider>(Inactive::Include))
            Colliders.emplace_back(collider);
}

NodePlacement* NodeBinding::Placement() const {
    return _nodePlacement.Get();
}

void NodeBinding::PropertyUpdated(const std::shared_ptr<NodeModel>& node) {
    // A null node changes nothing: the node and placement from before stay in use.
    if (!node) return;
    _node = node;
    Object().SetName(node->NodeId);
    auto* locator = ServiceLocator::Get<NodeLocator>();
    NodePlacement* placement = locator ? locator->GetNodePlacement(node->NodeId) : nullptr;
    if (!placement) return;
    _nodePlacement = placement;
    placement->ClearAnimal();
    placement->ClearPlantable();
    _nodePlacementHighlightOffset = placement->HighlightAnchorOffset;
    // The node moves to the placement before it becomes its parent. The other way round, the move
    // would carry the placement along: with the node at x 0 and the placement at x 5, it would end
    // up at x 10.
    Object().SetPosition(placement->Object().Position());
    placement->Object().SetParent(&Object(), Keep::WorldPlacement);
    node->CameraAnchor = CameraAnchor;
    RefreshCollider();
    // A plantable's spawn reads this flag after two waits for the end of a frame, and a level
    // change after one frame. Three frames let the content that came with the node pass those
    // tests while the flag is still true.
    AfterFrames(*this, 3, [this] { _firstUpdate = false; });
}

void NodeBinding::RefreshCollider() {
    if (NodeHighlightAnchor)
        NodeHighlightAnchor->SetLocalPosition(_startingAnchorPosition + _nodePlacementHighlightOffset);
    // Without colliders the placement's radius is left as it is, too.
    if (Colliders.empty()) return;
    // The colliders come back two frames later, once the new content has its size.
    for (const Handle<Collider>& collider : Colliders)
        if (collider) collider->SetEnabled(false);
    AfterFrames(*this, 2, [this] {
        for (const Handle<Collider>& collider : Colliders)
            if (collider) collider->SetEnabled(true);
        // The placement is looked up when the wait ends, not captured before it, since it may be
        // gone by then.
        if (NodePlacement* placement = Placement()) placement->SetColliderRadiusBasedOnContent();
    });
}

void NodeBinding::InitializeNodeHighlight() {
    if (auto* highlight = Object().GetComponent<NodeHighlightBinding>()) highlight->InitializeHighlight();
}

void NodeBinding::OnAnimalViewModelChanged(const std::shared_ptr<AnimalViewModel>& viewModel) {
    _animalSpawn.Clear();
    (void)SpawnAnimal(_animalSpawn, *this, viewModel);
}

// Empties the container, creates the view after the end of the frame, and waits once more before
// it registers the view and takes its offset. The view model is passed by value because the
// coroutine outlives the call that started it; a reference could dangle after the first wait.
Task<> NodeBinding::SpawnAnimal(Scope&, NodeBinding& self, std::shared_ptr<AnimalViewModel> viewModel) {
    if (!self.Placement()) co_return;
    // Clearing comes before the null test below, so a null view model leaves the container empty.
    self.Placement()->ClearAnimal();
    co_await EndOfFrame();
    NodePlacement* placement = self.Placement();
    if (!viewModel || !placement || !placement->AnimalContainer || !self.AnimalTemplate) co_return;

    GameObject& spawned = self.AnimalTemplate.Instantiate(placement->AnimalContainer.Get(), [&](GameObject& view) {
        if (auto* bound = view.GetComponent<ViewBase>()) bound->SetDataContext(viewModel);
    });
    GameObject* spawnContainer = spawned.FindDescendant(AnimalSpawnContainerName);
    self._isAnimalNode = true;
    const std::string animalId = viewModel->AnimalId;
    if (self._animalService) {
        const auto collected = self._animalService->GetCollectedAnimalIds();
        // The tap handler reads this to decide whether the camera pans to the node.
        self._isCollectedAnimal = std::ranges::find(collected, animalId) != collected.end();
    }
    if (!spawnContainer) {
        NodeBindingLog.Error("SpawnContainer is missing on Animal. Cannot apply appropriate transform offsets");
        co_return;
    }
    // The view may be destroyed during the wait. The handle tells whether it still exists, and the
    // reference and the container pointer are used only after that test.
    Handle<GameObject> spawnedHandle(&spawned);
    co_await EndOfFrame();
    placement = self.Placement();
    if (!placement || !spawnedHandle) co_return;

    if (self._sceneObjects) self._sceneObjects->Register(animalId, spawned);
    // An animal whose reveal is still to come waits hidden for it.
    const UIQueue* queue = Resolve<UIQueue>();
    // Only the inner container is hidden; the object registered for the animal is not switched off
    // here.
    if (queue && queue->IsUIEventQueued(UIEventType::AnimalReveal, animalId)) spawnContainer->SetActive(false);
    placement->SetCachedAnimalOffset(*spawnContainer);
    // The offset is applied before this call, because the radius is fitted to the content two
    // frames later.
    self.RefreshCollider();
    self.InitializeNodeHighlight();

    if (std::shared_ptr<AnimalModel> model = viewModel->GetAnimalModel();
        model && model->Availability.Value() == AnimalAvailability::Unavailable) {
        // The watch on an earlier animal ends before the new one starts, so its changes no longer
        // refresh this node's highlight.
        self._disposable.Clear();
        model->Availability.SubscribeToChanges(self._disposable, [&self](AnimalAvailability availability) {
            self.OnAnimalAvailabilityChanged(availability);
        });
    }
}

void NodeBinding::OnAnimalAvailabilityChanged(AnimalAvailability availability) {
    if (availability == AnimalAvailability::Unavailable) return;
    // Thirty frames are half a second at 60 frames a second. Any change to a state other than
    // Unavailable starts this wait.
    AfterFrames(*this, 30, [this] { InitializeNodeHighlight(); });
}

void NodeBinding::OnPlantableViewModelChanged(const std::shared_ptr<PlantableViewModel>& viewModel) {
    _plantableSpawn.Clear();
    (void)SpawnPlantable(_plantableSpawn, *this, viewModel);
}

// Follows the same course as SpawnAnimal, with two differences: no data context is set here, and
// the node counts as a plantable node only once the container was found and the second wait is
// over. Until then a tap does not pan the camera on the plantable's account.
Task<> NodeBinding::SpawnPlantable(Scope&, NodeBinding& self, std::shared_ptr<PlantableViewModel> viewModel) {
    if (!self.Placement()) co_return;
    self.Placement()->ClearPlantable();
    co_await EndOfFrame();
    NodePlacement* placement = self.Placement();
    if (!viewModel || !placement || !placement->PlantContainer || !self.PlantableTemplate) co_return;

    // The plantable's view binds through the node's own view to the node's plantable.
    GameObject& spawned = self.PlantableTemplate.Instantiate(&placement->PlantContainer->Object());
    auto* spawnContainer = spawned.GetComponentInChildren<SpawnContainer>(Inactive::Include);
    if (!spawnContainer) {
        NodeBindingLog.Error("SpawnContainer is missing on Plantable. Cannot apply appropriate transform offsets");
        co_return;
    }
    Handle<GameObject> spawnedHandle(&spawned);
    co_await EndOfFrame();
    // The container pointer is used below only if both the placement and the spawned view have
    // survived the wait.
    placement = self.Placement();
    if (!placement || !spawnedHandle) co_return;

    self._isPlantableNode = true;
    // What is there when the node is first shown simply stands; what comes later grows in.
    if (!self._firstUpdate) {
        placement->SetCachedPlantableOffset(spawnContainer->Target());
        spawnContainer->PlayAnimationTrigger(std::string(RevealTrigger));
    }
    self.RefreshCollider();
    self.InitializeNodeHighlight();
}

void NodeBinding::OnNodeLevelChanged(int level) {
    (void)ShowLevel(*this, *this, level);
}

// Changes the stage first and plays the placement's animation a frame later. The work is tied to
// the binding itself, not to a group that a newer call clears, so a second level change does not
// call off the first.
Task<> NodeBinding::ShowLevel(Scope&, NodeBinding& self, int level) {
    NodePlacement* placement = self.Placement();
    if (!placement || !placement->NodeStage) co_return;
    (void)placement->NodeStage->SetStage(level);
    co_await NextFrame();
    placement = self.Placement();
    if (!placement) co_return;
    if (!self._firstUpdate) placement->PlayNodePlacementAnimation();
    // The highlight is set up again only on a node with a set piece in progress, and one frame
    // after the animation was started.
    if (self._setPieceService && self._setPieceService->HasActiveSetPieceTaskInNode(placement->Id)) {
        co_await NextFrame();
        self.InitializeNodeHighlight();
    }
}

void NodeBinding::OnNodeLevelTintTrigger() {
    // The delay is there so that a level change arriving in the same frame has already asked for
    // its new stage when the tint is applied.
    AfterFrames(*this, 3, [this] {
        if (NodePlacement* placement = Placement(); placement && placement->NodeStage)
            placement->NodeStage->DisplayAsUpdatedNode();
    });
}

// Only a node with something to look at pans the camera: a set piece to work on, a collected animal or a plantable.
void NodeBinding::OnNodeClickedTrigger() {
    if (!_node) return;
    const NodeState state = _node->State.Value();
    const bool hasActiveSetPieceTask = HasFlag(state, NodeState::SetPiece) && _setPieceService &&
                                       _setPieceService->HasActiveSetPieceTaskInNode(_node->NodeId);
    // Hidden outweighs everything else: such a node does not pan even with an active task, a
    // collected animal or a plantable.
    if (HasFlag(state, NodeState::Hidden)) return;
    if (!hasActiveSetPieceTask && !_isCollectedAnimal && !_isPlantableNode) return;
    // Tested last, so the warning appears only for nodes that would otherwise have panned.
    if (!CameraAnchor) {
        NodeBindingLog.Warn(
            "Node " + _node->NodeId +
            " was clicked on but does not have a camera anchor: the camera won't be automatically panned.");
        return;
    }
    const glm::vec3 anchor = CameraAnchor->Position();
    // The anchor's height is not sent: an anchor at (4, 2, 7) asks for X 4 and Z 7, reached in 0.3
    // seconds.
    MessageBroker::Default().Publish(
        ForceCameraToPositionEvent{.X = anchor.x, .Z = anchor.z, .TransitionTime = SelectNodeCameraTransitionTime});
}

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animals/screens/AnimalViewModel.h"
#include "base/async/Task.h"
#include "contracts/animals/AnimalEnums.h"
#include "contracts/island/NodeModel.h"
#include "engine/input/Collider.h"
#include "engine/templates/Template.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class ISceneObjectMapper;
class ISetPieceService;
class NodePlacement;

// Joins a node's view to the node's place on the map: it takes the placement under itself, spawns the views of the
// node's animal and plantable into it, swaps the stage art when the shown level changes, and pans the camera to the
// node when it is tapped.
class NodeBinding final : public PropertyBinding<std::shared_ptr<NodeModel>> {
public:
    static void Describe(Fields<NodeBinding>& fields);

    static constexpr float SelectNodeCameraTransitionTime = 0.3f;
    static constexpr std::string_view RevealTrigger = "TriggerNodeReveal";
    // The part of a spawned animal that takes the node's scale, and hides while the animal's reveal waits.
    static constexpr std::string_view AnimalSpawnContainerName = "SpawnContainer";

    void Bind(BindingSet& set) override;

    NodePlacement* Placement() const;

    std::string IsSelectedPath;
    std::string AnimalViewModelPath;
    std::string PlantableViewModelPath;
    std::string NodeLevelPath;
    Handle<GameObject> CameraAnchor;
    Handle<GameObject> NodeHighlightAnchor;
    Template AnimalTemplate;
    Template PlantableTemplate;
    std::vector<Handle<Collider>> Colliders;

private:
    void OnCreated() override;

    void PropertyUpdated(const std::shared_ptr<NodeModel>& node) override;
    void OnAnimalViewModelChanged(const std::shared_ptr<AnimalViewModel>& viewModel);
    void OnPlantableViewModelChanged(const std::shared_ptr<PlantableViewModel>& viewModel);
    void OnNodeLevelChanged(int level);
    void OnNodeLevelTintTrigger();
    void OnNodeClickedTrigger();
    void OnAnimalAvailabilityChanged(AnimalAvailability availability);
    void RefreshCollider();
    void InitializeNodeHighlight();

    static Task<> SpawnAnimal(Scope& work, NodeBinding& self, std::shared_ptr<AnimalViewModel> viewModel);
    static Task<> SpawnPlantable(Scope& work, NodeBinding& self, std::shared_ptr<PlantableViewModel> viewModel);
    static Task<> ShowLevel(Scope& work, NodeBinding& self, int level);

    Handle<NodePlacement> _nodePlacement;
    std::shared_ptr<NodeModel> _node;
    glm::vec3 _nodePlacementHighlightOffset{0};
    glm::vec3 _startingAnchorPosition{0};
    bool _firstUpdate = true;
    bool _isAnimalNode = false;
    bool _isCollectedAnimal = false;
    bool _isPlantableNode = false;
    ISceneObjectMapper* _sceneObjects = nullptr;
    ISetPieceService* _setPieceService = nullptr;
    IAnimalService* _animalService = nullptr;
    // A newer animal or plantable replaces the spawn of the one before, which is called off.
    SubscriptionGroup _animalSpawn{*this};
    SubscriptionGroup _plantableSpawn{*this};
    SubscriptionGroup _disposable{*this};
};

} // namespace vallowyn

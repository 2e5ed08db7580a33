#pragma once

#include <memory>
#include <string>

#include "animals/screens/AnimalViewModel.h"
#include "contracts/island/NodeModel.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class IPlantableService;
class IZoneService;

struct NodeViewModelData {
    std::shared_ptr<NodeModel> Node;
};

// One place of the island as its view shows it: what stands on it, whether it is selected, its level lock, and the
// level its art shows, which waits for the level-up presentation to reach the node.
class NodeViewModel final : public ViewModelBase {
public:
    using Data = NodeViewModelData;

    NodeViewModel();

    static void Describe(Fields<NodeViewModel>& fields);

    void Set(const Data& data);
    void SetSelected(bool selected);
    // The node's tap: a tap on the selected node collects a ready yield, any other selects the node.
    void TileTabbed();

    BoolProperty IsSelected;
    BoolProperty HasActiveSetPieceTask;
    BoolProperty IsTaskInProgress;
    BoolProperty ShowLevelLocked;
    StringProperty UnlockLevel;
    IntProperty NodeLevel;
    Trigger NodeLevelTintTrigger;
    Trigger NodeClickedTrigger;
    ViewProperty<std::shared_ptr<NodeModel>> Node;
    ViewProperty<std::shared_ptr<AnimalViewModel>> Animal;
    ViewProperty<std::shared_ptr<PlantableViewModel>> Plantable;

private:
    static void OpenTaskOf(const std::string& animalId);
    void OnDispose() override;

    void BuildPlantable(const std::string& guid);
    void BuildAnimal(const std::string& animalId);
    template <class T>
    void Replace(ViewProperty<std::shared_ptr<T>>& slot, std::shared_ptr<T> viewModel);
    void RefreshLevelLock(NodeState state);
    void ShowStoredLevel(bool showTint);

    Data _data;
    int _nodeLevel = 0;
    IZoneService& _zones;
    IPlantableService& _plantables;
    IAnimalService& _animals;
    SubscriptionGroup _subscriptions{*this};
};

} // namespace vallowyn

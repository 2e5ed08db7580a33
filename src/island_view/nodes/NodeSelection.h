#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/collections/OrderedMap.h"
#include "contracts/island/NodeModel.h"
#include "contracts/ui/IActiveControl.h"
#include "ui/mvvm/Properties.h"

namespace vallowyn {

struct AnimalModel;
class AnimalDetailViewModel;
class IAnimalService;
class IAudioProducer;
class IForms;
class INodeService;
class IPermissionService;
class IPlantableService;
class ISetPieceService;
class ITaskChainService;
class LockedNodeDetailViewModel;
class NodeViewModel;
class PlantableDetailViewModel;
class QuennowDetailViewModel;
struct TaskChainModel;
class UIQueue;

// The island screen's parts that selection works on. The screen owns them all.
struct NodeSelectionParts {
    const OrderedMap<std::string, std::shared_ptr<NodeViewModel>>& NodeViewModels;
    BoolProperty& ShowingBottomDetails;
    BoolProperty& HighlightQuennow;
    LockedNodeDetailViewModel& LockedNodeDetail;
    QuennowDetailViewModel& QuennowDetail;
    PlantableDetailViewModel* PlantableDetail = nullptr;
    AnimalDetailViewModel* AnimalDetail = nullptr;
};

// Decides what a tap on a node or on the great tree does on the island screen: which node is selected, which detail
// panel opens, when a tap takes a click off a plantable's activation, and when the set-piece task form opens.
class NodeSelection {
public:
    explicit NodeSelection(NodeSelectionParts parts);

    void HandleNodeSelect(const std::string& id);
    void ToggleNodeSelection(const std::string& id);
    // Drops every selection and closes every panel. The last selected id is kept.
    void UnselectTile();
    void QuennowSelected();

    const std::string& CurrentlySelectedNodeId() const { return _currentlySelectedNodeId; }
    bool IsNodeSelected() const { return _isNodeSelected; }
    // A narrative step may make the tiles deaf while it plays.
    void SetTilesInteractable(bool interactable) { _areTilesInteractable = interactable; }
    void SetTouchInputEnabled(bool enabled) { _enableTouchInput = enabled; }

    static constexpr const char* NodeClickedAudioKey = "ClickButtonSelect";
    static constexpr const char* PlantableActivationCompleteAudioKey = "SFX_ActivatePlantableComplete";
    static constexpr const char* PlantableActivationTapAudioKey = "SFX_ActivatePlantableTap";

private:
    bool IsQueuePresenting() const;
    void SetPlayerProgressLocked(const std::shared_ptr<NodeModel>& node);
    void UpdatePlantActivationProgress();
    void SetSetPieceTaskGroupDetails(bool hasSetPieceTaskChain, bool hasActiveTask,
                                     const std::shared_ptr<TaskChainModel>& chain);
    void SetPlantableDetails(bool hasPlantable, const std::shared_ptr<NodeModel>& node);
    void SetAnimalDetails(bool hasPlantable, bool hasAnimal, bool hasActiveTask, std::int64_t nextTaskAt,
                          const std::shared_ptr<AnimalModel>& animal, const std::shared_ptr<NodeModel>& node);
    void MarkSelected(const std::string& id, bool selected);
    void Play(const std::string& audioEvent);

    NodeSelectionParts _parts;
    std::string _currentlySelectedNodeId;
    bool _isNodeSelected = false;
    bool _areTilesInteractable = true;
    bool _enableTouchInput = true;
};

} // namespace vallowyn

#include <fmt/format.h>

#include "contracts/island/IGameTimeService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "island_view/plantables/PlantableSceneHosts.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn::drive {
namespace {

// Stands in for a node's view model, which shows its plantable to the plant's template under "Plantable".
class NodeStandInViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<NodeStandInViewModel>& fields) {
        fields.Base<ViewModelBase>().Property("Plantable", &NodeStandInViewModel::Plantable);
    }

    // PlacePlant fills this before the view gets its context, and PlantOf reads it back.
    ViewProperty<std::shared_ptr<PlantableViewModel>> Plantable;
};

// Stands in for a node's placement: the plant's materials are those of the sprites below it, each its own.
class PlacementStandIn final : public Component, public IPlantableHost {
public:
    bool HasNodeStage() const override { return true; }

    // Only the first material of each sprite counts, and sprites on inactive children are
    // included. The empty check has to stay, as front() on an empty list is undefined.
    std::vector<MaterialPtr> GetPlantableMaterials() const override {
        std::vector<MaterialPtr> materials;
        for (SpriteRenderer* sprite : Object().GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
            if (!sprite->SharedMaterials().empty()) materials.push_back(sprite->OwnMaterials().front());
        return materials;
    }

    // The sprites are looked up anew on each call, so those added since the last one get the wind
    // too. A material without the wind property is passed over.
    void SetWind(int intensity) override {
        for (const MaterialPtr& material : GetPlantableMaterials())
            if (material->HasProperty(Material::Wind)) material->SetFloat(Material::Wind, intensity);
    }
};

// Recognises a plant by the type of its view's data context, so it finds only what PlacePlant has
// set up. The first such view below the node's object decides.
std::shared_ptr<PlantableViewModel> PlantOf(Playthrough& game, const std::string& nodeId) {
    for (ViewBase* view : FindNamed(game.GetEngine(), nodeId).GetComponentsInChildren<ViewBase>(Inactive::Include)) {
        if (const auto node = std::dynamic_pointer_cast<NodeStandInViewModel>(view->DataContext()))
            return node->Plantable.Value();
    }
    throw Failure(fmt::format("nothing is planted at {}", nodeId));
}

// Plants a kind on a node, and shows it at the node's object as the node's view would.
void PlacePlant(Playthrough& game, Arguments arguments) {
    // Stepping starts a game that is not running yet, so the services required below have a game
    // to come from.
    game.Step();
    const std::string& kind = arguments[0];
    const std::string& nodeId = arguments[1];
    const auto planted = Require<IPlantableService>().CreatePlantable(kind, nodeId);
    if (planted.HasError()) throw Failure(fmt::format("{} cannot be planted: {}", kind, planted.ErrorCode));
    // The service need not know the node: the plant is then shown all the same, and SelectPlant
    // makes up a node for it.
    if (const auto node = Require<INodeService>().GetNode(nodeId)) node->PlantableGuid.Set(planted.Response);

    auto plantable = MakeViewModel<PlantableViewModel>();
    plantable->Set(Require<IPlantableService>().GetPlantableByGUID(planted.Response).Response);
    auto node = MakeViewModel<NodeStandInViewModel>();
    node->Plantable.Set(plantable);

    GameObject& placement = FindNamed(game.GetEngine(), nodeId);
    // The host is added before the template is instantiated beneath it, so the plant's components
    // can find it above them from the start.
    placement.AddComponent<PlacementStandIn>();
    GameObject& plant = game.GetEngine().GetTemplates().Get("Plants/Plantable").Instantiate(&placement);
    auto& view = plant.AddComponent<ItemView>();
    // The context is set before Init, so the view starts with its plant already in place.
    view.SetDataContext(node);
    view.Init();
}

// Stands in for the island screen's selection of a plant's node.
void SelectPlant(Playthrough& game, Arguments arguments) {
    game.Step();
    const std::string& nodeId = arguments[0];
    const auto plantable = PlantOf(game, nodeId);
    // Inactive objects are searched too, since the panel may be hidden until something is
    // selected.
    auto* panel = game.GetEngine().GetScene().FindComponent<View<PlantableDetailViewModel>>(Inactive::Include);
    if (!panel || !panel->ViewModel()) throw Failure("the scene has no plantable panel");

    auto node = Require<INodeService>().GetNode(nodeId);
    // The made-up node carries the plant's Guid, which is how the panel can get from the node to
    // the plant.
    if (!node) {
        node = std::make_shared<NodeModel>();
        node->NodeId = nodeId;
        node->PlantableGuid.Set(plantable->Model()->Guid);
    }
    plantable->SetSelected(true);
    // The panel gets its node before it is made active, so it does not appear with the content of
    // an earlier selection.
    panel->ViewModel()->Set({.Node = node});
    panel->ViewModel()->SetActive(true);
}

// Stands in for a tap on a selected plant's node, which counts towards its revival.
void TapPlant(Playthrough& game, Arguments arguments) {
    game.Step();
    const auto plantable = PlantOf(game, arguments[0]);
    // The click goes to the view model, and the progress to the service, which knows the plant by
    // its Guid.
    plantable->PlantableClicked();
    Require<IPlantableService>().UpdatePlantActivationProgress(plantable->Model()->Guid, true);
}

// Stands in for the island screen's interval, which ticks the game clock once a second.
void GrowPlants(Playthrough& game, Arguments arguments) {
    // One tick and one frame stand for each second, so 30 gives 30 ticks and 30 frames, not half a
    // minute of frames. The clock service is asked before the first frame, so the game has to be
    // running already.
    const int seconds = std::stoi(arguments[0]);
    for (int second = 0; second < seconds; ++second) {
        Require<IGameTimeService>().Tick(1);
        game.Step();
    }
}

void ExpectOnBoard(Playthrough& game, Arguments arguments) {
    game.Step();
    const int expected = std::stoi(arguments[1]);
    const int held = Require<IMergeLookup>().GetMergeObjectBalance(arguments[0]);
    // The count must match exactly: with 2 expected, a board that holds 3 fails just as one that
    // holds 1.
    if (held != expected) throw Failure(fmt::format("the board holds {} of {}, not {}", held, arguments[0], expected));
}

} // namespace

// The functions read their words by position, so the order in the second column has to match the
// indexes they use.
std::vector<Command> PlantCommands() {
    return {
        {"plant place", "KIND NODE", "Plants a kind on a node, and shows it at the node's object as its view would.",
         PlacePlant},
        {"plant select", "NODE", "Selects the node's plant, which shows the scene's plantable panel.", SelectPlant},
        {"plant tap", "NODE", "Taps the selected plant's node, as the player does to revive it.", TapPlant},
        {"plant grow", "SECONDS", "Lets the island's clock run for so many seconds.", GrowPlants},
        {"expect board", "ID COUNT", "Checks that the board holds so many of a merge object.", ExpectOnBoard},
    };
}

} // namespace vallowyn::drive

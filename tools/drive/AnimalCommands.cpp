/*
 * Commands that bring one animal of a running playthrough into a given state on screen: placed,
 * collected, shown in its panel, asleep, or with its abilities listed. AnimalCommands binds the
 * words of each command to a handler here. A handler steps the game once, then looks its animal up
 * through FindAnimal, whose Failure ends the command before anything has changed. From there the
 * handlers work through the game's own services and view models, so what appears is drawn by the
 * game's views. CollectAnimal also uses what PlaceAnimal leaves behind, the object registered with
 * the scene object mapper.
 */
#include <fmt/format.h>

#include "animals/screens/AnimalAbilityViewModels.h"
#include "animals/screens/AnimalDetailViewModel.h"
#include "animals/screens/AnimalViewModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/INodeService.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "island_view/screen/IdleLayerViewModel.h"

namespace vallowyn::drive {
namespace {

// Turns the service's error into a Failure that names the id. Some handlers drop the returned
// model and call this for that check alone.
std::shared_ptr<AnimalModel> FindAnimal(const std::string& animalId) {
    const auto animal = Require<IAnimalService>().GetAnimal(animalId);
    if (animal.HasError()) throw Failure(fmt::format("there is no animal {}", animalId));
    return animal.Response;
}

// Stands in for the island's node: its animal view model, the animal's object in the placement, its registration
// and the node's camera anchor.
void PlaceAnimal(Playthrough& game, Arguments arguments) {
    game.Step();
    const std::shared_ptr<AnimalModel> animal = FindAnimal(arguments[0]);
    GameObject& placement = FindNamed(game.GetEngine(), arguments[1]);
    auto actor = MakeViewModel<AnimalViewModel>();
    actor->Set({.AnimalModel = animal});

    GameObject& object = game.GetEngine().GetTemplates().Get("Animals/IslandAnimal").Instantiate(&placement);
    object.GetComponent<ViewBase>()->SetDataContext(actor);
    // CollectAnimal finds the object to hide through this registration, so without it the spawn
    // container would stay visible during the reveal.
    ServiceLocator::Require<ISceneObjectMapper>().Register(animal->DefinitionId, object);
    // An animal without a node is still placed and registered; only the camera anchor is left out.
    if (const auto node = Require<INodeService>().GetNodeByAnimalId(animal->DefinitionId))
        node->CameraAnchor = placement;
}

// The node hides an animal that waits for its reveal, and so does this.
void CollectAnimal(Playthrough& game, Arguments arguments) {
    game.Step();
    FindAnimal(arguments[0]);
    auto& sceneObjects = ServiceLocator::Require<ISceneObjectMapper>();
    // An animal that was never placed has no object to hide, and its card is granted all the same.
    // The hiding comes before the grant, so the animal is already out of sight when the reward is
    // processed.
    if (sceneObjects.Contains(arguments[0])) {
        if (GameObject* spawnPoint = sceneObjects.Get(arguments[0]).FindDescendant("SpawnContainer"))
            spawnPoint->SetActive(false);
    }
    const auto granted = Require<IRewardService>().ProcessRewardAction(
        RewardContext::None, RewardString(fmt::format("RR:G:AnimalCard:{}:1", arguments[0])));
    if (granted.HasError()) throw Failure(fmt::format("the card of {} was refused", arguments[0]));
}

// Stands in for the island screen's selection of the animal's node.
void ShowAnimalDetail(Playthrough& game, Arguments arguments) {
    game.Step();
    const std::shared_ptr<AnimalModel> animal = FindAnimal(arguments[0]);
    const Scene& scene = game.GetEngine().GetScene();
    AnimalDetailViewModel* panel = nullptr;
    // A closed panel is inactive, so the search must include inactive objects. If there is no such
    // view, or it has no view model yet, the panel stays null and the island's is tried next.
    if (auto* view = scene.FindComponent<View<AnimalDetailViewModel>>(Inactive::Include)) panel = view->ViewModel();
    // The island's panel belongs to the island screen.
    if (auto* island = scene.FindComponent<View<IdleLayerViewModel>>(Inactive::Include); !panel && island)
        panel = island->ViewModel() ? island->ViewModel()->AnimalDetail.get() : nullptr;
    if (!panel) throw Failure("the scene has no animal panel");
    // The data goes in before the panel is activated, so it never opens on the animal that was
    // shown before.
    panel->Set({.Node = Require<INodeService>().GetNodeByAnimalId(animal->DefinitionId), .AnimalModel = animal});
    panel->SetActive(true);
}

// Sleep is set by a reward action, whose text carries the display state as the enum's number,
// hence the cast.
void PutToSleep(Playthrough& game, Arguments arguments) {
    game.Step();
    FindAnimal(arguments[0]);
    Require<IRewardService>().ProcessRewardAction(
        RewardContext::None, RewardString(fmt::format("RR:G:AnimalForceDisplay:{}:{}", arguments[0],
                                                      static_cast<int>(AnimalForceDisplay::ForceShowSleeping))));
}

// What the card of an animal lists: each ability of the next level beside the same one now.
class AbilityShowcaseViewModel final : public ViewModelBase {
public:
    // The name "Rows" is what items="Rows" in the template below binds to, so the two must change
    // together.
    static void Describe(Fields<AbilityShowcaseViewModel>& fields) {
        fields.Base<ViewModelBase>().Property("Rows", &AbilityShowcaseViewModel::Rows);
    }

    ViewModelList<AnimalAbilityViewModel> Rows;
};

void ShowAbilities(Playthrough& game, Arguments arguments) {
    game.Step();
    const std::shared_ptr<AnimalModel> animal = FindAnimal(arguments[0]);
    const auto& animals = Require<IAnimalService>();
    const int level = animal->Level.Value();
    const auto now = animals.GetAnimalAbilitiesAtLevel(animal->DefinitionId, level);
    std::vector<AnimalAbilityViewModel::Data> rows;
    // The next level decides the rows: an ability found only at the current level gets none, and
    // if the service lists nothing for the next level the showcase opens empty.
    for (const AnimalAbility& next : animals.GetAnimalAbilitiesAtLevel(animal->DefinitionId, level + 1)) {
        // Abilities are matched by definition id, not by position. For an animal at level 3, one
        // that first appears at level 4 has no match, so its Current is empty and only Next is
        // filled.
        const auto same =
            std::ranges::find(now, next.Definition->Id, [](const auto& one) { return one.Definition->Id; });
        rows.push_back({.Current = same == now.end() ? std::nullopt : std::make_optional(*same),
                        .Next = next,
                        .ShowNext = true,
                        .AnimalAvailability = animal->Availability.Value()});
    }

    TemplateLibrary& templates = game.GetEngine().GetTemplates();
    // The view type is registered under the name that the template's view attribute uses, before
    // the template is instantiated.
    templates.Components().Add<View<AbilityShowcaseViewModel>>("AbilityShowcaseView");
    templates.Define("Drive/AbilityShowcase", R"(
        <Canvas name="AbilityShowcase" order="50">
          <Column view="AbilityShowcaseView" anchor="center" width="980" skin="panel" gap="20" padding="40 40 40 50">
            <Column name="AbilityRows" gap="16" items="Rows" itemTemplate="Animals/AbilityRow"/>
          </Column>
        </Canvas>)");
    GameObject& showcase = templates.Get("Drive/AbilityShowcase").Instantiate();
    // The view sits on the Column inside the Canvas, so it is looked for among the children.
    auto* view = showcase.GetComponentInChildren<View<AbilityShowcaseViewModel>>();
    view->Init();
    view->ViewModel()->Rows.Set(rows);
}

} // namespace

// The handlers are local to this namespace block, so a new one can be reached only once it has an
// entry here: its words, its arguments, its help text and the function.
std::vector<Command> AnimalCommands() {
    return {
        {"animal place", "ID TARGET", "Puts the island animal at an object, as its node would.", PlaceAnimal},
        {"animal collect", "ID", "Grants the animal's first card, which collects it.", CollectAnimal},
        {"animal detail", "ID", "Shows the animal in the scene's animal panel, as selecting its node would.",
         ShowAnimalDetail},
        {"animal sleep", "ID", "Makes the island show the animal asleep, as a reward can.", PutToSleep},
        {"animal abilities", "ID", "Lists the animal's abilities beside those of its next level, as its card does.",
         ShowAbilities},
    };
}

} // namespace vallowyn::drive

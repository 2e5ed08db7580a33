#include "app/CommandMakers.h"

#include <memory>

#include "animals/screens/AnimalCommands.h"
#include "contracts/animals/AnimalStagingMakers.h"
#include "contracts/island/NodeFocusMaker.h"
#include "island_view/camera/FocusAndZoomNodeCommand.h"

namespace vallowyn {

void RegisterCommandMakers() {
    NodeFocusMaker::Shared() = [](const std::string& nodeId, FocusTarget target, float lensSize, float seconds,
                                  bool canMoveCamera) -> CommandPtr {
        return std::make_shared<FocusAndZoomNodeCommand>(nodeId, target, lensSize, seconds, canMoveCamera);
    };
    AnimalStagingMakers& animals = AnimalStagingMakers::Shared();
    animals.FocusAndZoom = [](const std::string& animalId, FocusTarget target, float lensSize,
                              float seconds) -> CommandPtr {
        return std::make_shared<FocusAndZoomAnimalCommand>(animalId, target, lensSize, seconds);
    };
    animals.Celebrate = [](std::shared_ptr<AnimalModel> animal, bool waitForAnimation,
                           const std::string& sfxPath) -> CommandPtr {
        return std::make_shared<TriggerAnimalCelebrationCommand>(std::move(animal), waitForAnimation, sfxPath);
    };
}

} // namespace vallowyn

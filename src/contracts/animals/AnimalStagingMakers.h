#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/animals/AnimalModel.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// Makes the steps with which other features stage an animal's moment on the island: the camera on the animal, and
// one of its celebrations. The animals' screens fill them in when the game is put together; an empty one makes
// nothing, and the moment goes on without that step.
struct AnimalStagingMakers {
    std::function<CommandPtr(const std::string& animalId, FocusTarget focusTarget, float lensSize, float zoomSeconds)>
        FocusAndZoom;
    std::function<CommandPtr(std::shared_ptr<AnimalModel> animal, bool waitForAnimationToFinish,
                             const std::string& sfxPath)>
        Celebrate;

    static AnimalStagingMakers& Shared();
};

} // namespace vallowyn

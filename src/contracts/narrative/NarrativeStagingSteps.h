#pragma once

#include <functional>
#include <string>

#include "core/commands/CommandBase.h"

namespace vallowyn {

// The island's part of what the story stages: a zone's phase update, with the camera on its node until the update's
// shock wave has passed. The island's views fill it in when their tags are registered; without it a phase update
// shows nothing and is over at once.
struct NarrativeStagingSteps {
    std::function<CommandPtr(const std::string& nodeId, const std::string& zoneId)> PhaseUpdate;

    static NarrativeStagingSteps& Shared();
};

} // namespace vallowyn

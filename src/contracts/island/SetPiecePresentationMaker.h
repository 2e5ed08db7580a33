#pragma once

#include <functional>

#include "contracts/progression/TaskDefinitions.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// Makes the command that shows what a finished task did to the island: the camera on the restored node, its effect,
// its story. The island's views fill it in when their tags are registered; until then it makes nothing, and whoever
// completes a task runs no presentation.
struct SetPiecePresentationMaker {
    static std::function<CommandPtr(const TaskDefinition& task)>& Shared();
};

} // namespace vallowyn

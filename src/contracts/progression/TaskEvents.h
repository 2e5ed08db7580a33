#pragma once

#include <string>

#include "base/reflect/Enum.h"

namespace vallowyn {

// The service that a task belongs to.
VALLOWYN_ENUM(TaskServiceSource, TaskChain, TaskPool);

// A chain was started, or one of its tasks was completed.
struct TaskChainUpdatedEvent {
    std::string TaskChainId;
};

struct TaskChainCompletedEvent {
    std::string TaskChainId;
};

struct ActiveTaskListChangedEvent {};

struct TaskNotificationsClearedEvent {};

struct MergeItemContributedToTask {
    std::string MergeObjectDefinitionId;
    TaskServiceSource TaskSource = TaskServiceSource::TaskChain;
    bool CanComplete = false;
    std::string TaskId; // for a chain, the chain's id
};

struct TaskPoolTaskRemovedEvent {
    std::string TaskPoolTaskId;
};

} // namespace vallowyn

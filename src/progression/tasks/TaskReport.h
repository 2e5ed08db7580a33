#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "contracts/progression/TaskDefinitions.h"
#include "contracts/progression/TaskEvents.h"

namespace vallowyn {

// Names one task, of a chain or of the pool.
class TaskReport {
public:
    // An unknown type stands for Narrative.
    TaskReport(std::string taskId, TaskServiceSource source, std::string_view taskChainType)
        : TaskId(std::move(taskId)), Source(source),
          _taskType(ParseEnum<TaskType>(taskChainType).value_or(TaskType::Narrative)) {}

    std::string TaskId;
    TaskServiceSource Source;

    // Empty for a task that belongs to no chain.
    std::string TaskChainType() const { return Source == TaskServiceSource::TaskChain ? EnumName(_taskType) : ""; }

private:
    TaskType _taskType;
};

} // namespace vallowyn

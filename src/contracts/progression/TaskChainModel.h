#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/reactive/Property.h"
#include "contracts/progression/ITaskProgress.h"
#include "contracts/progression/TaskDefinitions.h"

namespace vallowyn {

// A chain that has been started: waiting for its next task, busy with one, or complete. Times are UTC seconds.
struct TaskChainModel : ITaskProgress {
    std::string Id;
    std::string LastCompletedTaskId;
    std::string CurrentTaskId;
    std::int64_t LastStartedTaskAt = 0;
    std::int64_t LastCompletedTaskAt = 0;
    bool IsComplete = false;
    bool IsNew = false;         // it has a task that the player has not looked at
    int ActiveTaskProgress = 0; // units handed in

    std::shared_ptr<TaskChainDefinition> Definition;
    ModelProperty<std::shared_ptr<TaskDefinition>> ActiveTask; // null while waiting, and once complete
    ModelProperty<bool> CanCompleteActiveTask;

    int GetTaskProgress() const override { return ActiveTaskProgress; }
    int GetCompletedTaskCount() const;

    // Whether the chain has come past the task. One that is not in the chain counts as completed.
    bool IsTaskCompleted(std::string_view taskId) const;

    // What follows the last completed task; null before the first completion and after the last.
    std::shared_ptr<TaskDefinition> GetNextTask() const;

    // For a waiting chain, when the time of its last task runs out; otherwise -1.
    std::int64_t GetNextTaskAt() const;

    // Whether the last completed task lets the next one start.
    bool PreviousTaskExpired() const;

    static void Describe(Fields<TaskChainModel>& fields);
};

} // namespace vallowyn

/*
 * Works out where a started chain stands from the id of its last completed task, which it turns
 * into a position among the definition's rows. Definition is not part of the saved fields, yet the
 * progress queries dereference it, so it has to be set after loading and before any of them is
 * called.
 */
#include "contracts/progression/TaskChainModel.h"

#include "base/reflect/Fields.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

int TaskChainModel::GetCompletedTaskCount() const {
    // Position 2 means three tasks are done; before the first completion the position is -1, which
    // gives 0.
    return IsComplete ? static_cast<int>(Definition->Items.size()) : Definition->PositionOf(LastCompletedTaskId) + 1;
}

bool TaskChainModel::IsTaskCompleted(std::string_view taskId) const {
    // An unknown task has position -1, which no position is below, hence it counts as completed.
    return Definition->PositionOf(LastCompletedTaskId) >= Definition->PositionOf(taskId);
}

std::shared_ptr<TaskDefinition> TaskChainModel::GetNextTask() const {
    const int last = Definition->PositionOf(LastCompletedTaskId);
    if (last < 0) return nullptr;

    const auto& tasks = Definition->Items;
    const std::string& loopsBackTo = tasks[last]->OnCompletionLoopBackToTaskId;
    // The loop goes before the next row, so it works from the last row too. An id that the chain
    // lacks gives null.
    if (!loopsBackTo.empty()) return Definition->FindTask(loopsBackTo);
    return last + 1 < std::ssize(tasks) ? tasks[last + 1] : nullptr;
}

std::int64_t TaskChainModel::GetNextTaskAt() const {
    if (IsComplete || ActiveTask.Value()) return -1;
    const auto last = Definition->FindTask(LastCompletedTaskId);
    if (!last || last->TimeLimitInMinutes <= 0) return -1;
    // The limit runs from the start of the task, not its completion: started at 1000 with 5
    // minutes, it ends at 1300.
    return LastStartedTaskAt + TimeHelper::MinutesToSeconds(last->TimeLimitInMinutes);
}

bool TaskChainModel::PreviousTaskExpired() const {
    const auto last = Definition->FindTask(LastCompletedTaskId);
    // Only a time limit together with PreventNextIfNotExpired can hold the next task back.
    if (!last || last->TimeLimitInMinutes <= 0 || !last->PreventNextIfNotExpired) return true;
    return TimeHelper::IsTimeInThePast(LastStartedTaskAt + TimeHelper::MinutesToSeconds(last->TimeLimitInMinutes));
}

void TaskChainModel::Describe(Fields<TaskChainModel>& fields) {
    fields.Field("id", &TaskChainModel::Id)
        .Field("lci", &TaskChainModel::LastCompletedTaskId)
        .Field("cti", &TaskChainModel::CurrentTaskId)
        .Field("lsa", &TaskChainModel::LastStartedTaskAt)
        .Field("lca", &TaskChainModel::LastCompletedTaskAt)
        .Field("c", &TaskChainModel::IsComplete)
        .Field("IsNew", &TaskChainModel::IsNew)
        .Field("ActiveTaskProgress", &TaskChainModel::ActiveTaskProgress);
}

} // namespace vallowyn

/*
 * Describes the columns of tasks and gives a chain its look-ups by id. SetItems checks the rows
 * before they are stored, so that an id leads to a single position; FindTask and ContainsKey both
 * rest on PositionOf, and the chain's progress is reckoned from the same positions.
 * CanCompleteTask stands apart from the chain and needs just a task's cost and the units handed
 * in.
 */
#include "contracts/progression/TaskDefinitions.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/reflect/Fields.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

void BaseTaskDefinition::Describe(Fields<BaseTaskDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &BaseTaskDefinition::Name)
        .Field("description", &BaseTaskDefinition::Description)
        .Field("complete_cost", &BaseTaskDefinition::CompleteCost)
        .Field("rewards", &BaseTaskDefinition::Rewards)
        .Field("chain_completed_reward", &BaseTaskDefinition::ChainCompletedReward)
        .Field("condition_expression", &BaseTaskDefinition::ConditionExpression);
}

// BaseTaskDefinition describes StaticDataDefinition in turn, so the id and the shared task columns
// arrive through this one Base call.
void TaskDefinition::Describe(Fields<TaskDefinition>& fields) {
    fields.Base<BaseTaskDefinition>()
        .Field("intro_description", &TaskDefinition::IntroDescription)
        .Field("time_limit_in_minutes", &TaskDefinition::TimeLimitInMinutes)
        .Field("animal_id", &TaskDefinition::AnimalId)
        .Field("task_type", &TaskDefinition::TaskType)
        .Field("start_rewards", &TaskDefinition::StartRewards)
        .Field("additional_detail_title", &TaskDefinition::AdditionalDetailTitle)
        .Field("additional_detail_subtitle", &TaskDefinition::AdditionalDetailSubTitle)
        .Field("additional_detail_description", &TaskDefinition::AdditionalDetailDescription)
        .Field("additional_detail_url", &TaskDefinition::AdditionalDetailURL)
        .Field("prevent_next_if_not_expired", &TaskDefinition::PreventNextIfNotExpired)
        .Field("on_completion_loop_back_to_task_id", &TaskDefinition::OnCompletionLoopBackToTaskId)
        .Field("task_detail_header_image_path", &TaskDefinition::TaskDetailHeaderImagePath);
}

void TaskChainDefinition::SetItems(ItemList items) {
    // The set holds views into the tasks' own strings, which stay in place because the tasks are
    // kept alive by items.
    std::set<std::string_view> ids;
    for (const auto& task : items) {
        if (!ids.insert(task->Id).second) {
            // Thrown before Items is touched, so a refused list leaves the earlier rows as they
            // were.
            throw StaticDataValidationException(fmt::format("The task chain {} has two tasks {}.", Id, task->Id));
        }
    }
    Items = std::move(items);
}

std::optional<TaskType> TaskChainDefinition::Type() const {
    // Calling front on an empty list is undefined, so this check must come first.
    if (Items.empty()) return std::nullopt;
    return Items.front()->TaskType;
}

std::shared_ptr<TaskDefinition> TaskChainDefinition::FindTask(std::string_view taskId) const {
    const int position = PositionOf(taskId);
    return position < 0 ? nullptr : Items[position];
}

int TaskChainDefinition::PositionOf(std::string_view taskId) const {
    // A chain without a completed task has an empty last id; it must give -1 even if some row's id
    // were empty.
    if (taskId.empty()) return -1;
    const auto found = std::ranges::find(Items, taskId, &TaskDefinition::Id);
    return found == Items.end() ? -1 : static_cast<int>(found - Items.begin());
}

bool TaskHelper::CanCompleteTask(const BaseTaskDefinition& taskDefinition, int progress) {
    // With a cost of 3 units, progress 2 is too little and 3 is enough; a quantity of 0 is covered
    // at once.
    return taskDefinition.CompleteCost.ToReward().Quantity <= progress;
}

} // namespace vallowyn

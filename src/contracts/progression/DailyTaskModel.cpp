/*
 * Names the stored fields of daily task definitions, of the player's tasks and of the day's
 * bucket. A task is stored with its definition's id and not the definition itself, so Definition
 * has to be set again after loading, before Rewards is called.
 */
#include "contracts/progression/DailyTaskModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void DailyTaskDefinition::Describe(Fields<DailyTaskDefinition>& fields) {
    // The category stays plain text, so an unknown name still loads and IsOfCategory is then false
    // for each category.
    fields.Base<StaticDataDefinition>()
        .Field("reward", &DailyTaskDefinition::CompletionReward)
        .Field("target_amount_max", &DailyTaskDefinition::TargetMaximum)
        .Field("target_amount_min", &DailyTaskDefinition::TargetMinimum)
        .Field("task_category", &DailyTaskDefinition::Category)
        .Field("task_type", &DailyTaskDefinition::DailyTaskType)
        .Field("title_key", &DailyTaskDefinition::TitleKey)
        .Field("target_id", &DailyTaskDefinition::TargetId)
        .Field("disabled", &DailyTaskDefinition::Disabled);
}

void DailyTaskModel::Describe(Fields<DailyTaskModel>& fields) {
    // "c" has no field behind it and is worked out from the two amounts: 3 of 5 gives false, 5 of
    // 5 true.
    fields.Field("id", &DailyTaskModel::DefinitionId)
        .Field("TaskProgress", &DailyTaskModel::TaskProgress)
        .Field("CompletionRequirement", &DailyTaskModel::CompletionRequirement)
        .Field("ConstructedTargetId", &DailyTaskModel::ConstructedTargetId)
        .Getter("c", &DailyTaskModel::IsComplete);
}

void DailyTaskBucketModel::Describe(Fields<DailyTaskBucketModel>& fields) {
    fields.Field("ActiveTasks", &DailyTaskBucketModel::ActiveTasks)
        .Field("tu", &DailyTaskBucketModel::StartUnixTimeSeconds);
}

} // namespace vallowyn

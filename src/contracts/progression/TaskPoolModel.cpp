/*
 * Lists which members of the pool and its open requests are saved, and under which keys.
 */
#include "contracts/progression/TaskPoolModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

// Definition and CanComplete are not listed. CompleteCost and Rewards dereference Definition, so
// it must be set from DefinitionId before either is called.
void TaskPoolTaskModel::Describe(Fields<TaskPoolTaskModel>& fields) {
    fields.Field("BucketId", &TaskPoolTaskModel::BucketId)
        .Field("DefinitionId", &TaskPoolTaskModel::DefinitionId)
        .Field("TaskProgress", &TaskPoolTaskModel::TaskProgress)
        .Field("StreakRemaining", &TaskPoolTaskModel::StreakRemaining)
        .Field("IsNew", &TaskPoolTaskModel::IsNew);
}

void TaskPoolModel::Describe(Fields<TaskPoolModel>& fields) {
    fields.Field("ActiveTasks", &TaskPoolModel::ActiveTasks)
        .Field("LastFreeRefreshAt", &TaskPoolModel::LastFreeRefreshAt)
        .Field("LastAdWatchRefreshAt", &TaskPoolModel::LastAdWatchRefreshAt);
}

} // namespace vallowyn

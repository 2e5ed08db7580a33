#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "contracts/progression/ITaskProgress.h"
#include "contracts/progression/TaskPoolDefinitions.h"

namespace vallowyn {

// An open request of an animal. Its id is that of its definition.
struct TaskPoolTaskModel : ITaskProgress {
    std::string BucketId;
    std::string DefinitionId;
    int TaskProgress = 0;
    int StreakRemaining = 0; // this one included
    bool IsNew = false;

    std::shared_ptr<TaskPoolDefinition> Definition;
    ModelProperty<bool> CanComplete;

    const RewardString& CompleteCost() const { return Definition->CompleteCost; }
    const RewardString& Rewards() const { return Definition->Rewards; }
    int GetTaskProgress() const override { return TaskProgress; }

    static void Describe(Fields<TaskPoolTaskModel>& fields);
};

// The saved state of the pool. Times are UTC seconds, and 0 is never.
struct TaskPoolModel {
    std::vector<std::shared_ptr<TaskPoolTaskModel>> ActiveTasks;
    std::int64_t LastFreeRefreshAt = 0;
    std::int64_t LastAdWatchRefreshAt = 0;

    static void Describe(Fields<TaskPoolModel>& fields);
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reactive/Event.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/progression/DailyTaskModel.h"
#include "core/ServiceResponse.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// Keeps a bucket of tasks that is renewed every 24 hours, and that reported tags advance.
class IDailyTaskService : public IPersistableService {
public:
    // A snapshot: ask again on OnDailyTasksRefreshed.
    virtual ServiceResponse<std::vector<std::shared_ptr<DailyTaskModel>>> GetActiveDailyTasks() const = 0;
    virtual ServiceResponse<std::shared_ptr<DailyTaskDefinition>>
    GetDailyTaskItemDefinition(const std::string& definitionId) const = 0;

    // Raised after a claim and after a roll.
    virtual const Event<>& OnDailyTasksRefreshed() const = 0;

    // Answers a row for every task, whether or not it advanced.
    virtual ServiceResponse<std::vector<DailyTaskReportModel>> HandleTagsReported(const TagsReported& tagsReported) = 0;

    // Grants a complete task's reward, and removes the task.
    virtual ServiceResponse<bool> ClaimDailyTask(const std::string& taskId) = 0;

    // Answers whether it did. A bucket with first-time tasks in it never expires.
    virtual ServiceResponse<bool> RollDailyTasksIfExpired() = 0;

    // As text, such as "3h, 20m".
    virtual std::string GetTimeUntilDailyTaskRefresh() const = 0;

    // For developers: makes the bucket older by that much.
    virtual void AdjustTimeUntilNextRefresh(std::int64_t seconds) = 0;
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "base/reflect/Enum.h"
#include "contracts/progression/ITaskProgress.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

VALLOWYN_ENUM(DailyTaskCategory, FallbackTask, FTUETask, GuaranteedTask, VipTask);

// Something to do a number of times in one day.
struct DailyTaskDefinition : StaticDataDefinition {
    RewardString CompletionReward;
    int TargetMaximum = 0; // included
    int TargetMinimum = 0;
    std::string Category;      // any text but a DailyTaskCategory's name makes a regular task
    std::string DailyTaskType; // the tag that counts
    std::string TitleKey;
    std::string TargetId; // a tag that must come with it, or a function in parentheses that draws one
    bool Disabled = false;

    bool IsOfCategory(DailyTaskCategory category) const { return Category == EnumName(category); }

    static void Describe(Fields<DailyTaskDefinition>& fields);
};

// One of today's tasks. Its id is that of its definition.
struct DailyTaskModel : ITaskProgress {
    std::string DefinitionId;
    int TaskProgress = 0;
    int CompletionRequirement = 0;
    std::string ConstructedTargetId;

    std::string ConstructedTagsCondition; // not saved: the expression that reported tags must satisfy
    std::shared_ptr<DailyTaskDefinition> Definition;
    ModelProperty<bool> CanComplete;

    bool IsComplete() const { return TaskProgress >= CompletionRequirement; }
    const RewardString& Rewards() const { return Definition->CompletionReward; }
    int GetTaskProgress() const override { return TaskProgress; }

    static void Describe(Fields<DailyTaskModel>& fields);
};

// The tasks of one day.
struct DailyTaskBucketModel {
    std::vector<std::shared_ptr<DailyTaskModel>> ActiveTasks;
    std::int64_t StartUnixTimeSeconds = 0; // 0 for a bucket that never started

    static void Describe(Fields<DailyTaskBucketModel>& fields);
};

// What a report of tags did to one task.
struct DailyTaskReportModel {
    std::string DailyTaskId;
    bool Success = false;
    std::optional<ProgressModel> Progress; // if it advanced
};

} // namespace vallowyn

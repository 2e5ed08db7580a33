#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/reflect/Enum.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

VALLOWYN_ENUM(TaskType, Narrative, SetPiece, Repeat, Pledge, Intro);

// What every task that is paid with merge objects has.
struct BaseTaskDefinition : StaticDataDefinition {
    std::string Name;
    std::string Description;
    RewardString CompleteCost; // one revoke of a merge object, or nothing
    RewardString Rewards;
    RewardString ChainCompletedReward;
    std::string ConditionExpression; // must hold for the task to start, and to be shown

    static void Describe(Fields<BaseTaskDefinition>& fields);
};

// One task of a chain.
struct TaskDefinition : BaseTaskDefinition, StaticDataItem {
    std::string IntroDescription;
    int TimeLimitInMinutes = 0; // 0 or less is no limit
    std::string AnimalId;
    vallowyn::TaskType TaskType = vallowyn::TaskType::Narrative;
    RewardString StartRewards; // holds the story message that must be played before the task takes anything
    std::string AdditionalDetailTitle;
    std::string AdditionalDetailSubTitle;
    std::string AdditionalDetailDescription;
    std::string AdditionalDetailURL;
    bool PreventNextIfNotExpired = false;     // the next task waits for this one's time to run out
    std::string OnCompletionLoopBackToTaskId; // the task that follows, in place of the next row
    std::string TaskDetailHeaderImagePath;

    static void Describe(Fields<TaskDefinition>& fields);
};

// Tasks that the player works through one at a time.
struct TaskChainDefinition : ItemizedStaticDataDefinition<TaskDefinition> {
    // Refuses two rows with one id.
    void SetItems(ItemList items) override;

    // That of the first row; nothing for a chain without rows.
    std::optional<TaskType> Type() const;

    // Null, and -1, when the chain has no such task.
    std::shared_ptr<TaskDefinition> FindTask(std::string_view taskId) const;
    int PositionOf(std::string_view taskId) const;
    bool ContainsKey(std::string_view taskId) const { return PositionOf(taskId) >= 0; }
};

namespace TaskHelper {

// Whether that many units cover the task's cost. A task without a readable cost is free.
bool CanCompleteTask(const BaseTaskDefinition& taskDefinition, int progress);

} // namespace TaskHelper

} // namespace vallowyn

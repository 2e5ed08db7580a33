#pragma once

#include <memory>
#include <string>

#include "contracts/island/DayNightCyclePresence.h"
#include "contracts/progression/TaskDefinitions.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// An animal's request for merge objects.
struct TaskPoolDefinition : BaseTaskDefinition {
    std::string AnimalId;
    int ChallengeRating = 0;
    RewardString StreakCompletedRewards; // paid in place of Rewards by the last task of a streak

    static void Describe(Fields<TaskPoolDefinition>& fields);
};

struct TaskPoolChallengeRatingItem : StaticDataItem {
    int PlayerLevel = 0;
    int MinRating = 0;
    int MaxRating = 0; // included

    static void Describe(Fields<TaskPoolChallengeRatingItem>& fields);
};

// How hard requests are at each of the player's levels.
struct TaskPoolChallengeRatingDefinition : ItemizedStaticDataDefinition<TaskPoolChallengeRatingItem> {
    // A level without a row has the last one. Null when there are no rows.
    std::shared_ptr<TaskPoolChallengeRatingItem> GetByPlayerLevel(int level) const;
};

struct TaskPoolBucketItem : StaticDataItem {
    std::string Id;
    std::string ChallengeRatingId;
    int NumberOfTasks = 0;
    int MaxTaskStreak = 0;
    DayNightCyclePresence CyclePresence = DayNightCyclePresence::Day;

    static void Describe(Fields<TaskPoolBucketItem>& fields);
};

// The groups of slots that the pool fills with requests.
struct TaskPoolBucketDefinition : ItemizedStaticDataDefinition<TaskPoolBucketItem> {};

} // namespace vallowyn

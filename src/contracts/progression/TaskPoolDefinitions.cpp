/*
 * Maps the rows of the request pool's static data to their columns and picks the challenge rating
 * that suits a player's level. Each Describe pairs a column name with a member.
 */
#include "contracts/progression/TaskPoolDefinitions.h"

#include <algorithm>

#include "base/reflect/Fields.h"

namespace vallowyn {

void TaskPoolDefinition::Describe(Fields<TaskPoolDefinition>& fields) {
    // The fields of the base come first, since the columns below cover only what a pool task adds.
    fields.Base<BaseTaskDefinition>()
        .Field("animal_id", &TaskPoolDefinition::AnimalId)
        .Field("challenge_rating", &TaskPoolDefinition::ChallengeRating)
        .Field("streak_completed_rewards", &TaskPoolDefinition::StreakCompletedRewards);
}

void TaskPoolChallengeRatingItem::Describe(Fields<TaskPoolChallengeRatingItem>& fields) {
    fields.Field("player_level", &TaskPoolChallengeRatingItem::PlayerLevel)
        .Field("min_rating", &TaskPoolChallengeRatingItem::MinRating)
        .Field("max_rating", &TaskPoolChallengeRatingItem::MaxRating);
}

std::shared_ptr<TaskPoolChallengeRatingItem> TaskPoolChallengeRatingDefinition::GetByPlayerLevel(int level) const {
    if (Items.empty()) return nullptr;
    // Takes the first row whose level is equal, not the nearest below. With rows for 1, 2 and 3 in
    // that order, level 9 gets row 3, and so does level 0.
    const auto found = std::ranges::find(Items, level, &TaskPoolChallengeRatingItem::PlayerLevel);
    return found == Items.end() ? Items.back() : *found;
}

void TaskPoolBucketItem::Describe(Fields<TaskPoolBucketItem>& fields) {
    fields.Field("id", &TaskPoolBucketItem::Id)
        .Field("challenge_rating_id", &TaskPoolBucketItem::ChallengeRatingId)
        .Field("number_of_tasks", &TaskPoolBucketItem::NumberOfTasks)
        .Field("max_task_streak", &TaskPoolBucketItem::MaxTaskStreak)
        .Field("cycle_presence", &TaskPoolBucketItem::CyclePresence);
}

} // namespace vallowyn

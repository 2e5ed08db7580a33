/*
 * Names the fields under which the player's standing, the rows of a page and a score update are
 * read and written. Each list ties a string to a member, so a member can be renamed freely, while
 * its string must stay as the server and older saves know it.
 */
#include "contracts/backend/LeaderboardModels.h"

namespace vallowyn {

void LeaderboardModel::Describe(Fields<LeaderboardModel>& fields) {
    // Only the event's id is listed, so a model that has just been read holds a null LTEDefinition
    // until the event is looked up.
    fields.Field("lteDefinitionId", &LeaderboardModel::LTEDefinitionId)
        .Field("leaderboardId", &LeaderboardModel::LeaderboardId)
        .Field("cohort", &LeaderboardModel::Cohort)
        .Field("cohortSize", &LeaderboardModel::CohortSize)
        .Field("count", &LeaderboardModel::Count)
        .Field("rank", &LeaderboardModel::Rank)
        .Field("rewardClaimed", &LeaderboardModel::RewardClaimed);
}

void LeaderboardEntryModel::Describe(Fields<LeaderboardEntryModel>& fields) {
    fields.Field("rank", &LeaderboardEntryModel::Rank)
        .Field("userId", &LeaderboardEntryModel::UserId)
        .Field("userProfile", &LeaderboardEntryModel::UserProfile)
        .Field("userName", &LeaderboardEntryModel::UserName)
        .Field("score", &LeaderboardEntryModel::Score)
        .Field("cohortSize", &LeaderboardEntryModel::CohortSize);
}

void UpdateLeaderboardRequest::Describe(Fields<UpdateLeaderboardRequest>& fields) {
    fields.Field("leaderboardId", &UpdateLeaderboardRequest::LeaderboardId)
        .Field("cohort", &UpdateLeaderboardRequest::Cohort)
        .Field("cohortSize", &UpdateLeaderboardRequest::CohortSize)
        .Field("amount", &UpdateLeaderboardRequest::Amount)
        .Field("name", &UpdateLeaderboardRequest::Name)
        .Field("profile", &UpdateLeaderboardRequest::Profile);
}

} // namespace vallowyn

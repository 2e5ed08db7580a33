/*
 * Supplies the leaderboard and push notification samples to the shared saved-model tests, with
 * numbers and flags that differ from zero so that a lost member shows up.
 */
#include "contracts/SavedModels.h"
#include "contracts/backend/IPushNotificationService.h"
#include "contracts/backend/LeaderboardModels.h"

namespace vallowyn {
namespace {

const SavedModelCase BackendModels[] = {
    Saved<LeaderboardModel>(R"({"lteDefinitionId": "LTE_Spring", "leaderboardId": "lb1", "cohort": "c7",
        "cohortSize": 50, "count": 12, "rank": 3, "rewardClaimed": true})"),
    Saved<PushNotificationModel>(R"({"FCMToken": "token-1", "Topics": ["all", "en"]})"),
};

INSTANTIATE_TEST_SUITE_P(Backend, SavedModel, testing::ValuesIn(BackendModels), NameOfModel);

} // namespace
} // namespace vallowyn

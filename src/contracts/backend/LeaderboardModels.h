#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reflect/Fields.h"

namespace vallowyn {

struct LTEDefinition;

// The player's place in the leaderboard of one event: both the server's reply and the saved section.
struct LeaderboardModel {
    // Not saved: it is looked up again by its id.
    std::shared_ptr<const vallowyn::LTEDefinition> LTEDefinition;

    std::string LTEDefinitionId;
    std::string LeaderboardId;

    // Empty until the server has placed the player.
    std::string Cohort;
    int CohortSize = 0;
    int Count = 0;
    int Rank = 0;
    bool RewardClaimed = false;

    static void Describe(Fields<LeaderboardModel>& fields);
};

// One row of a leaderboard's page.
struct LeaderboardEntryModel {
    int Rank = 0;
    std::string UserId;
    int UserProfile = 0;
    std::string UserName;
    double Score = 0;
    int CohortSize = 0;

    static void Describe(Fields<LeaderboardEntryModel>& fields);
};

struct UpdateLeaderboardRequest {
    std::string LeaderboardId;
    std::string Cohort;
    int CohortSize = 0;

    // Added to the player's score.
    double Amount = 0;
    std::string Name;
    int Profile = 0;

    static void Describe(Fields<UpdateLeaderboardRequest>& fields);
};

// Which page to read. It goes into the path, never into a body.
struct GetLeaderboardRequest {
    std::string LeaderboardId;
    std::string Cohort;
    std::string UserId;
    int Rank = 0;
    std::vector<std::string> UserIds;
    int PageSize = 0;
    int Offset = 0;
};

} // namespace vallowyn

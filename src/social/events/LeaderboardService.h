/*
 * Declares the service that keeps one leaderboard model, reads pages of standings from the server
 * and gives out milestone and rank rewards. Pages can be asked for by user, by rank or by a list
 * of users, and a private helper takes the server call to make as a parameter. The model is shared
 * with callers, with a change event beside it, and the service takes part in loading and saving
 * under its own key.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/social/ILeaderboardService.h"
#include "contracts/social/SocialDefinitions.h"

namespace vallowyn {

class ILTEService;
class IRewardService;
class IServerAPI;
class ISharedPlayerService;
class ITieredRewardService;
class TelemetryAPI;

// Reports the player's score in an event to the game server, and turns the final standing into rewards.
class LeaderboardService final : public Scope,
                                 public ILeaderboardService,
                                 public IPersistableService,
                                 public IInitializable {
public:
    LeaderboardService(TelemetryAPI& telemetry, IServerAPI& server, IRewardService& rewards,
                       ITieredRewardService& tieredRewards, ILTEService& events, ISharedPlayerService& player);

    // Hands out a reference to the service's own pointer, so a caller that must keep the model
    // copies the shared_ptr.
    const std::shared_ptr<LeaderboardModel>& GetModel() const override { return _leaderboard; }
    const Event<>& OnModelChanged() const override { return _modelChanged; }
    Task<ServiceResponse<std::shared_ptr<LeaderboardModel>>> UpdateLeaderboard(std::string id,
                                                                               double amountAdded) override;
    Task<Page> GetLeaderboard(std::string userId) override;
    Task<Page> GetLeaderboard(int rank) override;
    Task<Page> GetLeaderboard(std::vector<std::string> userIds) override;
    RewardString GetMilestoneRewards() const override;
    Task<RewardString> GetRankRewards() override;
    Task<> ClaimRewards() override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "leaderboards"; }
    bool IsContextualData() const override { return false; }
    Task<> LoadUserData(std::string userDataJson) override;
    // The model exists from construction, so a player without saved data needs nothing made here.
    Task<> CreateDefaultUserData() override { return CompletedTask(); }
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;
    Task<> Initialize() override;

private:
    using PageCall = Task<Page> (IServerAPI::*)(GetLeaderboardRequest);

    // The member pointer selects the IServerAPI call, so one helper fits any call that takes this
    // request and returns a page.
    Task<Page> ReadPage(PageCall call, GetLeaderboardRequest request);
    void ForgetStanding();

    // These are borrowed, not owned: whatever is passed to the constructor must outlive this
    // service.
    TelemetryAPI& _telemetry;
    IServerAPI& _server;
    IRewardService& _rewards;
    ITieredRewardService& _tieredRewards;
    ILTEService& _events;
    ISharedPlayerService& _player;

    std::shared_ptr<LeaderboardModel> _leaderboard = std::make_shared<LeaderboardModel>();
    DefinitionMap<const LeaderboardDefinition> _definitions;
    Event<> _modelChanged;
};

} // namespace vallowyn

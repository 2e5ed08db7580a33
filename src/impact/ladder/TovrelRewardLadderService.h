/*
 * Declares the service that answers where a player stands on a ladder of rewards and lets the
 * current one be claimed. The rules sit in two ladder lists and a repeat index, the player's state
 * in one shared model, and the persistence methods move that state in and out as text. The getters
 * hand out references to these members, so callers see later changes to them.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "contracts/backend/IPersistableService.h"
#include "contracts/impact/ITovrelRewardLadderService.h"

namespace vallowyn {

// Forward declarations are enough here, because the class only keeps references to these types.
class IResourceService;
class IRewardService;
class IUserDataCache;
class IVIPService;
class TelemetryAPI;

// The rules of the tree-point ladder, and the player's place on it.
class TovrelRewardLadderService final : public Scope, public ITovrelRewardLadderService, public IPersistableService {
public:
    // The services are kept as references, so each must outlive this object.
    TovrelRewardLadderService(TelemetryAPI& telemetry, IUserDataCache& saves, IResourceService& resources,
                              IRewardService& rewards, IVIPService& vip);

    // A caller who copies the pointer stays with that model, while one who keeps the reference
    // follows whatever _model points to.
    const std::shared_ptr<TovrelRewardLadderModel>& GetModel() const override { return _model; }
    const Ladder& GetLadder() const override { return _ladder; }
    const Ladder& GetLadderRepeatableItems() const override { return _ladderRepeated; }
    std::shared_ptr<TovrelRewardLadderLevel> GetLadderItemForLevel(int level) const override;

    ServiceResponse<std::shared_ptr<ResourceModel>> GetLadderResourceModel() override;
    int GetPointsRequiredForCurrentLadderItem() const override;
    ServiceResponse<bool> CanClaimCurrentLadderItem() override;
    ServiceResponse<bool> ClaimCurrentLadderItem() override;
    ServiceResponse<Reward> GetShareReward() const override;
    ServiceResponse<bool> ProcessShareReward() override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "tovrelRewardLadder"; }
    // The tree points are the player's wherever they are, and so is the ladder they climb.
    bool IsContextualData() const override { return false; }
    std::optional<std::string> FoldContextSections(const std::map<std::string, std::string>& byContext) const override;
    // The text is taken by value, so a coroutine body still owns it after a suspension.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

private:
    std::shared_ptr<TovrelRewardLadderLevel> CurrentRung() const;
    bool IsLadderComplete() const;

    TelemetryAPI& _telemetry;
    IUserDataCache& _saves;
    IResourceService& _resources;
    IRewardService& _rewards;
    IVIPService& _vip;

    Ladder _ladder;
    Ladder _ladderRepeated;                  // from the first repeat point on
    // Empty means there is no such index, which 0 could not express since it is a valid position.
    std::optional<int> _ladderRepeatAtIndex; // the last repeat point
    // Created with the service, so GetModel has a model to give before any user data is loaded.
    std::shared_ptr<TovrelRewardLadderModel> _model = std::make_shared<TovrelRewardLadderModel>();
};

} // namespace vallowyn

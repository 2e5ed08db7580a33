#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <string>

#include "core/ServiceResponse.h"
#include "core/rewards/Reward.h"
#include "support/backend/BackendTest.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class Services;
class ActivityLogService;
class AdWatchService;
class AllTaskServicesWrapper;
class AnimalAbilityService;
class AnimalService;
class BoostService;
class ContentDiscoveryService;
class ContentResolutionService;
class ContextualPlayerService;
class CostOverrideService;
class DailyTaskService;
class DeeplinkService;
class ExternalImageLoader;
class FormulaService;
class GameTimeService;
class GeneratorService;
class GroupService;
class GuidProvider;
class HeadStartRewardService;
class IAPService;
class IBackendManager;
class IDynamicLinkAPI;
class IGameContextManager;
class IRealtimeDatabaseAPI;
class IServerAPI;
class IUserDataCache;
class InboxService;
class LTEService;
class LeaderboardService;
class LocalizationService;
class MaintenanceService;
class MergeObjectSourceService;
class MergeService;
class NarrativeService;
class NarrativeStepRunner;
class NodeService;
class NotificationContextService;
class NotificationService;
class OfflineAccumulationService;
class PermissionService;
class PlantableService;
class PlayerConditions;
class PushNotificationService;
class RandomGenerator;
class ResourceService;
class RewardService;
class SceneObjectMapper;
class SetPieceService;
class SharedContextUtil;
class SharedPlayerService;
class SpawnerService;
class StoreService;
class StoryMessageService;
class TagService;
class TaskChainService;
class TelemetryAPI;
class TieredRewardService;
class TimeProvider;
class TovrelRewardLadderService;
class TovrelService;
class TradeService;
class TreeOrderCelebrations;
class UpgradeService;
class VIPService;
class WeeklyRewardService;
class ZoneService;

// Every service of the running game, by reference. A test includes the header of each one that it uses, so that a
// change to one service's header rebuilds only the tests that use it.
struct GameServices {
    IGameContextManager& Contexts;
    IUserDataCache& Saves;
    IServerAPI& Server;
    IBackendManager& Backend;
    TelemetryAPI& Telemetry;
    IRealtimeDatabaseAPI& Database;
    IDynamicLinkAPI& Links;
    GuidProvider& Ids;
    GameTimeService& GameTime;
    TimeProvider& ServerTime;
    DeeplinkService& Deeplinks;
    ExternalImageLoader& Images;
    TagService& Tags;
    ContentDiscoveryService& ContentDiscovery;
    PlayerConditions& Conditions;
    RewardService& Rewards;
    TieredRewardService& TieredRewards;
    LocalizationService& Localization;
    NotificationService& Notifications;
    SharedPlayerService& SharedPlayer;
    ContextualPlayerService& ContextualPlayer;
    PushNotificationService& Push;
    VIPService& Vip;
    BoostService& Boosts;
    LTEService& Events;
    TovrelService& Tovrel;
    FormulaService& Formulas;
    PermissionService& Permissions;
    RandomGenerator& RandomNumbers;
    LeaderboardService& Leaderboard;
    ResourceService& Resources;
    TovrelRewardLadderService& Ladder;
    TreeOrderCelebrations& TreeCelebrations;
    MergeService& Merge;
    AnimalAbilityService& Abilities;
    AnimalService& Animals;
    SpawnerService& Spawners;
    ActivityLogService& ActivityLog;
    GroupService& Groups;
    HeadStartRewardService& HeadStarts;
    WeeklyRewardService& WeeklyRewards;
    PlantableService& Plantables;
    GeneratorService& Generators;
    UpgradeService& Upgrades;
    StoryMessageService& StoryMessages;
    TaskChainService& TaskChains;
    NodeService& Nodes;
    ZoneService& Zones;
    SetPieceService& SetPieces;
    StoreService& Store;
    IAPService& Purchases;
    AdWatchService& AdWatch;
    InboxService& Inbox;
    CostOverrideService& CostOverrides;
    SharedContextUtil& SharedContext;
    TradeService& Trades;
    NarrativeService& Narrative;
    DailyTaskService& DailyTasks;
    OfflineAccumulationService& OfflineAccumulation;
    MergeObjectSourceService& MergeObjectSources;
    NotificationContextService& Reminders;
    MaintenanceService& Maintenance;
    ContentResolutionService& ContentResolution;
    SceneObjectMapper& SceneObjects;
    AllTaskServicesWrapper& AllTasks;
    NarrativeStepRunner& NarrativeSteps;
};

// The services of a run, by reference.
std::unique_ptr<GameServices> ServicesOf(Services& game);

// Every real service against the local server, over a few rows of data. Only the outside world is faked.
//
//     Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2"}, {"id": "MO_Seed2"}])");
//     Start();
//     Grant("RR:G:MergeObject:MO_Seed1:2");
//     Restart();
//     EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 2);
//
// "Core" and "Event" begin with the sheets of tests/fixtures/rules, and every other sheet empty.
class GameTest : public BackendTest {
protected:
    GameTest();
    ~GameTest() override;
    void TearDown() override;

    // Replaces a sheet, for the next start.
    void Sheet(const std::string& type, std::string json, const std::string& context = "Core");
    // A player condition that the player's level is at least `level`, as a sheet writes it: JSON text in quotes.
    static std::string LevelCondition(int level);
    // The sheets of one plant, the bush P_Coin on a meadow, which pays 10 R_IdleCurrency a minute and is tended by the
    // common fox A_Fox of level 1. `collectsByItself` makes the bush's generator collect without a tap.
    void SheetCoinBush(bool collectsByItself);

    // Launches the game: a new run, the services, and the default context. Whatever was not saved is gone.
    void Start();
    // Saves first.
    void Restart();
    void SwitchContext(const std::string& context); // loads nothing if that context is the current one

    GameServices& Game() { return *_game; }

    ServiceResponse<Rewards> Grant(const std::string& rewardString, RewardContext context = RewardContext::None);
    double Balance(const std::string& resourceId);

    // Makes a view model as its view would, with the form's state if it takes one, and lets its first refresh run.
    template <class T>
    std::shared_ptr<T> Open(std::any state = {}) {
        auto viewModel = MakeViewModel<T>();
        if constexpr (std::derived_from<T, IViewModelWithState>) viewModel->SetRawState(state);
        viewModel->Enable();
        RunFrames();
        return viewModel;
    }

private:
    std::unique_ptr<Services> _services;
    std::unique_ptr<GameServices> _game;
};

} // namespace vallowyn

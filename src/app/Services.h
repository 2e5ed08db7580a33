/*
 * Builds the whole set of game services simply by initialising fields from top to bottom. The
 * first fields fetch what start-up left in the locator, and each later one is given services
 * declared above it, so the order of declaration is the dependency graph and cannot be rearranged
 * freely. Where two services need each other, one takes the other in its constructor and the
 * return link is made afterwards by CloseCircles. The remaining private methods publish the
 * finished set to the registries that the rest of the game asks.
 */
#pragma once

#include "animals/AnimalAbilityService.h"
#include "animals/AnimalService.h"
#include "backend/images/ExternalImageLoader.h"
#include "backend/links/DeeplinkService.h"
#include "backend/maintenance/MaintenanceService.h"
#include "backend/notifications/NotificationContextService.h"
#include "backend/notifications/NotificationService.h"
#include "backend/notifications/PushNotificationService.h"
#include "backend/server/GuidProvider.h"
#include "backend/server/TimeProvider.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IDynamicLinkAPI.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/backend/IUserDataCache.h"
#include "core/lookup/ContentResolutionService.h"
#include "core/lookup/FormulaService.h"
#include "core/lookup/LocalizationService.h"
#include "core/lookup/TagService.h"
#include "core/services/ServiceLocator.h"
#include "core/telemetry/Telemetry.h"
#include "economy/ads/AdWatchService.h"
#include "economy/resources/ResourceService.h"
#include "economy/resources/SharedContextUtil.h"
#include "economy/rewards/RewardService.h"
#include "economy/rewards/TieredRewardService.h"
#include "economy/store/CostOverrideService.h"
#include "economy/store/IAPService.h"
#include "economy/store/StoreService.h"
#include "economy/vip/VIPService.h"
#include "impact/ladder/TovrelRewardLadderService.h"
#include "impact/trees/TovrelService.h"
#include "impact/trees/TreeOrderCelebrations.h"
#include "island/clock/GameTimeService.h"
#include "island/clock/OfflineAccumulationService.h"
#include "island/generators/BoostService.h"
#include "island/generators/GeneratorService.h"
#include "island/map/NodeService.h"
#include "island/map/SetPieceService.h"
#include "island/map/ZoneService.h"
#include "island/plantables/PlantableService.h"
#include "island/upgrades/UpgradeService.h"
#include "merge/RandomGenerator.h"
#include "merge/board/MergeService.h"
#include "merge/sources/MergeObjectSourceService.h"
#include "merge/spawners/SpawnerService.h"
#include "narrative/chapters/NarrativeService.h"
#include "narrative/discovery/ContentDiscoveryService.h"
#include "narrative/screens/NarrativeStepRunner.h"
#include "narrative/story/StoryMessageService.h"
#include "progression/daily/DailyTaskService.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/player/PermissionService.h"
#include "progression/player/PlayerConditions.h"
#include "progression/player/SharedPlayerService.h"
#include "progression/tasks/AllTaskServicesWrapper.h"
#include "progression/tasks/TaskChainService.h"
#include "sdk/Sdk.h"
#include "social/events/HeadStartRewardService.h"
#include "social/events/LTEService.h"
#include "social/events/LeaderboardService.h"
#include "social/events/WeeklyRewardService.h"
#include "social/group/ActivityLogService.h"
#include "social/group/GroupService.h"
#include "social/inbox/InboxService.h"
#include "social/trade/TradeService.h"
#include "ui/shell/SceneObjectMapper.h"

namespace vallowyn {

// Every service of one run, made in a fixed order once the player has logged in. This is the one place that knows them
// all: they hold each other by plain reference, and end together.
//
// Making it also fills the locator and the service container, which its owner empties before dropping it.
class Services final : public Scope {
public:
    // The locator must already hold the contexts, the save cache, the server API and the backend,
    // since the field initialisers require them before the constructor body runs.
    explicit Services(const Sdk& outside);
    ~Services() override;

    // What start-up has made before.
    const Sdk Outside;
    // Bound once, while the services are made. Emptying the locator or entering something else
    // later does not change what the services refer to, but the objects behind these references
    // have to outlive them.
    IGameContextManager& Contexts = ServiceLocator::Require<IGameContextManager>();
    IUserDataCache& Saves = ServiceLocator::Require<IUserDataCache>();
    IServerAPI& Server = ServiceLocator::Require<IServerAPI>();
    IBackendManager& Backend = ServiceLocator::Require<IBackendManager>();
    // The three parts of the backend are dereferenced without a check, so it must have them all by
    // the time the services are made. Backend has to stay above these lines.
    TelemetryAPI& Telemetry = *Backend.Telemetry();
    IRealtimeDatabaseAPI& Database = *Backend.Database();
    IDynamicLinkAPI& Links = *Backend.DynamicLinks();

    // Gets a generator of its own, seeded by a single draw from the shared one. Making ids
    // afterwards does not advance the shared sequence.
    GuidProvider Ids{Random(Random::Shared().NextBits())};
    GameTimeService GameTime;
    TimeProvider ServerTime{Server};
    DeeplinkService Deeplinks{Links};
    // The reader is a static function, so the loader needs no pointer back to this object. It may
    // be named here although it is declared further down, because field initialisers see the
    // complete class.
    ExternalImageLoader Images{Outside.Http, ReadDownloadedPicture};
    TagService Tags;
    ContentDiscoveryService ContentDiscovery{Telemetry};
    // Made with nothing and handed to many services below, then given the players, task chains and
    // map in CloseCircles. A constructor that asked it a question would do so before it has
    // anything to answer from.
    PlayerConditions Conditions;
    RewardService Rewards{Telemetry, Saves, Conditions};
    TieredRewardService TieredRewards{Rewards};
    // Takes telemetry by address where its neighbours take a reference. It is not the only object
    // of its class in a run: Run keeps another for failures that come before the services.
    LocalizationService Localization{&Telemetry, Outside.Settings};
    NotificationService Notifications{Telemetry, Outside.Notifications};
    SharedPlayerService SharedPlayer{Telemetry, Backend, Saves, Notifications, Outside.Settings};
    ContextualPlayerService ContextualPlayer{Telemetry};
    PushNotificationService Push{Outside.Push, Outside.Attribution};
    VIPService Vip{Telemetry, SharedPlayer};
    BoostService Boosts;
    LTEService Events;
    TovrelService Tovrel{Telemetry, Server, SharedPlayer, Push, Rewards, Outside.Http};
    FormulaService Formulas;
    PermissionService Permissions{Telemetry};
    RandomGenerator RandomNumbers;
    // Sits between Rewards and Resources for a reason: it takes Rewards and TieredRewards, and
    // Resources in turn takes it. Ladder then needs Resources, so the chain has to keep this
    // direction.
    LeaderboardService Leaderboard{Telemetry, Server, Rewards, TieredRewards, Events, SharedPlayer};
    ResourceService Resources{Telemetry, Leaderboard, Vip};
    TovrelRewardLadderService Ladder{Telemetry, Saves, Resources, Rewards, Vip};
    TreeOrderCelebrations TreeCelebrations;
    MergeService Merge{Telemetry, Conditions, RandomNumbers, Ids};
    AnimalAbilityService Abilities{GameTime, Formulas, Tovrel};
    AnimalService Animals{Telemetry};
    SpawnerService Spawners{Ids, RandomNumbers, Rewards};
    ActivityLogService ActivityLog{Telemetry, Database, Server, Outside.ProfanityFilter};
    GroupService Groups{Telemetry, SharedPlayer, ActivityLog, Server, Database, Links};
    HeadStartRewardService HeadStarts{Groups, TieredRewards};
    WeeklyRewardService WeeklyRewards{Groups, TieredRewards};
    // Knows nothing of generators yet. Generators takes Plantables in its constructor, and the way
    // back is added later.
    PlantableService Plantables{Telemetry, Ids};
    GeneratorService Generators{Ids, Plantables};
    UpgradeService Upgrades{Ids, Generators, Rewards, Boosts};
    StoryMessageService StoryMessages;
    // Joins rewards, merging, groups, animals and story messages, so all of these come first.
    // SetPieces, Store, Trades and AllTasks take it and have to stay below.
    TaskChainService TaskChains{Conditions, Telemetry, Rewards, Merge, Groups, Animals, StoryMessages, Server};
    NodeService Nodes{Telemetry, Plantables, Animals};
    ZoneService Zones{Nodes, Conditions};
    SetPieceService SetPieces{TaskChains, Nodes, Conditions, Rewards, Zones};
    StoreService Store{Telemetry, Conditions, Rewards, Animals, TaskChains, Merge, ContentDiscovery, Vip, Permissions};
    // Needs Store and so follows it, while Rewards, made long before, is told of Purchases only in
    // CloseCircles.
    IAPService Purchases{Outside.Billing, Rewards, Store, SharedPlayer, Saves};
    // The one service that is given the whole set of outside services; the others get the single
    // part they use.
    AdWatchService AdWatch{Telemetry,    Plantables,       Boosts, Rewards,     Ids,
                           SharedPlayer, ContextualPlayer, Vip,    Permissions, Outside};
    InboxService Inbox{Contexts, Links,   Telemetry, SharedPlayer, Database,
                       Server,   Rewards, Deeplinks, Saves,        Outside.AddressOpener};
    CostOverrideService CostOverrides{Merge, Plantables, Store, AdWatch, Permissions};
    SharedContextUtil SharedContext{Resources, Contexts};
    TradeService Trades{TaskChains, Groups, SharedPlayer, ActivityLog, Merge, Server, Database};
    NarrativeService Narrative{Conditions, Telemetry, Rewards, Outside.Settings};
    DailyTaskService DailyTasks{Telemetry, Rewards, RandomNumbers, ContentDiscovery, Narrative};
    OfflineAccumulationService OfflineAccumulation{Telemetry, Generators, AdWatch, Rewards,  SharedContext,
                                                   Formulas,  GameTime,   Server,  Resources};
    MergeObjectSourceService MergeObjectSources{Plantables,       Store,   Animals, Merge, TaskChains,
                                                ContentDiscovery, Rewards, Spawners};
    // The inner braces make one argument that carries all the dependencies. They are matched by
    // position, so a new entry has to go where the receiving type declares it.
    NotificationContextService Reminders{{Notifications, TaskChains, AdWatch, Store, Plantables, Narrative,
                                          Localization, GameTime, Generators, ContextualPlayer, SharedPlayer, Tovrel,
                                          Ladder, Vip}};
    MaintenanceService Maintenance{Server, Database};
    ContentResolutionService ContentResolution;
    SceneObjectMapper SceneObjects;
    AllTaskServicesWrapper AllTasks{TaskChains, DailyTasks};
    // Listens once the island has loaded.
    NarrativeStepRunner NarrativeSteps{{Narrative, StoryMessages, Rewards, Saves, Generators, TaskChains, AdWatch,
                                        ContextualPlayer, Contexts, Plantables, Nodes, DailyTasks, Permissions,
                                        Localization}};

private:
    static PicturePtr ReadDownloadedPicture(std::string name, std::string bytes);

    // Has to name every service that is a scope; a field added above is not picked up by itself.
    void AdoptAll();
    void AddToSave();
    void AddToLocator();
    // Needs all fields to be made, and has to run before the services are put to work.
    void CloseCircles();
    void AddToContexts();
    void AddToContainer();
};

} // namespace vallowyn

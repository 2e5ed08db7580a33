/*
 * Wires the services of a run together once they have been made. The members already exist when
 * the constructor body starts, so its steps only connect them: they are adopted into one scope,
 * listed for the save and the static data, and published in the locator and the container.
 * CloseCircles supplies the references that constructor arguments could not carry, before the two
 * background calls at the end start. The lists are kept apart on purpose of order: save sections,
 * static data and construction each follow their own sequence, so moving an entry in one list
 * leaves the others as they are.
 */
#include "app/Services.h"

#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

// Takes a mixed list of members and hands to the owner those that are scopes. The fold over the
// comma operator visits them from left to right, so the order of the arguments is the order of
// adoption. Members are taken by reference and nothing is copied; they have to live as long as the
// owner, which holds here because they are its own fields.
template <class... Members>
void AdoptScopes(Scope& owner, Members&... members) {
    const auto adopt = [&owner]<class Member>(Member& member) {
        // The test is made at compile time for each member type, so a service that is no scope
        // costs nothing and can still stand in the list. It asks for public inheritance: a service
        // that derived from Scope privately would be passed over without an error.
        if constexpr (std::derived_from<Member, Scope>) owner.Adopt(member);
    };
    (adopt(members), ...);
}

} // namespace

Services::Services(const Sdk& outside) : Outside(outside) {
    AdoptAll();
    AddToSave();
    AddToLocator();
    // Until this has run, services such as Rewards and Conditions exist but lack what they are
    // handed late. Anything that makes them work, rather than just storing a reference to them,
    // belongs after it.
    CloseCircles();
    AddToContexts();
    AddToContainer();

    // Both calls come last, so whatever they reach finds the services connected and published.
    // Their results are detached and not awaited: the constructor can return before the server
    // time has arrived or the notifications are ready, and no code may take either for granted at
    // that point.
    ServerTime.UpdateTime().Detach();
    Notifications.Initialize().Detach();
}

// Out of line, so that whoever drops the services does not compile the destruction of every one of them.
Services::~Services() {
    // Runs in the destructor body, when every member is still whole. Members are destroyed only
    // afterwards, in reverse order of declaration, and several hold references to services
    // declared below them, which go first. Rewards, for example, outlives Resources and Merge, so
    // work that still uses such references has to end here and not in the member destructors.
    EndScope();
}

void Services::AdoptAll() {
    // Names the members made by this class. The references taken from the locator, such as
    // Contexts and Saves, are left out because start-up made those objects and they do not end
    // with the services. A new service has to be added by hand; one that is a scope and is
    // forgotten here still compiles but is not adopted.
    AdoptScopes(*this, Ids, GameTime, ServerTime, Deeplinks, Tags, ContentDiscovery, Conditions, Rewards, TieredRewards,
                Localization, Notifications, SharedPlayer, ContextualPlayer, Push, Vip, Boosts, Events, Tovrel,
                Formulas, Permissions, RandomNumbers, Leaderboard, Resources, Ladder, Merge, Abilities, Animals,
                Spawners, ActivityLog, Groups, Plantables, Generators, Upgrades, StoryMessages, TaskChains, Nodes,
                Zones, SetPieces, Store, Purchases, AdWatch, Inbox, CostOverrides, SharedContext, Trades, Narrative,
                DailyTasks, OfflineAccumulation, MergeObjectSources, Reminders, Maintenance, ContentResolution,
                SceneObjects, AllTasks, NarrativeSteps, Images);
    AdoptScopes(*this, HeadStarts, WeeklyRewards);
    AdoptScopes(*this, TreeCelebrations);
}

// Turns the bytes of a download into a picture through the content of the engine that is current
// at the time of the call, not at the time the image loader was made. Name and bytes are taken by
// value and moved on, so a large download is not copied again here.
PicturePtr Services::ReadDownloadedPicture(std::string name, std::string bytes) {
    return Engine::Current().GetContent().ReadPicture(std::move(name), std::move(bytes));
}

// Sections are loaded, initialised and saved in this order.
void Services::AddToSave() {
    // The type in angle brackets is the interface a service is entered under, which need not be
    // evident from the field name. The sequence is not that of construction: Animals comes before
    // Merge, and Generators and Upgrades before Plantables, although the members are declared the
    // other way round. Sorting this list to match the header would change the order in which
    // sections are loaded and saved.
    Saves.AddService<IContentDiscoveryService>(ContentDiscovery);
    Saves.AddService<ISharedPlayerService>(SharedPlayer);
    Saves.AddService<IContextualPlayerService>(ContextualPlayer);
    Saves.AddService<IPushNotificationService>(Push);
    Saves.AddService<IVIPService>(Vip);
    Saves.AddService<ITovrelService>(Tovrel);
    Saves.AddService<IPermissionService>(Permissions);
    Saves.AddService<ILeaderboardService>(Leaderboard);
    Saves.AddService<IResourceService>(Resources);
    Saves.AddService<ITovrelRewardLadderService>(Ladder);
    Saves.AddService<IAnimalService>(Animals);
    Saves.AddService<IMergeService>(Merge);
    Saves.AddService<ISpawnerService>(Spawners);
    Saves.AddService<IActivityLogService>(ActivityLog);
    Saves.AddService<IGroupService>(Groups);
    Saves.AddService<IGeneratorService>(Generators);
    Saves.AddService<IUpgradeService>(Upgrades);
    Saves.AddService<IPlantableService>(Plantables);
    Saves.AddService<ITaskChainService>(TaskChains);
    Saves.AddService<INodeService>(Nodes);
    Saves.AddService<IZoneService>(Zones);
    Saves.AddService<IStoreService>(Store);
    Saves.AddService<IAdWatchService>(AdWatch);
    Saves.AddService<IInboxService>(Inbox);
    Saves.AddService<ICostOverrideService>(CostOverrides);
    Saves.AddService<INarrativeService>(Narrative);
    Saves.AddService<IDailyTaskService>(DailyTasks);

    // These two are entered without an interface, through a different call from the sections
    // above. That is why AddToLocator names both of them itself, while it leaves out the services
    // listed with an interface.
    Saves.AddInitializableService(Maintenance);
    Saves.AddInitializableService(SetPieces);
}

// The services of the save are in it already.
void Services::AddToLocator() {
    ServiceLocator::Register<IGameTimeService>(GameTime);
    ServiceLocator::Register<IDeeplinkService>(Deeplinks);
    ServiceLocator::Register<IExternalImageLoader>(Images);
    // Entered under the class itself, whereas the container offers the same object as ITagService.
    // A lookup has to use the key of the registry it asks.
    ServiceLocator::Register<TagService>(Tags);
    ServiceLocator::Register<IRewardService>(Rewards);
    ServiceLocator::Register<ITieredRewardService>(TieredRewards);
    ServiceLocator::Register<ILocalizationService>(Localization);
    ServiceLocator::Register<IFormulaService>(Formulas);
    ServiceLocator::Register<IRandomGenerator>(RandomNumbers);
    ServiceLocator::Register<IStoryMessageService>(StoryMessages);
    ServiceLocator::Register<ISetPieceService>(SetPieces);
    ServiceLocator::Register<ISharedContextUtil>(SharedContext);
    ServiceLocator::Register<IMaintenanceService>(Maintenance);
    ServiceLocator::Register<IContentResolutionService>(ContentResolution);
    ServiceLocator::Register<ISceneObjectMapper>(SceneObjects);
    // The merge service is entered with the save as IMergeService; this adds the narrower lookup
    // interface for the same object, so both keys lead to one board state.
    ServiceLocator::Register<IMergeLookup>(Merge);
}

// Hands over the services that did not exist yet when their users were made.
void Services::CloseCircles() {
    // Rewards is made early because many constructors need it, while much of what it uses is made
    // later. TaskChains shows the circle: it takes Rewards in its constructor, and Rewards is
    // given TaskChains here. Only references change hands, so a dependency may itself still be
    // waiting for its own call further down.
    Rewards.RegisterDependencies(Resources, Merge, Animals, TaskChains, ContextualPlayer, SharedPlayer, StoryMessages,
                                 ContentDiscovery, GameTime, Tovrel, Permissions, Groups, Purchases, Localization,
                                 Nodes, Vip, Zones);
    Animals.RegisterDependencies(Rewards, Plantables, Abilities, Resources, Events, GameTime, Conditions, TaskChains,
                                 ContentDiscovery, Localization, SetPieces);
    // Generators and AdWatch both take Plantables in their constructors, so Plantables can learn
    // of them only now.
    Plantables.RegisterDependencies(Formulas, Generators, Boosts, Rewards, Animals, Merge, ContextualPlayer, AdWatch,
                                    Permissions);
    GameTime.RegisterDependencies(Telemetry, ContextualPlayer, Generators, Plantables, Store, AllTasks, Permissions);
    // Plantables and ContextualPlayer each receive the other in this method, so neither could have
    // been a constructor argument of the other.
    ContextualPlayer.RegisterDependencies(Plantables, Rewards, TaskChains, Animals, Merge, SetPieces);
    ActivityLog.RegisterDependencies(Groups);
    Conditions.RegisterDependencies(ContextualPlayer, Vip, TaskChains, Animals, SetPieces, Nodes);
    Merge.RegisterDependencies(Formulas, Rewards, Permissions, TaskChains, StoryMessages, Spawners);
    // Reminders is built from the shared player and is among the last members, so this link can
    // only be made after construction.
    SharedPlayer.RegisterDependencies(Reminders);
}

// Each context's static data is loaded in this order.
void Services::AddToContexts() {
    // Pointers are used because an initializer list cannot hold references. The sequence again
    // differs from construction: Purchases is second here, though its constructor needs Store,
    // which is far down this list. A service whose static data builds on that of another has to
    // stand below it.
    const std::initializer_list<IStaticDataService*> inOrder{&GameTime,
                                                             &Purchases,
                                                             &ContentDiscovery,
                                                             &Tags,
                                                             &Rewards,
                                                             &Permissions,
                                                             &SharedPlayer,
                                                             &ContextualPlayer,
                                                             &Resources,
                                                             &Merge,
                                                             &Animals,
                                                             &TaskChains,
                                                             &Generators,
                                                             &Plantables,
                                                             &Upgrades,
                                                             &Boosts,
                                                             &ActivityLog,
                                                             &Groups,
                                                             &Store,
                                                             &AdWatch,
                                                             &Tovrel,
                                                             &Ladder,
                                                             &Trades,
                                                             &Narrative,
                                                             &StoryMessages,
                                                             &TieredRewards,
                                                             &Abilities,
                                                             &Formulas,
                                                             &Inbox,
                                                             &Events,
                                                             &Leaderboard,
                                                             &OfflineAccumulation,
                                                             &MergeObjectSources,
                                                             &Reminders,
                                                             &Spawners,
                                                             &Localization,
                                                             &ContentResolution,
                                                             &Nodes,
                                                             &SetPieces,
                                                             &Zones,
                                                             &Vip,
                                                             &CostOverrides,
                                                             &DailyTasks};
    for (IStaticDataService* service : inOrder) Contexts.RegisterStaticDataService(*service);
}

// What view models and commands may resolve.
void Services::AddToContainer() {
    // The container belongs to the application and not to this object, so the entries do not
    // vanish by themselves when the services are destroyed. It is no mirror of the locator: the
    // image loader and the scene object mapper are entered only there by this class, trades and
    // boosts only here.
    ServiceContainer& container = ServiceContainer::Application();
    container.Replace<IServerAPI>(Server);
    container.Replace<TelemetryAPI>(Telemetry);
    container.Replace<ITimeProvider>(ServerTime);
    container.Replace<IIAPService>(Purchases);
    container.Replace<IContentDiscoveryService>(ContentDiscovery);
    container.Replace<ITagService>(Tags);
    container.Replace<IMergeObjectSourceService>(MergeObjectSources);
    container.Replace<IRewardService>(Rewards);
    container.Replace<IPermissionService>(Permissions);
    container.Replace<IGameTimeService>(GameTime);
    container.Replace<ISharedPlayerService>(SharedPlayer);
    container.Replace<IContextualPlayerService>(ContextualPlayer);
    container.Replace<IPlayerConditions>(Conditions);
    container.Replace<IResourceService>(Resources);
    container.Replace<IMergeService>(Merge);
    // A second key for the object of the line above, so code that only looks things up need not
    // ask for the whole merge service.
    container.Replace<IMergeLookup>(Merge);
    container.Replace<IFormulaService>(Formulas);
    container.Replace<IAnimalService>(Animals);
    container.Replace<IAnimalAbilityService>(Abilities);
    container.Replace<ITaskChainService>(TaskChains);
    container.Replace<IGeneratorService>(Generators);
    container.Replace<IPlantableService>(Plantables);
    container.Replace<IUpgradeService>(Upgrades);
    container.Replace<IBoostService>(Boosts);
    container.Replace<IActivityLogService>(ActivityLog);
    container.Replace<IGroupService>(Groups);
    container.Replace<IStoreService>(Store);
    container.Replace<IAdWatchService>(AdWatch);
    container.Replace<ITovrelService>(Tovrel);
    container.Replace<ITovrelRewardLadderService>(Ladder);
    // Resolved by its concrete class, like the telemetry above, so a request has to name that
    // class.
    container.Replace<TreeOrderCelebrations>(TreeCelebrations);
    container.Replace<ITradeService>(Trades);
    container.Replace<IOfflineAccumulationService>(OfflineAccumulation);
    // This and the backend, the contexts, the server and the telemetry were made before the
    // services; the container gets the very objects that the constructors were given.
    container.Replace<IUserDataCache>(Saves);
    container.Replace<IBackendManager>(Backend);
    container.Replace<IDeeplinkService>(Deeplinks);
    container.Replace<IInboxService>(Inbox);
    container.Replace<INarrativeService>(Narrative);
    container.Replace<IStoryMessageService>(StoryMessages);
    container.Replace<ITieredRewardService>(TieredRewards);
    container.Replace<ILTEService>(Events);
    container.Replace<IHeadStartRewardService>(HeadStarts);
    container.Replace<IWeeklyRewardService>(WeeklyRewards);
    container.Replace<IGameContextManager>(Contexts);
    container.Replace<ILeaderboardService>(Leaderboard);
    container.Replace<ISharedContextUtil>(SharedContext);
    container.Replace<ILocalNotificationService>(Notifications);
    container.Replace<INotificationContextService>(Reminders);
    container.Replace<IMaintenanceService>(Maintenance);
    container.Replace<ILocalizationService>(Localization);
    container.Replace<IContentResolutionService>(ContentResolution);
    container.Replace<IZoneService>(Zones);
    container.Replace<INodeService>(Nodes);
    container.Replace<ISetPieceService>(SetPieces);
    container.Replace<IDailyTaskService>(DailyTasks);
    container.Replace<IVIPService>(Vip);
    container.Replace<ICostOverrideService>(CostOverrides);
    container.Replace<IAllTaskServicesWrapper>(AllTasks);
}

} // namespace vallowyn

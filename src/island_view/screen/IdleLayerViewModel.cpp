/*
 * Brings the island screen to life and wires it to the rest of the game. Initialize sets the
 * starting state, then subscribes to broker messages and service events, and announces the screen
 * last. From there the one-second timers and the messages drive everything: handlers update bound
 * properties, pass work to a service, or add node view models. Focus is the state shared most
 * widely, since the button refreshes read it. A finished set-piece group holds a turn of the UI
 * queue, which has to be given back with UIFinished.
 */
#include "island_view/screen/IdleLayerViewModel.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IMaintenanceService.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/merge/IMergeObjectSourceService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/narrative/StoryKey.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/ILTEService.h"
#include "contracts/social/ILeaderboardService.h"
#include "contracts/social/ITradeService.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/helpers/EnumHelper.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "island_view/nodes/NodeEvents.h"
#include "island_view/screen/ZoneUnveiling.h"

namespace vallowyn {
namespace {

constexpr Logger IdleLayerViewModelLog("IdleLayerViewModel");

} // namespace

// The services are bound as references, so they must exist before this view model and outlive it.
IdleLayerViewModel::IdleLayerViewModel()
    : _forms(Require<IForms>()), _animals(Require<IAnimalService>()), _taskChains(Require<ITaskChainService>()),
      _groups(Require<IGroupService>()), _gameTime(Require<IGameTimeService>()), _adWatch(Require<IAdWatchService>()),
      _trades(Require<ITradeService>()), _sharedContext(Require<ISharedContextUtil>()),
      _sharedPlayer(Require<ISharedPlayerService>()), _leaderboard(Require<ILeaderboardService>()),
      _storyMessages(Require<IStoryMessageService>()), _treeLadder(Require<ITovrelRewardLadderService>()),
      _events(Require<ILTEService>()), _merge(Require<IMergeService>()), _permissions(Require<IPermissionService>()),
      _contexts(Require<IGameContextManager>()), _mergeSources(Require<IMergeObjectSourceService>()),
      _zones(Require<IZoneService>()), _setPieces(Require<ISetPieceService>()), _rewards(Require<IRewardService>()),
      _telemetry(Require<TelemetryAPI>()) {}

// The compiler checks the member pointers but not the strings beside them, so renaming a member
// leaves its string as it was.
void IdleLayerViewModel::Describe(Fields<IdleLayerViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("NodeViewModels", &IdleLayerViewModel::NodeViewModels)
        .Property("CurrentlySelectedNodeId", &IdleLayerViewModel::CurrentlySelectedNodeId)
        .Property("PlantableDetail", &IdleLayerViewModel::PlantableDetail)
        .Property("LockedNodeDetail", &IdleLayerViewModel::LockedNodeDetail)
        .Property("AnimalDetail", &IdleLayerViewModel::AnimalDetail)
        .Property("QuennowDetail", &IdleLayerViewModel::QuennowDetail)
        .Property("ShowingBottomDetails", &IdleLayerViewModel::ShowingBottomDetails)
        .Property("IdleCurrency", &IdleLayerViewModel::IdleCurrency)
        .Property("IdleCurrencyIcon", &IdleLayerViewModel::IdleCurrencyIcon)
        .Property("HardCurrency", &IdleLayerViewModel::HardCurrency)
        .Property("HardCurrencyIcon", &IdleLayerViewModel::HardCurrencyIcon)
        .Property("LeaderboardScore", &IdleLayerViewModel::LeaderboardScore)
        .Property("ShowAdWatch", &IdleLayerViewModel::ShowAdWatch)
        .Property("ShowBackToCore", &IdleLayerViewModel::ShowBackToCore)
        .Property("ShowGoToLTE", &IdleLayerViewModel::ShowGoToLTE)
        .Property("IsLTERunning", &IdleLayerViewModel::IsLTERunning)
        .Property("LTEButtonHeaderText", &IdleLayerViewModel::LTEButtonHeaderText)
        .Property("LTEButtonText", &IdleLayerViewModel::LTEButtonText)
        .Property("ShowStackableBoostRemainingTime", &IdleLayerViewModel::ShowStackableBoostRemainingTime)
        .Property("StackableBoostRemainingTimeText", &IdleLayerViewModel::StackableBoostRemainingTimeText)
        .Property("IdleFocused", &IdleLayerViewModel::IdleFocused)
        .Property("MergeFocused", &IdleLayerViewModel::MergeFocused)
        .Property("AdWatchSelected", &IdleLayerViewModel::AdWatchSelected)
        .Property("HighlightQuennow", &IdleLayerViewModel::HighlightQuennow)
        .Property("ShowPlayerBannerMessage", &IdleLayerViewModel::ShowPlayerBannerMessage)
        .Property("PlayerBannerMessage", &IdleLayerViewModel::PlayerBannerMessage)
        .Property("CurrentCycle", &IdleLayerViewModel::CurrentCycle)
        .Command("ShowLeaderboard", &IdleLayerViewModel::ShowLeaderboard)
        .Command("SettingButtonClick", &IdleLayerViewModel::SettingButtonClick)
        .Command("StackableAdWatchButtonClicked", &IdleLayerViewModel::StackableAdWatchButtonClicked)
        .Command("GoBackToCoreButtonClicked", &IdleLayerViewModel::GoBackToCoreButtonClicked)
        .Command("GoToLTEButtonClicked", &IdleLayerViewModel::GoToLTEButtonClicked)
        .Command("OpenRealTreeImpactForm", &IdleLayerViewModel::OpenRealTreeImpactForm)
        .Command("QuennowSelected", &IdleLayerViewModel::QuennowSelected)
        .Command("UnselectTile", &IdleLayerViewModel::UnselectTile);
}

void IdleLayerViewModel::Initialize(const UserReadGuard&) {
    MessageBroker& broker = MessageBroker::Default();
    // Comes ahead of the reward checks at the end of this method, which may open forms that have
    // to stay.
    _forms.InvalidateAll();
    _trades.Initialize();
    _mergeSources.Initialize();
    StartGameTick();

    _permissions.GetPermissions()->Permissions.Changed().Subscribe(*this, [this](const auto&) {
        RefreshAdWatch();
        UpdateLTEButtons();
    });
    // Both focus flags are set before the first refreshes, which combine IdleFocused with
    // permissions; in the other order the buttons would start from a stale focus.
    IdleFocused.Set(true);
    MergeFocused.Set(false);
    RefreshAdWatch();
    UpdateLTEButtons();
    SubscribeNavigation();

    _selection.SetTilesInteractable(true);
    broker.Subscribe<SetTilesInteractabilityEvent>(*this, [this](const SetTilesInteractabilityEvent& event) {
        _selection.SetTilesInteractable(event.InteractabilityState);
    });
    broker.Subscribe<UnselectAllEvent>(*this, [this](const auto&) { UnselectTile(); });
    InitializeServiceEvents();
    InitializeNodes();
    SubscribeBanner();
    SubscribeFirstTree();
    SubscribeSetPieces();

    // Fetched before the countdown timer is set up, because the countdown reads its expiry from
    // this model and uses -1 when there is none.
    _adWatchModel = _adWatch.GetAdWatches();
    Every(*this, TickRateInSeconds, [this] { UpdateStackableBoostRemainingTime(); });
    broker.Subscribe<NodeSelected>(*this, [this](const NodeSelected& selected) { HandleNodeSelect(selected.Id); });
    broker.Subscribe<SystemSetEnableTouchInput>(*this, [this](const SystemSetEnableTouchInput& touch) {
        _selection.SetTouchInputEnabled(touch.EnableTouchControls);
    });

    InitCurrencies();
    // Detached, so the screen does not wait for the group service's answer: the form may open well
    // after the island has been announced.
    CheckHeadStartReward().Detach();
    CheckLeaderboardReward();
    // Last, so that whatever answers the announcement with a message, such as a node selection or
    // a banner, finds the handlers already subscribed.
    AnnounceLoaded();
}

// The step is always one second, whatever time really passed: the offline return settles the rest.
void IdleLayerViewModel::StartGameTick() {
    Every(*this, TickRateInSeconds, [this] {
        _gameTime.Tick(float(TickRateInSeconds));
        _taskChains.Tick(float(TickRateInSeconds));
        _adWatch.Tick(float(TickRateInSeconds));
        _merge.Tick(float(TickRateInSeconds));
    });
}

void IdleLayerViewModel::SubscribeNavigation() {
    MessageBroker::Default().Subscribe<NavigationContextChange>(*this, [this](const NavigationContextChange& change) {
        // The selection is dropped on each navigation, even one that leads to the island again.
        // Both flags are then worked out from the target, so a target that is neither layer, such
        // as SocialLayer, clears both. The refreshes come last because they read IdleFocused: a
        // move to MergeLayer hides the ad button and the way back to the core.
        UnselectTile();
        MergeFocused.Set(change.Target == FocusTarget::MergeLayer);
        IdleFocused.Set(change.Target == FocusTarget::IdleLayer);
        RefreshAdWatch();
        UpdateLTEButtons();
    });
}

void IdleLayerViewModel::InitializeServiceEvents() {
    // The event reports changes only, so the cycle already in force is read once here.
    CurrentCycle.Set(_gameTime.CurrentCycle());
    _gameTime.OnDayNightCycleChanged().Subscribe(*this,
                                                 [this](DayNightCyclePresence cycle) { HandleDayNightChanged(cycle); });
    // The score follows the server's answers; they arrive after the gain that caused them.
    _leaderboard.OnModelChanged().Subscribe(*this, [this] { SetLeaderboardButton(); });
}

void IdleLayerViewModel::HandleDayNightChanged(DayNightCyclePresence dayNight) {
    CurrentCycle.Set(dayNight);
    _animals.RefreshAllAnimalVisualStatus();
}

// Each message starts a wait of its own, and whichever wait ends hides the banner, whatever it shows by then.
void IdleLayerViewModel::SubscribeBanner() {
    MessageBroker::Default().Subscribe<PlayerBannerMessageUpdated>(*this, [this](const auto& banner) {
        // An empty message hides the banner at once.
        ShowPlayerBannerMessage.Set(!banner.Message.empty());
        PlayerBannerMessage.Set(banner.Message);
        After(*this, BannerSeconds, [this] { ShowPlayerBannerMessage.Set(false); });
    });
}

void IdleLayerViewModel::SubscribeFirstTree() {
    MessageBroker::Default().Subscribe<ResourceGrantedEvent>(
        *this, [this](const ResourceGrantedEvent& grant) { HandleFirstTree(grant); });
}

// Tells the player service when tree points first reach the cost of the current ladder item.
// Grants of other resources are ignored, and so is everything after the first completed level.
// Without a ladder model the points alone decide.
void IdleLayerViewModel::HandleFirstTree(const ResourceGrantedEvent& grant) {
    if (grant.ResourceId != EnumHelper<CurrencyType>::Name(CurrencyType::R_TovrelPoints)) return;
    const auto& ladder = _treeLadder.GetModel();
    if (ladder && ladder->LevelsCompleted.Value() > 0) return;
    // The sum is the balance after the grant: with 100 points required, 20 on top of 80 qualifies
    // and 19 does not.
    if (grant.Amount + grant.PreviousBalance >= _treeLadder.GetPointsRequiredForCurrentLadderItem()) {
        _sharedPlayer.UpdateFirstTreeGranted();
    }
}

void IdleLayerViewModel::SubscribeSetPieces() {
    MessageBroker& broker = MessageBroker::Default();
    // If the screen goes away in the middle of a story, the closing event can no longer reach it,
    // so the queue's turn is given back here.
    AtScopeEnd([this] {
        if (_isPlayingGroupStory) MessageBroker::Default().Publish(UIFinished{UIEventType::SetPieceGroupUnlock, [] {}});
    });
    broker.Subscribe<TaskChainCompletedEvent>(*this, [this](const TaskChainCompletedEvent& completed) {
        _setPieces.HandleTaskChainComplete(completed.TaskChainId);
    });
    broker.Subscribe<SetPieceGroupCompleted>(
        *this, [this](const SetPieceGroupCompleted& group) { HandleSetPieceGroupCompleted(group); });
    broker.Subscribe<ZoneUnlocked>(*this, [this](const ZoneUnlocked& unlocked) {
        // The new zone's nodes get their view models before its unveiling is queued and the set
        // pieces are refreshed.
        UpdateNodes();
        ZoneUnveiling::Queue(_zones, unlocked.ZoneId);
        _setPieces.Refresh();
    });
}

void IdleLayerViewModel::HandleSetPieceGroupCompleted(const SetPieceGroupCompleted& group) {
    // A group whose reward holds no story has nothing to play, so its turn ends immediately and
    // the queue can move on.
    if (const auto story = _rewards.TryGetReward(group.Reward, RewardType::StoryMessage)) return PlayGroupStory(*story);
    MessageBroker::Default().Publish(UIFinished{UIEventType::SetPieceGroupUnlock, [] {}});
}

// The group's story plays inside the group's own turn of the queue, with the island in view: a turn of its own would
// wait behind this one for ever. The turn ends when the story closes, when nothing could be shown, or with the screen.
// A conversation that was open when the group was finished reads on into the group's lines, which leaves nothing for
// the turn to show.
void IdleLayerViewModel::PlayGroupStory(const Reward& story) {
    if (_isPlayingGroupStory) return;
    _isPlayingGroupStory = true;
    const auto finish = [this] {
        // The closing event and the failure branch below can both call this for the same story.
        // The exchange lets only the first call through, so UIFinished goes out once. The flag is
        // already down when it is published, so a group whose turn starts in response can play its
        // own story.
        if (!std::exchange(_isPlayingGroupStory, false)) return;
        // This drops the subscription the lambda may be running from, so the line after it uses
        // nothing captured.
        _groupStory.Clear();
        MessageBroker::Default().Publish(UIFinished{UIEventType::SetPieceGroupUnlock, [] {}});
    };
    MessageBroker& broker = MessageBroker::Default();
    // This also reaches the screen's own navigation handler, which drops the selection and brings
    // the island's buttons back.
    broker.Publish(NavigationContextChange{FocusTarget::IdleLayer});
    // Subscribed before playback is requested, so a story that closes during the call still ends
    // the turn.
    broker.Subscribe<CloseStoryMessagesEvent>(_groupStory, [finish](const auto&) { finish(); });
    const auto shown = _storyMessages.PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars);
    if (shown.HasError() || !shown.Response) {
        const auto key = StoryKeyToRewardArgs(story.Id);
        // Only decides whether to warn. A message that has already been played explains why
        // nothing was shown; a story id that yields no key counts as unread and is logged. The
        // turn ends in either case.
        const bool wasRead =
            key && _storyMessages.HasStoryMessageBeenPlayed(key->ChainId, key->MessageId, false).Response;
        if (!wasRead)
            IdleLayerViewModelLog.Warn(
                "The story of a finished set-piece group could not be shown; the group's turn ends without it.");
        finish();
    }
}

void IdleLayerViewModel::AnnounceLoaded() {
    // The definition can be null, in which case the telemetry carries an empty context id.
    const auto& context = _contexts.GetCurrentContext().Definition();
    _telemetry.LogTelemetry(TagEvent::LoadedIntoGame,
                            {{"Context", context ? context->Id : std::string()},
                             {"TimestampUTC", TimeHelper::FormatDateTimeString(TimeHelper::GetDateTimeFromUnix(
                                                  TimeHelper::CurrentUTCTimeInSeconds()))}});
    MessageBroker::Default().Publish(IdleLayerLoaded{});
    // The pan waits five frames after IdleLayerLoaded and is left out when no active initial node
    // is found. The tag report follows it either way.
    AfterFrames(*this, InitialPanDelayFrames, [] {
        if (auto pan = ZoneUnveiling::FindActiveInitialNode()) MessageBroker::Default().Publish(*pan);
        MessageBroker::Default().Publish(TagsReported(TagEvent::LoadedIntoGame));
    });
}

void IdleLayerViewModel::InitializeNodes() {
    for (const std::shared_ptr<NodeModel>& node : _zones.GetActiveNodes())
        if (node) AddNode(node);
}

// Nodes only ever arrive while the screen lives: an opened zone brings its own, and those already shown stay as they
// are.
void IdleLayerViewModel::UpdateNodes() {
    const std::vector<std::shared_ptr<NodeModel>> active = _zones.GetActiveNodes();
    // Since nodes are only added, equal counts mean there is nothing new. With 12 shown and 15
    // active, the loop passes over the 12 whose ids are in the map and adds the other three. A
    // null entry in the active list keeps the counts apart, but the id check still prevents
    // duplicates.
    if (NodeViewModels.size() == active.size()) return;
    for (const std::shared_ptr<NodeModel>& node : active)
        if (node && !_nodeViewModelById.contains(node->NodeId)) AddNode(node);
}

void IdleLayerViewModel::AddNode(const std::shared_ptr<NodeModel>& node) {
    auto viewModel = MakeViewModelFrom<NodeViewModel>(NodeViewModel::Data{node});
    // The list and the map share one view model: the list is what the screen exposes, the map is
    // what the selection looks nodes up in. Adding to the list has to come first, because the move
    // below empties the local pointer.
    NodeViewModels.Add(viewModel);
    _nodeViewModelById.insert_or_assign(node->NodeId, std::move(viewModel));
}

void IdleLayerViewModel::HandleNodeSelect(const std::string& id) {
    _selection.HandleNodeSelect(id);
    // Read back from the selection rather than copied from the argument, so the property shows
    // what the selection settled on.
    CurrentlySelectedNodeId.Set(_selection.CurrentlySelectedNodeId());
}

void IdleLayerViewModel::UnselectTile() {
    _selection.UnselectTile();
}

void IdleLayerViewModel::QuennowSelected() {
    _selection.QuennowSelected();
}

// The node views follow the screen: their subscriptions to the nodes and the broker end with it.
void IdleLayerViewModel::OnDispose() {
    // Going through the list is enough, as the map holds the same objects.
    for (const std::shared_ptr<NodeViewModel>& viewModel : NodeViewModels) viewModel->Dispose();
}

} // namespace vallowyn

/*
 * Runs one reward presentation at a time as a state machine whose states drive the bound
 * properties. A request from the message broker, or one already running in the UI queue, is kept
 * in _rewardFlowEvent; TriggerRewardFlow then builds the states and starts the machine. Button
 * commands do not move the flow themselves but run the handlers attached to the matching
 * RewardFlowAction. While _rewardFlowEvent is set the queue's turn is open, and Close and
 * OnDispose both clear it before they publish UIFinished, so a turn is not ended twice.
 */
#include "store_ui/flow/RewardBoxViewModel.h"

#include <algorithm>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/TransitionOptions.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/TypeName.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "store_ui/flow/RewardFlowStates.h"
#include "store_ui/flow/RewardPageStates.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/UIQueue.h"

namespace vallowyn {
namespace {

constexpr Logger RewardBoxViewModelLog("RewardBoxViewModel");

// Keeps the order of the grant. With no match the result is empty, and the page that takes it is
// still built.
std::vector<Reward> OfType(const std::vector<Reward>& rewards, RewardType type) {
    std::vector<Reward> found;
    std::ranges::copy_if(rewards, std::back_inserter(found), [&](const Reward& reward) { return reward.Type == type; });
    return found;
}

// Tree points come as an ordinary resource reward, so only the id tells them apart. The same test
// keeps them off the resource page and picks them for their own page, so the two cannot disagree.
bool IsTreePoints(const Reward& reward) {
    return reward.Type == RewardType::Resource && reward.Id == EnumName(CurrencyType::R_TovrelPoints);
}

// Returns a copy, so the result does not depend on the vector staying alive. Without a match it is
// empty, and matches after the first are not looked at.
std::optional<Reward> First(const std::vector<Reward>& rewards, auto matches) {
    const auto found = std::ranges::find_if(rewards, matches);
    return found == rewards.end() ? std::nullopt : std::optional<Reward>(*found);
}

} // namespace

// Ids start at 1 and the counter only goes up, so a removed handler's id is not handed out again
// and a late Remove cannot hit a newer handler.
int RewardFlowAction::Add(Handler handler) {
    _handlers.emplace_back(++_nextId, std::move(handler));
    return _nextId;
}

// An id that is no longer in the list removes nothing.
void RewardFlowAction::Remove(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

void RewardFlowAction::Invoke() const {
    // Because of the copy, a handler that an earlier one removes during this call still runs, and
    // one added during it waits for the next call. It also keeps a handler alive while it detaches
    // itself.
    const auto handlers = _handlers;
    for (const auto& [id, handler] : handlers) handler();
}

// The four RewardFlowAction members are left out here: they are for the states of the flow, while
// the view reaches them through the commands.
void RewardBoxViewModel::Describe(Fields<RewardBoxViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("ShowRewardFlow", &RewardBoxViewModel::ShowRewardFlow)
        .Property("ShowRewardBox", &RewardBoxViewModel::ShowRewardBox)
        .Property("OpenUnopenedPanelVisible", &RewardBoxViewModel::OpenUnopenedPanelVisible)
        .Property("IsBoxOpened", &RewardBoxViewModel::IsBoxOpened)
        .Property("ShowTextPrompt", &RewardBoxViewModel::ShowTextPrompt)
        .Property("RewardsPanelVisible", &RewardBoxViewModel::RewardsPanelVisible)
        .Property("SummaryPanelVisible", &RewardBoxViewModel::SummaryPanelVisible)
        .Property("ShowSkipButton", &RewardBoxViewModel::ShowSkipButton)
        .Property("ShowBorderGlow", &RewardBoxViewModel::ShowBorderGlow)
        .Trigger("NextRewardTrigger", &RewardBoxViewModel::NextRewardTrigger)
        .Property("RewardBoxUnopenedIcon", &RewardBoxViewModel::RewardBoxUnopenedIcon)
        .Property("RewardBoxOpenedIcon", &RewardBoxViewModel::RewardBoxOpenedIcon)
        .Property("AnimalCardVM", &RewardBoxViewModel::AnimalCardVM)
        .Property("ShowAnimalCardRewards", &RewardBoxViewModel::ShowAnimalCardRewards)
        .Property("ResourceVM", &RewardBoxViewModel::ResourceVM)
        .Property("ShowResourceRewards", &RewardBoxViewModel::ShowResourceRewards)
        .Property("MergeObjectVM", &RewardBoxViewModel::MergeObjectVM)
        .Property("ShowMergeObjectRewards", &RewardBoxViewModel::ShowMergeObjectRewards)
        .Property("BadgeVM", &RewardBoxViewModel::BadgeVM)
        .Property("ShowBadgeRewards", &RewardBoxViewModel::ShowBadgeRewards)
        .Property("UpgradeVM", &RewardBoxViewModel::UpgradeVM)
        .Property("ShowUpgradeRewards", &RewardBoxViewModel::ShowUpgradeRewards)
        .Property("RealTreePointVM", &RewardBoxViewModel::RealTreePointVM)
        .Property("ShowRealTreePointReward", &RewardBoxViewModel::ShowRealTreePointReward)
        .Property("TovrelRewardVM", &RewardBoxViewModel::TovrelRewardVM)
        .Property("ShowTovrelRewards", &RewardBoxViewModel::ShowTovrelRewards)
        .Property("VipVM", &RewardBoxViewModel::VipVM)
        .Property("ShowVipRewards", &RewardBoxViewModel::ShowVipRewards)
        .Property("Summary", &RewardBoxViewModel::Summary)
        .Command("NextReward", &RewardBoxViewModel::NextReward)
        .Command("OpenBox", &RewardBoxViewModel::OpenBox)
        .Command("SkipButtonClicked", &RewardBoxViewModel::SkipButtonClicked)
        .Command("Close", &RewardBoxViewModel::Close);
}

RewardBoxViewModel::RewardBoxViewModel() = default;

// The states hold a reference to this object, so they are torn down here, while all its fields
// still exist.
RewardBoxViewModel::~RewardBoxViewModel() {
    DisposeStateMachine();
}

void RewardBoxViewModel::Register(ServiceContainer& services) {
    auto& resources = services.Require<IResourceService>();
    auto& taskChains = services.Require<ITaskChainService>();
    auto& animals = services.Require<IAnimalService>();
    auto& merge = services.Require<IMergeLookup>();
    auto& plantables = services.Require<IPlantableService>();
    _telemetryAPI = &services.Require<TelemetryAPI>();
    // The audio producer and the UI queue are fetched with Resolve rather than Require, and each
    // use of them tests for null first.
    _audioProducer = services.Resolve<IAudioProducer>();
    auto& texts = services.Require<ILocalizationService>();
    auto& ladder = services.Require<ITovrelRewardLadderService>();
    auto& vip = services.Require<IVIPService>();
    _uiQueue = services.Resolve<UIQueue>();
    // The struct is made of references, which cannot be set later, so it sits in an optional until
    // all its services are known. GetServices reads it unchecked and must not be called before
    // this point.
    _services.emplace(RewardFlowServices{resources, taskChains, merge, animals, plantables, texts, ladder, vip});
}

void RewardBoxViewModel::Initialize(const UserReadGuard&) {
    MessageBroker::Default().Subscribe<UIRequested>(*this, [this](const UIRequested& requested) {
        // The broker carries requests for every kind of queued UI, so those for other kinds are
        // passed over.
        if (requested.Type == UIEventType::RewardBox) OnRewardBoxRequested(requested.State);
    });
    // A turn that began before the island was there, as that of a purchase delivered during the start-up does, was
    // announced to nobody. It is taken up now, or the reward would never show and the queue would wait for ever.
    if (const std::any* running = _uiQueue ? _uiQueue->RunningRequest(UIEventType::RewardBox) : nullptr) {
        const std::any state = *running; // the request goes from the queue if its turn ends at once
        OnRewardBoxRequested(state);
    }
}

// A flow that goes with its scene still ends its turn, or the presentations after it would never start.
void RewardBoxViewModel::OnDispose() {
    // The exchange tests and clears in one step. After Close has run there is no event left, and
    // nothing is published a second time.
    if (!std::exchange(_rewardFlowEvent, std::nullopt)) return;
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RewardBox});
}

// A turn that cannot be presented is ended at once, or every presentation after it would wait for ever.
void RewardBoxViewModel::OnRewardBoxRequested(const std::any& state) {
    // The pointer form of any_cast gives null for an empty value as well as for another type,
    // instead of throwing. The warning then tells the two cases apart with has_value.
    const auto* request = std::any_cast<RewardBoxItemRequestedEvent>(&state);
    if (!request) {
        RewardBoxViewModelLog.Warn(state.has_value()
                                       ? "A reward box request carries no reward box event; its turn is ended"
                                       : "A reward box request came without its rewards; its turn is ended");
        MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RewardBox});
        return;
    }
    _rewardFlowEvent = *request;
    TriggerRewardFlow();
}

// Does nothing without a stored request. The order matters: the summary is emptied before the
// states are built, because they add their lines while being constructed, and the machine starts
// only once the time and box id are recorded.
void RewardBoxViewModel::TriggerRewardFlow() {
    if (!_rewardFlowEvent) return;
    Summary.Reset({});
    const RewardBoxItemRequestedEvent& request = *_rewardFlowEvent;
    InitializeStateMachine(request.Box, request.Rewards, request.RewardContext, request.ForceChestOpeningFlow,
                           request.RewardOptions);
    _startTimeUtcMilliseconds = TimeHelper::CurrentUTCTimeInMilliseconds();
    // Kept as a copy of its own, since Close drops the request before it sends its telemetry. A
    // grant without a box leaves the id empty.
    _currentRewardBoxId = request.Box ? request.Box->Id : "";
    _stateTransitionTable->Start();
}

// Builds the states and the transitions between them, without starting the machine. Each page is
// wired in whatever the rewards are, so a page with nothing to show must also raise its own event
// to let the flow go on. A boxed grant that is not skipped goes through start, opening, resources,
// tree points, merge objects, VIP, animals and summary.
void RewardBoxViewModel::InitializeStateMachine(const std::shared_ptr<RewardBoxDefinition>& box,
                                                const std::vector<Reward>& rewards, RewardContext rewardContext,
                                                bool forceBox, const RewardOptions& options) {
    // Close leaves the old machine in place when another reward box is waiting, so it is cleared
    // here before the new one is built.
    DisposeStateMachine();

    // Each page makes its summary lines as it is made, so this order is the order of the summary.
    auto start = std::make_unique<RewardStartState>(*this, rewards, box, rewardContext, forceBox);
    auto opening = std::make_unique<RewardBoxOpeningState>(*this, box);
    std::vector<Reward> resources;
    std::ranges::copy_if(rewards, std::back_inserter(resources), [](const Reward& reward) {
        return reward.Type == RewardType::Resource && !IsTreePoints(reward);
    });
    auto resourcePage = std::make_unique<RewardResourceState>(*this, std::move(resources), options);
    auto mergePage = std::make_unique<RewardMergeObjectState>(*this, OfType(rewards, RewardType::MergeObject));
    auto animalPage = std::make_unique<RewardAnimalState>(*this, OfType(rewards, RewardType::AnimalCard));
    auto treePage = std::make_unique<RewardRealTreePointState>(*this, First(rewards, IsTreePoints), options);
    // The VIP page gets only whether such a reward exists, not the reward itself.
    const bool hasVip = First(rewards, [](const Reward& reward) { return reward.Type == RewardType::VIP; }).has_value();
    auto vipPage = std::make_unique<RewardVipState>(*this, hasVip);
    auto summary = std::make_unique<RewardSummaryState>(*this);

    using enum RewardFlowEvents;
    StateTransitionTableBuilder<RewardFlowEvents> builder;
    // Each transition belongs to the state added just before it. The order of showing is set here
    // and differs from the order of construction above: tree points come right after resources,
    // and animals last. REWARD_SKIPPED leads to the summary from every other state, and the
    // summary has no way out, as Close ends the flow.
    builder.AddState(*start)
        .AddStateTransition(REWARDED_WITH_BOX, *opening)
        .AddStateTransition(REWARDED_WITHOUT_BOX, *resourcePage)
        .AddStateTransition(REWARD_SKIPPED, *summary)
        .AddState(*opening)
        .AddStateTransition(BOX_OPENED, *resourcePage)
        .AddStateTransition(REWARD_SKIPPED, *summary)
        .AddState(*resourcePage)
        .AddStateTransition(RESOURCE_DISPLAYED, *treePage)
        .AddStateTransition(REWARD_SKIPPED, *summary)
        .AddState(*treePage)
        .AddStateTransition(REAL_TREE_POINT_DISPLAYED, *mergePage)
        .AddStateTransition(REWARD_SKIPPED, *summary)
        .AddState(*mergePage)
        .AddStateTransition(MERGE_OBJECT_DISPLAYED, *vipPage)
        .AddStateTransition(REWARD_SKIPPED, *summary)
        .AddState(*vipPage)
        .AddStateTransition(VIP_BENEFITS_DISPLAYED, *animalPage)
        .AddStateTransition(REWARD_SKIPPED, *summary)
        .AddState(*animalPage)
        .AddStateTransition(ANIMAL_DISPLAYED, *summary)
        .AddStateTransition(REWARD_SKIPPED, *summary)
        .AddState(*summary);
    _stateTransitionTable = builder.Build();
    _stateTransitionTable->OnStateChanged.Subscribe(*this, [](RewardFlowState*, RewardFlowState* current) {
        RewardBoxViewModelLog.Debug("RewardBoxViewModel | State changed to: {0}", ShortTypeName(typeid(*current)));
    });
    _stateTransitionTable->SetInitialState(*start);

    // The machine was wired to the state objects themselves. Moving the pointers leaves those
    // objects where they are, and _states keeps them alive until DisposeStateMachine.
    _states.push_back(std::move(start));
    _states.push_back(std::move(opening));
    _states.push_back(std::move(resourcePage));
    _states.push_back(std::move(mergePage));
    _states.push_back(std::move(animalPage));
    _states.push_back(std::move(treePage));
    _states.push_back(std::move(vipPage));
    _states.push_back(std::move(summary));
}

// The machine goes first, so that no state is left with a listener on its events.
void RewardBoxViewModel::DisposeStateMachine() {
    // The null test lets this run again with nothing to do, as when the destructor follows Close.
    if (_stateTransitionTable) _stateTransitionTable->Dispose();
    _stateTransitionTable.reset();
    _states.clear();
}

// A tap does nothing while no handler is attached, so a state decides by attaching and detaching
// whether it can be tapped through.
void RewardBoxViewModel::NextReward() {
    if (OnNext.HasHandlers()) OnNext.Invoke();
}

void RewardBoxViewModel::OpenBox() {
    if (OnOpenBox.HasHandlers()) OnOpenBox.Invoke();
}

// The telemetry goes out after the handlers have run, and also when none was attached.
void RewardBoxViewModel::SkipButtonClicked() {
    if (OnSkip.HasHandlers()) OnSkip.Invoke();
    SendTelemetry(TagEvent::SkippedRewardBoxFlow);
}

void RewardBoxViewModel::Close() {
    if (!_rewardFlowEvent) return; // a second tap on a closing summary
    // Cleared before anything is published, so that a repeated Close or a later OnDispose finds
    // the turn already ended.
    _rewardFlowEvent.reset();
    ShowRewardFlow.Set(false);
    RewardsPanelVisible.Set(false);
    SummaryPanelVisible.Set(false);
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(UIFinished{.Type = UIEventType::RewardBox});
    SendTelemetry(TagEvent::ClosedRewardBox);
    // The next flow covers the screen again with its own swipe, so the screen stays covered until the last one.
    if (_uiQueue && _uiQueue->GetQueueCountForUIEventType(UIEventType::RewardBox) > 0) return;

    // Reached when no further reward box is queued, or when there is no queue at all. Only then is
    // the close reported as a tag and the covering swipe taken away.
    broker.Publish(TagsReported(TagEvent::ClosedRewardBox));
    broker.Publish(ShowSwipeEvent{.IsVisible = true,
                                  .SortingLayerOverride = ShowSwipeEvent::RewardSortingLayer,
                                  .Transition = SwipeTransition::SwipeOut});
    // On the early return above, the machine stays until the next flow's InitializeStateMachine
    // replaces it.
    DisposeStateMachine();
}

// The elapsed time counts from TriggerRewardFlow, in milliseconds: a start at 1000000 and a call
// at 1004500 report 4500.
void RewardBoxViewModel::SendTelemetry(TagEvent name) const {
    const std::int64_t elapsed = TimeHelper::CurrentUTCTimeInMilliseconds() - _startTimeUtcMilliseconds;
    _telemetryAPI->LogTelemetry(name, {{"RewardBoxDefinitionId", _currentRewardBoxId}, {"ElapsedTimeUtcMs", elapsed}});
}

// Without an audio producer the flow runs on in silence.
void RewardBoxViewModel::PlayAudio(bool isRare) {
    if (_audioProducer) _audioProducer->PlayAudioEventByName(isRare ? RareSfxPath : NormalSfxPath);
}

void RewardBoxViewModel::PlayRewardAppearAudio() {
    if (_audioProducer) _audioProducer->PlayAudioEventByName(RewardAppearPath);
}

} // namespace vallowyn

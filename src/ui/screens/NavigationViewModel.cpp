/*
 * Runs the navigation bar: it tracks which layer is in focus, opens the forms and scenes behind
 * the tabs, and feeds their badges. Commands do not set the focus themselves. They publish a
 * NavigationContextChange, and the handler subscribed here makes the change, so a request
 * published from elsewhere takes the same path. Badges are filled once at the start and then
 * follow events and timers. The pledge check and the tree progress share two flags, which decide
 * together whether the tree offer shows. Register must run before Initialize, which uses the
 * services it stores.
 */
#include "ui/screens/NavigationViewModel.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/impact/ImpactDefinitions.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/merge/MergeEvents.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/social/GroupModel.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

// Shown by the button of the community island, which is not open yet.
constexpr const char* ComingSoonTitle = "LOC_NAVIGATION_COMINGSOON_TITLE";
constexpr const char* ComingSoonText = "LOC_NAVIGATION_COMINGSOON_TEXT";

std::string CountText(int count) {
    return std::to_string(count);
}

} // namespace

void NavigationViewModel::Describe(Fields<NavigationViewModel>& fields) {
    using Self = NavigationViewModel;
    fields.Base<ViewModelBase>()
        .Property("NavigationFocusTarget", &Self::NavigationFocusTarget)
        .Property("Permissions", &Self::Permissions)
        .Property("BeeBotAvailable", &Self::BeeBotAvailable)
        .Property("InactivePlantableAvailable", &Self::InactivePlantableAvailable)
        .Property("NewGeneratorsCompleteBadgeEnabled", &Self::NewGeneratorsCompleteBadgeEnabled)
        .Property("NewGeneratorsCompleteQuantity", &Self::NewGeneratorsCompleteQuantity)
        .Property("NewTasksNotificationBadgeEnabled", &Self::NewTasksNotificationBadgeEnabled)
        .Property("NewTasksQuantity", &Self::NewTasksQuantity)
        .Property("MergeLayerNotificationBadgeEnabled", &Self::MergeLayerNotificationBadgeEnabled)
        .Property("NewItemsQuantityInMergeLayer", &Self::NewItemsQuantityInMergeLayer)
        .Property("AnimalCollectionNotificationBadgeEnabled", &Self::AnimalCollectionNotificationBadgeEnabled)
        .Property("NewAnimalsQuantity", &Self::NewAnimalsQuantity)
        .Property("SocialRewardAvailable", &Self::SocialRewardAvailable)
        .Property("StoreLayerNotificationBadgeEnabled", &Self::StoreLayerNotificationBadgeEnabled)
        .Property("ConnectionUnstable", &Self::ConnectionUnstable)
        .Property("RealTreeImpactSelected", &Self::RealTreeImpactSelected)
        .Property("RealTreeAvailable", &Self::RealTreeAvailable)
        .Property("RealTreeIcon", &Self::RealTreeIcon)
        .Property("RealTreeCurrency", &Self::RealTreeCurrency)
        .Property("ShowRealTree", &Self::ShowRealTree)
        .Property("ShowImpact", &Self::ShowImpact)
        .Property("NewTreesBadgeEnabled", &Self::NewTreesBadgeEnabled)
        .Property("NewTreesQuantity", &Self::NewTreesQuantity)
        .Property("PledgeNotificationEnabled", &Self::PledgeNotificationEnabled)
        .Property("ShowStorageButton", &Self::ShowStorageButton)
        .Command("OpenFtueLayer", &Self::OpenFtueLayer)
        .Command("OpenIdleLayer", &Self::OpenIdleLayer)
        .Command("OpenSocialLayer", &Self::OpenSocialLayer)
        .Command("OpenMergeLayer", &Self::OpenMergeLayer)
        .Command("OpenTasksLayer", &Self::OpenTasksLayer)
        .Command("OpenAnimalLayer", &Self::OpenAnimalLayer)
        .Command("OpenMergeStorageLayer", &Self::OpenMergeStorageLayer)
        .Command("OpenStoreLayer", &Self::OpenStoreLayer)
        .Command("OpenRealTreeImpactForm", &Self::OpenRealTreeImpactForm)
        .Command("ItemDroppedOnStorage", &Self::ItemDroppedOnStorage);
}

// Stores plain pointers that the other methods use without a null check, so each service has to
// exist by the time this runs.
void NavigationViewModel::Register(ServiceContainer& services) {
    _sceneFlow = &services.Require<ISceneFlow>();
    _forms = &services.Require<IForms>();
    _telemetry = &services.Require<TelemetryAPI>();
    _dialog = &services.Require<IDialog>();
    _permissions = &services.Require<IPermissionService>();
    _tasks = &services.Require<ITaskChainService>();
    _merge = &services.Require<IMergeLookup>();
    _animals = &services.Require<IAnimalService>();
    _plantables = &services.Require<IPlantableService>();
    _groups = &services.Require<IGroupService>();
    _store = &services.Require<IStoreService>();
    _audio = &services.Require<IAudioProducer>();
    _sharedContext = &services.Require<ISharedContextUtil>();
    _sharedPlayer = &services.Require<ISharedPlayerService>();
    _tovrel = &services.Require<ITovrelService>();
    _ladder = &services.Require<ITovrelRewardLadderService>();
    _generators = &services.Require<IGeneratorService>();
    _gameTime = &ServiceLocator::Require<IGameTimeService>();
    _server = &ServiceLocator::Require<IServerAPI>();
}

// The music and the ambience go on after the bar has gone: the next scene decides about them.
void NavigationViewModel::Initialize(const UserReadGuard&) {
    // The tutorial is tested first and wins if the social scene is active as well. With neither
    // active, the bar takes itself to be in the idle scene.
    _currentScene = _sceneFlow->IsActiveScene(GameScene::TutorialLayer) ? GameScene::TutorialLayer
                    : _sceneFlow->IsActiveScene(GameScene::SocialLayer) ? GameScene::SocialLayer
                                                                        : GameScene::IdleLayer;
    _gameTime->OnDayNightCycleChanged().Subscribe(*this, [this] { UpdateDayNightAmbience(); });
    // Starts the ambience for the present time of day; the subscription above handles later
    // changes. It also sets the guid that ChangeFocusTarget needs for its sound parameter.
    UpdateDayNightAmbience();

    _backgroundMusicGuid = _audio->GetGuidFromAudioEventName(GameMusicPath);
    // The guid is looked up at once, but the music starts four seconds later.
    After(*this, 4, [this] { _audio->PlayAudioEventByGuid(_backgroundMusicGuid); });
    // These two badges are polled, as no subscription in this class refreshes them.
    Every(*this, 20, [this] {
        CheckSocialRewardBadge();
        CheckPledgeAvailabilityBadge();
    });

    // The focus gets its first value directly, since the handler that changes it is not subscribed
    // yet. It must be set before the focus is published below, because the handler reads the old
    // value to know which layer is being left.
    NavigationFocusTarget.Set(HomeLayer());
    UpdatePermissions();
    UpdateNewTreesBadge();
    UpdateTasksBadge();
    UpdateMergeBadge();
    UpdateAnimalsBadge();
    UpdateStoreBadge();
    SubscribeToBadges();

    // Its own handler sees this too, so every scene start reports a switch from the starting layer to itself.
    PublishFocus(NavigationFocusTarget.Value());

    SubscribeToTreePoints();
}

// Ties each badge to the events that can change it. All subscriptions and the timer belong to this
// view model. The focus handler is among them, so a focus published before this call would not
// reach NavigationFocusTarget.
void NavigationViewModel::SubscribeToBadges() {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<BeeBotRoaming>(*this,
                                    [this](const BeeBotRoaming& event) { SetBeeBotBadge(event.BeeBotIsRoaming); });
    Every(*this, 3, [this] { UpdateInactivePlantables(); });
    broker.Subscribe<ActivatedPlantableCountUpdated>(*this, [this] { UpdateInactivePlantables(); });
    // A change of permissions updates which tabs are shown and also counts the new trees again.
    _permissions->GetPermissions()->Permissions.Changed().Subscribe(*this, [this] {
        UpdatePermissions();
        UpdateNewTreesBadge();
    });
    broker.Subscribe<ForceNavigationChangeEvent>(
        *this, [this](const ForceNavigationChangeEvent& event) { DoTransition(event); });
    broker.Subscribe<NavigationContextChange>(
        *this, [this](const NavigationContextChange& change) { ChangeFocusTarget(change.Target); });
    broker.Subscribe<ActiveTaskListChangedEvent>(*this, [this] { UpdateTasksBadge(); });
    // A change on the merge grid refreshes the tasks badge as well as its own.
    broker.Subscribe<MergeGridChangedEvent>(*this, [this] {
        UpdateMergeBadge();
        UpdateTasksBadge();
    });
    broker.Subscribe<ClearMergeLayerNotificationEvent>(*this, [this] { UpdateMergeBadge(); });
    broker.Subscribe<NewAnimalNotificationEvent>(*this, [this] { UpdateAnimalsBadge(); });
    broker.Subscribe<UpdateRealTreeNotificationEvent>(*this, [this] { UpdateNewTreesBadge(); });
    broker.Subscribe<NewGeneratorsCompleteInIdle>(*this, [this] { OnNewGeneratorsCompleteInIdle(); });
    // Every form that changed the top bar hands it back on closing; only the store's own closing moves the focus.
    broker.Subscribe<RevertTopBarDisplayEvent>(*this, [this] { UpdateStoreBadge(); });
    broker.Subscribe<StoreClosedEvent>(*this, [this] {
        // The focus goes back to the layer the store was opened from, but only while the store
        // still has it. If the player has already moved to the tasks, for example, the store's
        // closing leaves the focus there.
        if (NavigationFocusTarget.Value() == FocusTarget::StoreLayer) PublishFocus(_layerUnderStore);
    });
    _server->Disconnected().Subscribe(*this, [this](bool disconnected) { ConnectionUnstable.Set(disconnected); });
}

// Follows the balance of tree points, which drives the progress and the tree offer. Without that
// currency there is nothing to follow, and the icon and the progress keep their initial values.
void NavigationViewModel::SubscribeToTreePoints() {
    const auto treePoints = _sharedContext->GetCurrency(CurrencyType::R_TovrelPoints);
    if (!treePoints) return;
    if (treePoints->Definition) RealTreeIcon.Set(treePoints->Definition->Icon);
    treePoints->Balance.Subscribe(*this, [this](double balance) { UpdateTreeProgress(balance); });
}

void NavigationViewModel::UpdatePermissions() {
    const auto& held = _permissions->GetPermissions()->Permissions;
    Permissions.Set(std::vector<std::string>(held.begin(), held.end()));
    // Must be set before ShowImpact, which reads it back. A player with the daily tasks but not
    // the trees gets ShowRealTree false and ShowImpact true.
    ShowRealTree.Set(_permissions->HasPermission(Feature::RealTree));
    // The daily tasks and the pledge open before the trees, and have no other way in than the Impact tab.
    ShowImpact.Set(ShowRealTree.Value() || _permissions->HasPermission(Feature::DailyTasks) ||
                   _permissions->HasPermission(Feature::PledgeTask));
}

void NavigationViewModel::UpdateNewTreesBadge() {
    const int count = _tovrel->GetNewAndUpdatedTreesCount();
    // The text is written even for a count of zero; the flag alone says whether there is anything
    // to announce. The tasks and animals badges work the same way.
    NewTreesBadgeEnabled.Set(count > 0);
    NewTreesQuantity.Set(CountText(count));
}

void NavigationViewModel::UpdateTasksBadge() {
    const int count = _tasks->GetTotalNewTasksNotificationQuantity();
    NewTasksNotificationBadgeEnabled.Set(count > 0);
    NewTasksQuantity.Set(CountText(count));
}

void NavigationViewModel::UpdateMergeBadge() {
    const int count = _merge->GetTotalNewItemsNotificationQuantity();
    MergeLayerNotificationBadgeEnabled.Set(count > 0);
    // Two digits are the limit here: 99 is shown as "99", while 100 becomes "99+".
    NewItemsQuantityInMergeLayer.Set(count < 100 ? CountText(count) : "99+");
}

void NavigationViewModel::UpdateAnimalsBadge() {
    const int count = _animals->GetNumberOfNewAnimals().Response;
    AnimalCollectionNotificationBadgeEnabled.Set(count > 0);
    NewAnimalsQuantity.Set(CountText(count));
}

void NavigationViewModel::UpdateStoreBadge() {
    const auto hasNews = _store->DoesStoreHaveNewItems();
    // A failed query counts as no news, so its response is not used.
    StoreLayerNotificationBadgeEnabled.Set(!hasNews.HasError() && hasNews.Response);
}

void NavigationViewModel::UpdateInactivePlantables() {
    InactivePlantableAvailable.Set(!_plantables->AreAllPlantablesActivated());
}

// While some plantables are inactive, a roaming bee bot turns their badge off and its own on, and
// the end of roaming does the reverse. With all plantables activated, only the bee bot's badge
// changes here.
void NavigationViewModel::SetBeeBotBadge(bool beeBotIsRoaming) {
    if (!_plantables->AreAllPlantablesActivated()) InactivePlantableAvailable.Set(!beeBotIsRoaming);
    BeeBotAvailable.Set(beeBotIsRoaming);
}

void NavigationViewModel::CheckSocialRewardBadge() {
    // In the social scene the badge is left as it is.
    if (_currentScene == GameScene::SocialLayer) return;
    // A player without a group entry also leaves the badge unchanged; it is not switched off.
    if (const auto member = _groups->GetLocalPlayerFromGroup()) {
        SocialRewardAvailable.Set(!member->UnclaimedWeeklyTierId.empty());
    }
}

// Looks through the active task chains for a pledge and gives it precedence over the tree offer.
// The result stays in _isPledgeAvailable, which UpdateTreeProgress reads when the balance changes.
void NavigationViewModel::CheckPledgeAvailabilityBadge() {
    if (!_permissions->HasPermission(Feature::PledgeTask)) return;
    // Cleared first, so that a pledge that has gone since the last check does not linger.
    _isPledgeAvailable = false;
    for (const auto& chain : _tasks->GetActiveTaskChains()) {
        const auto task = chain->ActiveTask.Value();
        // A chain may have no active task, so the task is tested before its type is read.
        if (task && task->TaskType == TaskType::Pledge) _isPledgeAvailable = true;
    }
    // Brings back a tree offer that became ready during a pledge: UpdateTreeProgress held it back
    // then, and the first check after the pledge has gone shows it.
    if (_isRealTreeAvailable) RealTreeAvailable.Set(!_isPledgeAvailable);
    PledgeNotificationEnabled.Set(_isPledgeAvailable);
}

// Compares the points with what the player's present ladder level requires, then decides whether
// the first tree can be offered. It runs from the balance subscription, and the share it computes
// serves both the progress display and the offer.
void NavigationViewModel::UpdateTreeProgress(double treePoints) {
    const auto& ladder = _ladder->GetLadder();
    const auto& model = _ladder->GetModel();
    // With no ladder model the player counts as being on level 0.
    const int level = model ? model->Level.Value() : 0;
    // The level is used as an index, so a level outside the ladder or an empty entry ends the
    // update and leaves the last progress and offer standing.
    if (level < 0 || level >= static_cast<int>(ladder.size()) || !ladder[level]) return;
    const auto required = static_cast<float>(ladder[level]->PointsRequired);
    // The share is not capped: 150 points of 200 give 0.75, and 250 give 1.25.
    const float share = static_cast<float>(treePoints) / required;
    RealTreeCurrency.Set(share);

    const auto player = _sharedPlayer->GetPlayer();
    const auto configuration = _tovrel->GetConfigurationDefinition();
    const std::int64_t wait = configuration ? configuration->TreeBeginPlantingTimerInSeconds : 0;
    // A grant time of 0 means that no tree has been granted, so the timer cannot be done.
    // Otherwise the wait must be fully over: with a grant at 1000 and a wait of 60, the end is
    // 1060, and a remaining time of exactly zero is still too early.
    const bool timerDone = player && player->FirstTreeGrantedAt != 0 &&
                           TimeHelper::GetTimeRemaining(player->FirstTreeGrantedAt + wait) < 0;
    // All conditions have to hold together: a known player, no first tree planted yet, enough
    // points and a finished timer. The result is stored even during a pledge, so that the pledge
    // check can show the offer later.
    _isRealTreeAvailable = player && !player->IsFirstTreePlanted && share >= 1 && timerDone;
    // An active pledge hides the tree offer until the pledge is gone.
    if (!_isPledgeAvailable) RealTreeAvailable.Set(_isRealTreeAvailable);
}

void NavigationViewModel::UpdateDayNightAmbience() {
    // The guid is empty on the first call. Later the old ambience must be stopped before the guid
    // is overwritten, as nothing else here remembers which sound is playing.
    if (!_backgroundAmbienceGuid.IsEmpty()) _audio->StopAudioEventByGuid(_backgroundAmbienceGuid);
    _backgroundAmbienceGuid =
        _audio->GetGuidFromAudioEventName(_gameTime->IsSunSet() ? GameAmbiencePathNight : GameAmbiencePathDay);
    _audio->PlayAudioEventByGuid(_backgroundAmbienceGuid);
}

// The layer that a second click on an open tab returns to. The tutorial has no focus target of its
// own and counts as the idle layer.
FocusTarget NavigationViewModel::HomeLayer() const {
    return _currentScene == GameScene::IdleLayer || _currentScene == GameScene::TutorialLayer
               ? FocusTarget::IdleLayer
               : FocusTarget::SocialLayer;
}

// Announces the focus without setting it. NavigationFocusTarget changes when the message reaches
// ChangeFocusTarget, and other listeners can follow the same message.
void NavigationViewModel::PublishFocus(FocusTarget target) const {
    MessageBroker::Default().Publish(NavigationContextChange{.Target = target});
}

void NavigationViewModel::ReportFocusTag(FocusTarget target) const {
    MessageBroker::Default().Publish(TagsReported(TagEvent::FocusTargetChanged, {std::string(EnumName(target))}));
}

// The one place where a published focus takes effect. Leaving the tasks or the store clears its
// news, since the player has seen it. Going from the tasks to the merge layer, for instance,
// clears the task notifications, logs TasksLayer as the old state and MergeLayer as the new one,
// and then stores the new focus.
void NavigationViewModel::ChangeFocusTarget(FocusTarget target) {
    // The old focus is read first and replaced last, because the clean-up, the remembered layer
    // and the telemetry all depend on it.
    const FocusTarget focus = NavigationFocusTarget.Value();
    const bool isHome = target == FocusTarget::IdleLayer || target == FocusTarget::SocialLayer;
    // The ambience gets a different parameter value on the home layers than on those that lie over
    // them.
    _audio->UpdateParamForGuid(_backgroundAmbienceGuid, DopplerParam, isHome ? 10.0f : 6.0f);
    if (focus == FocusTarget::TasksLayer && target != FocusTarget::TasksLayer) {
        _tasks->ClearNewTasksNotification();
        // Clearing the notifications does not touch the badge, so it is counted again here.
        UpdateTasksBadge();
    } else if (focus == FocusTarget::StoreLayer && target != FocusTarget::StoreLayer) {
        _store->ClearStoreNotifications();
        UpdateStoreBadge();
    }
    // Remembers where to return when the store closes. A repeated store focus is left out, as it
    // would make the store its own return target.
    if (target == FocusTarget::StoreLayer && focus != FocusTarget::StoreLayer) _layerUnderStore = focus;
    ReportFocusTag(target);
    _telemetry->LogTelemetry(TagEvent::ContextSwitch, {{"fromState", std::string(EnumName(focus))},
                                                       {"toState", std::string(EnumName(target))},
                                                       {"activeScene", std::string(EnumName(_currentScene))}});
    NavigationFocusTarget.Set(target);
}

// The button needs both the merge layer as the target and the storage permission; a move to
// another layer hides it.
void NavigationViewModel::UpdateStorageButton(FocusTarget targetLayer) {
    ShowStorageButton.Set(targetLayer == FocusTarget::MergeLayer && _permissions->HasPermission(Feature::MergeStorage));
}

void NavigationViewModel::DoSceneTransition(FocusTarget targetLayer, GameScene scene) {
    UpdateStorageButton(targetLayer);
    // A layer that already has the focus is left alone: no form closes and no scene changes.
    if (NavigationFocusTarget.Value() == targetLayer) return;
    ReportFocusTag(targetLayer);
    // The focus moves before the forms close. If closing them ends the store, its handler finds
    // the new focus and does not switch back to the layer under the store.
    PublishFocus(targetLayer);
    _forms->CloseAll();
    if (scene != _currentScene) _sceneFlow->TransitTo(scene);
}

// Opens a layer that is a form within the present scene. A click on the tab already in focus
// closes the forms and returns home if the player has the permission for it, and otherwise changes
// nothing there.
void NavigationViewModel::OpenFormLayer(FocusTarget targetLayer, FormType form) {
    UpdateStorageButton(targetLayer);
    if (NavigationFocusTarget.Value() != targetLayer) {
        PublishFocus(targetLayer);
        _forms->CloseAll();
        // With FormType::None the layer takes the focus and the forms close, but no new one opens.
        if (form != FormType::None) _forms->Open(form);
    } else if (_permissions->HasPermission(Feature::SecondClickCloses)) {
        PublishFocus(HomeLayer());
        _forms->CloseAll();
    }
}

// Carries out a focus change that another part of the game asks for, through the same methods as
// the tabs, so the badges and the top bar follow as they do for a tap.
void NavigationViewModel::DoTransition(const ForceNavigationChangeEvent& event) {
    // None means that the request has no condition. A request limited to the merge layer is
    // dropped while the tasks are in focus.
    if (event.ForceOnlyIfOnThisLayer != FocusTarget::None &&
        event.ForceOnlyIfOnThisLayer != NavigationFocusTarget.Value()) {
        return;
    }
    switch (event.Target) {
    case FocusTarget::None: return;
    case FocusTarget::IdleLayer: return OpenIdleLayer();
    case FocusTarget::MergeLayer: return OpenMergeLayer();
    case FocusTarget::SocialLayer: return OpenSocialLayer();
    case FocusTarget::TasksLayer: return OpenFormLayer(FocusTarget::TasksLayer, FormType::TaskLayerForm);
    case FocusTarget::AnimalsLayer: return OpenAnimalLayer();
    case FocusTarget::StoreLayer: return OpenStoreLayer();
    // Storage has no transition of its own, so it ends in the exception below. Leaving it in the
    // switch keeps that choice visible.
    case FocusTarget::StorageLayer: break;
    }
    throw std::out_of_range("The navigation has no way to the layer " + std::string(EnumName(event.Target)));
}

// Goes to the tutorial scene under the idle layer's focus, so the bar marks the same tab for both
// scenes.
void NavigationViewModel::OpenFtueLayer() {
    DoSceneTransition(FocusTarget::IdleLayer, GameScene::TutorialLayer);
    MessageBroker::Default().Publish(TopBarCurrencyEvents::IdleLayer);
}

void NavigationViewModel::OpenIdleLayer() {
    // The player is about to see the generators themselves, so their badge goes off even if the
    // idle layer is already in focus.
    NewGeneratorsCompleteBadgeEnabled.Set(false);
    DoSceneTransition(FocusTarget::IdleLayer, GameScene::IdleLayer);
    MessageBroker::Default().Publish(TopBarCurrencyEvents::IdleLayer);
}

// Only shows the notice; the focus, the forms and the scene stay as they are.
void NavigationViewModel::OpenSocialLayer() {
    _dialog->Show(ComingSoonTitle, ComingSoonText, DialogButtons::SeeYouSoon, {}, true);
}

void NavigationViewModel::OpenMergeLayer() {
    // Asks for a check of the new items before the form is opened or brought back, and only when
    // there are some.
    if (_merge->GetTotalNewItemsNotificationQuantity() > 0) {
        MessageBroker::Default().Publish(CheckMergeLayerNotificationsOnNavigationEvent{});
    }
    if (_forms->IsFormOpen(FormType::MergeLayerForm)) {
        // A merge form that is already open, perhaps under others, is returned to and not opened
        // again. This path skips OpenFormLayer, so it publishes no focus and does not touch the
        // storage button.
        _forms->GoBackToForm(FormType::MergeLayerForm);
    } else {
        OpenFormLayer(FocusTarget::MergeLayer, FormType::MergeLayerForm);
    }
    MessageBroker::Default().Publish(TopBarCurrencyEvents::MergeLayer);
    _newGeneratorsCompleteInIdle = _generators->GetNumberOfCompletedGenerators();
    // From the merge layer the generators are out of sight, so finished ones are announced on
    // entry. A count of zero leaves the badge as it was.
    if (_newGeneratorsCompleteInIdle >= 1) ShowGeneratorsBadge(_newGeneratorsCompleteInIdle);
}

void NavigationViewModel::OpenTasksLayer() {
    OpenFormLayer(FocusTarget::TasksLayer, FormType::TaskLayerForm);
}

// Opens over the present form and does not move the focus, so the tab that was marked stays
// marked.
void NavigationViewModel::OpenAnimalLayer() {
    _forms->OpenWithPrevious(FormType::AnimalCollectionForm);
    MessageBroker::Default().Publish(TopBarCurrencyEvents::AnimalDetails);
}

void NavigationViewModel::OpenMergeStorageLayer() {
    _forms->OpenWithPrevious(FormType::MergeStorageForm);
}

// The store opens over what is in view, and its tab lights while it is open.
void NavigationViewModel::OpenStoreLayer() {
    // Published only on the way in. ChangeFocusTarget then records the present layer as the one to
    // return to when the store closes.
    if (NavigationFocusTarget.Value() != FocusTarget::StoreLayer) PublishFocus(FocusTarget::StoreLayer);
    _forms->OpenWithPrevious(FormType::StoreForm);
    MessageBroker::Default().Publish(TopBarCurrencyEvents::StoreLayer);
}

void NavigationViewModel::OpenRealTreeImpactForm() {
    RealTreeImpactSelected.Set(true);
    // Opening the form answers the pledge notice, so it goes off without waiting for the next
    // check.
    PledgeNotificationEnabled.Set(false);
    _forms->OpenWithPrevious(FormType::GlobalImpactForm);
    MessageBroker::Default().Publish(TopBarCurrencyEvents::TovRel);
}

// Only passes the drop on as a message; the item itself is not handled here.
void NavigationViewModel::ItemDroppedOnStorage() {
    MessageBroker::Default().Publish(MergeItemDroppedOnStorage{});
}

void NavigationViewModel::OnNewGeneratorsCompleteInIdle() {
    // The badge is raised for the merge layer alone. Opening that layer counts the finished
    // generators afresh, so those that finish while another layer is in focus are picked up then.
    if (NavigationFocusTarget.Value() != FocusTarget::MergeLayer) return;
    _newGeneratorsCompleteInIdle = _generators->GetNumberOfCompletedGenerators();
    ShowGeneratorsBadge(_newGeneratorsCompleteInIdle);
}

// Only switches the badge on; OpenIdleLayer switches it off.
void NavigationViewModel::ShowGeneratorsBadge(int count) {
    NewGeneratorsCompleteBadgeEnabled.Set(true);
    NewGeneratorsCompleteQuantity.Set(CountText(count));
}

} // namespace vallowyn

/*
 * Runs the Global Impact form from opening to closing. Each new opening clears the scope of the
 * last one, puts up a loading cover, loads the tree points, daily tasks, impact figures and
 * project cards in order, then lifts the cover and announces the form as ready. Failures on the
 * way are gathered in one error list and shown together in a single dialog at the end.
 * Subscriptions tied to the form last as long as it does, while those tied to the opening scope,
 * the minute timer among them, end with the opening.
 */
#include "impact/screens/GlobalImpactViewModel.h"

#include <algorithm>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Format.h"
#include "base/text/Strings.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/impact/ImpactFormStates.h"
#include "contracts/progression/IDailyTaskService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardEnums.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger GlobalImpactViewModelLog("GlobalImpactViewModel");

// This delay is in milliseconds, while the timer interval below is in seconds.
constexpr double OpeningDelayMilliseconds = 560;
constexpr double TimerTickSeconds = 60;
// The first window starts this many levels below the number completed, and the rest of its length
// lies around and above the player's place.
constexpr int LevelsBelowTheNext = 10;
constexpr int FirstWindowLevels = 20;
constexpr int LevelsPerExtension = 10;
// Scroll positions run from 1 at the top to 0 at the bottom, so this is the last tenth of the way
// down.
constexpr float ExtendBelowScrollPosition = 0.1f;
constexpr const char* Placeholder = "--";

constexpr const char* ErrorTitleKey = "LOC_ERROR_TITLE";
constexpr const char* ErrorMessageKey = "LOC_ERROR_COULDNT_DOWNLOAD";
constexpr const char* ErrorTitleFallback = "Oops!";
constexpr const char* ErrorMessageFallback = "D Orur is having issues fetching the data. Please try again.";

std::string TextOr(const std::string& text, const char* fallback) {
    return text.empty() ? fallback : text;
}

} // namespace

void GlobalImpactViewModel::Describe(Fields<GlobalImpactViewModel>& fields) {
    using Self = GlobalImpactViewModel;
    // Bindings find these members by their strings: CarbonImpactToggleBinding asks for "IsReady"
    // by name, so a name changed here has to change there too.
    fields.Base<UiViewModel>()
        .Property("ActiveTabIndex", &Self::ActiveTabIndex)
        .Property("IsReady", &Self::IsReady)
        .Property("RealTreeTier", &Self::RealTreeTier)
        .Property("RealTreeTierProgress", &Self::RealTreeTierProgress)
        .Property("ProgressText", &Self::ProgressText)
        .Property("RealTreeTierMin", &Self::RealTreeTierMin)
        .Property("RealTreeTierMax", &Self::RealTreeTierMax)
        .Property("VipPassProgressText", &Self::VipPassProgressText)
        .Property("VipPassTimeRemaining", &Self::VipPassTimeRemaining)
        .Property("DailyTaskRefreshTimeRemaining", &Self::DailyTaskRefreshTimeRemaining)
        .Property("ShowDailyTaskRefreshTime", &Self::ShowDailyTaskRefreshTime)
        .Property("DailyTaskList", &Self::DailyTaskList)
        .Property("LadderItemList", &Self::LadderItemList)
        .Property("ActiveGlobalImpactProjects", &Self::ActiveGlobalImpactProjects)
        .Property("Pagination", &Self::Pagination)
        .Property("SelectedProjectIndex", &Self::SelectedProjectIndex)
        .Property("IsNextPageAvailable", &Self::IsNextPageAvailable)
        .Property("IsPreviousPageAvailable", &Self::IsPreviousPageAvailable)
        .Property("MaxPageIndex", &Self::MaxPageIndex)
        .Property("NewTreesBadgeEnabled", &Self::NewTreesBadgeEnabled)
        .Property("CountriesInvolvedAmount", &Self::CountriesInvolvedAmount)
        .Property("CountriesInvolvedDescription", &Self::CountriesInvolvedDescription)
        .Property("TotalTreesPlantedAmount", &Self::TotalTreesPlantedAmount)
        .Property("TotalTreesPlantedDescription", &Self::TotalTreesPlantedDescription)
        .Property("Co2SequesteredAmount", &Self::Co2SequesteredAmount)
        .Property("Co2SequesteredDescription", &Self::Co2SequesteredDescription)
        .Property("AcresOfSeaIceSavedAmount", &Self::AcresOfSeaIceSavedAmount)
        .Property("AcresOfSeaIceSavedDescription", &Self::AcresOfSeaIceSavedDescription)
        .Property("TreeSpaceAsFootballFieldsAmount", &Self::TreeSpaceAsFootballFieldsAmount)
        .Property("TreeSpaceAsFootballFieldsDescription", &Self::TreeSpaceAsFootballFieldsDescription)
        .Property("FlightOffsetAmount", &Self::FlightOffsetAmount)
        .Property("FlightOffsetDescription", &Self::FlightOffsetDescription)
        .Property("VIPEnabled", &Self::VIPEnabled)
        .Property("TreesOpen", &Self::TreesOpen)
        .Property("VIPActive", &Self::VIPActive)
        .Property("LastUpdated", &Self::LastUpdated)
        .Command("GoToDailyTasks", &Self::GoToDailyTasks)
        .Command("GoToTreeRewards", &Self::GoToTreeRewards)
        .Command("GoToGlobalImpact", &Self::GoToGlobalImpact)
        .Command("MoreInfoClicked", &Self::MoreInfoClicked)
        .Command("VipPassClicked", &Self::VipPassClicked)
        .Command("MyTreesClicked", &Self::MyTreesClicked)
        .Command("GoToNextPage", &Self::GoToNextPage)
        .Command("GoToPreviousPage", &Self::GoToPreviousPage)
        .Command("SelectProject", &Self::SelectProject)
        .Command("HandleScrollChanged", &Self::HandleScrollChanged);
}

void GlobalImpactViewModel::Register(ServiceContainer& services) {
    // The ladder, localization and resource services are used without a null check and have to be
    // registered. The permission, VIP, daily task, task chain, dialog, forms and telemetry
    // services may be absent, and the features that need them are then skipped or take a default.
    _tovrel = services.Resolve<ITovrelService>();
    _ladder = services.Resolve<ITovrelRewardLadderService>();
    _localization = services.Resolve<ILocalizationService>();
    _resources = services.Resolve<IResourceService>();
    _vip = services.Resolve<IVIPService>();
    _taskChains = services.Resolve<ITaskChainService>();
    _permissions = services.Resolve<IPermissionService>();
    _dailyTasks = services.Resolve<IDailyTaskService>();
    _dialog = services.Resolve<IDialog>();
    _forms = services.Resolve<IForms>();
    _telemetry = services.Resolve<TelemetryAPI>();
}

// Once for the life of the form, however often it is shown again.
void GlobalImpactViewModel::Subscribe(const UserReadGuard&) {
    MessageBroker& broker = MessageBroker::Default();
    // These are tied to the form and not to the opening scope; subscribing from Refresh instead
    // would add another set of handlers at each opening.
    broker.Subscribe<VIPStateUpdated>(*this, [this] { RefreshVip(); });
    broker.Subscribe<UpdateRealTreeNotificationEvent>(*this, [this] { RefreshNewTreesBadge(); });
    if (_dailyTasks) _dailyTasks->OnDailyTasksRefreshed().Subscribe(*this, [this] { RebuildDailyTasks(); });
}

// Showing the form again after a form above it has gone changes nothing; a new opening loads everything afresh and
// ends whatever the last opening still had running.
void GlobalImpactViewModel::Refresh() {
    if (!IsNewOpening()) return;
    _openedState = &CurrentState();
    // Ends the timer and the balance and ladder subscriptions of the last opening. Without this a
    // second opening would update the same properties twice for each change.
    _opening.Clear();
    RunOpening(_opening, *this).Detach();
}

// The opening's scope is the form's own, so a form that is closed or opened again stops this at its next wait.
Task<> GlobalImpactViewModel::RunOpening(const Scope&, GlobalImpactViewModel& self) {
    // Errors belong to one opening, so a dialog does not list those of an earlier one.
    self._errors.clear();
    self._isLoading = true;
    self.IsReady.Set(false);
    // Every cover put up here needs a matching call with false. That comes at the end of this
    // method, or from OnDispose if the form goes first.
    self.PublishSwipe(true);

    co_await Delay(OpeningDelayMilliseconds);
    // Detached, so the pledge form can open while the content below is still loading.
    if (self._permissions && self._permissions->HasPermission(Feature::PledgeTask)) self.DecidePledge().Detach();
    // Called once directly because the repeating timer first fires after a full interval, and the
    // countdown would stay unset until then.
    self.OnTimerTick();
    Every(self._opening, TimerTickSeconds, [&self] { self.OnTimerTick(); });

    try {
        co_await self.LoadContent();
    } catch (const OperationCancelled&) {
        // Cancellation is caught first and passed on, so that the general handler below cannot
        // record a closed or reopened form as a loading error.
        throw;
    } catch (const std::exception& failure) {
        GlobalImpactViewModelLog.Error("{}", failure.what());
        // An exception joins the error codes that the loading steps recorded themselves, and the
        // form still goes on to lift its cover.
        self._errors.emplace_back(failure.what());
    }
    // One dialog covers the whole load: if both the figures and the projects failed, the list
    // holds both codes.
    if (!self._errors.empty()) self.ShowErrorDialog();

    self.PublishSwipe(false);
    // Cleared as soon as the cover is lifted, so that OnDispose does not lift it a second time.
    self._isLoading = false;
    co_await EndOfFrame();
    // The property went to false at the start, so this is a change at each opening, and the toggle
    // binding answers it by scrolling both pages to the top.
    self.IsReady.Set(true);
    self.NotifyOnStateChange();
    self.ReportTag(TagEvent::GlobalImpactFormOpened);
}

Task<> GlobalImpactViewModel::LoadContent() {
    // Comes first because it sets TreesOpen, which decides below whether the rest is loaded. If it
    // throws, nothing further in this method runs.
    SetUpTreePoints();
    RebuildDailyTasks();
    RefreshNewTreesBadge();
    // Before the trees open the form holds only the daily tasks and the pledge, and asks the tree platform nothing
    // for tabs that it does not show.
    if (!TreesOpen.Value()) {
        ActiveTabIndex.Set(0);
        co_return;
    }
    ActiveTabIndex.Set(static_cast<int>(CurrentState().TabToSetActive));
    // An error reply here is recorded and returns normally, so the projects are still fetched. An
    // exception skips them.
    co_await LoadGlobalImpact();
    co_await GetActiveProjects();
}

// A set of tasks that has just run out is renewed first, so the time shown is that of the new set.
void GlobalImpactViewModel::OnTimerTick() {
    if (_dailyTasks) {
        (void)_dailyTasks->RollDailyTasksIfExpired();
        ShowDailyTaskRenewal();
    }
    if (_vip) _vip->CheckIfVipExpired();
}

void GlobalImpactViewModel::SetUpTreePoints() {
    const auto points = _resources->GetResource(EnumName(CurrencyType::R_TovrelPoints));
    _playerLadderModel = _ladder->GetModel();
    // The exception ends in RunOpening, which turns it into the error dialog.
    if (!points) throw std::runtime_error("There are no tree points.");
    points->Balance.Subscribe(_opening, [this](double balance) { ShowTreePoints(balance); });
    // A claim spends its points before it moves the ladder on, so the figures follow each step of the move as well.
    const auto showPoints = [this, points](int) { ShowTreePoints(points->Balance.Value()); };
    // The balance is read when the change arrives, not when the handler is made, so points already
    // spent by a claim are counted.
    _playerLadderModel->LevelsCompleted.SubscribeToChanges(_opening, showPoints);
    _playerLadderModel->Level.SubscribeToChanges(_opening, showPoints);

    // Has to run before the ladder is built below, since LadderLevels picks the paid or the free
    // rewards by VIPActive.
    RefreshVip();
    // Without a permission service the trees count as open, whereas RefreshVip treats VIP as not
    // enabled in the same case.
    TreesOpen.Set(!_permissions || _permissions->HasPermission(Feature::RealTree));
    if (!TreesOpen.Value()) return;
    const int levelsCompleted = _playerLadderModel->LevelsCompleted.Value();
    // With 25 levels completed the window starts at 15 and holds 15 to 34. With 3 completed the
    // start is held at 1, giving 1 to 20.
    LadderItemList.Set(LadderLevels(std::max(levelsCompleted - LevelsBelowTheNext, 1), FirstWindowLevels));
}

void GlobalImpactViewModel::ShowTreePoints(double balance) {
    const int required = _ladder->GetPointsRequiredForCurrentLadderItem();
    RealTreeTierMin.Set(0);
    RealTreeTierMax.Set(static_cast<float>(required));
    RealTreeTierProgress.Set(static_cast<float>(balance));
    // Shows the level being worked on, one above those completed: 4 completed gives "5".
    RealTreeTier.Set(std::to_string(_playerLadderModel->LevelsCompleted.Value() + 1));
    ProgressText.Set(Format("{0}/{1}", balance, required));
    // A balance equal to the requirement is enough. The tag goes out at every refresh that finds
    // enough points, not just at the moment the threshold is crossed.
    if (balance >= required) ReportTag(TagEvent::HasEnoughPointsToPlant);
}

// The reward tier is the one of this moment: a pass that ends while the form is open leaves the rows as they are.
std::vector<LadderItemViewModel::Data> GlobalImpactViewModel::LadderLevels(int start, int count) {
    // Remembers the first level not yet asked for, so the next extension starts there: a start of
    // 15 and a count of 20 leave 35.
    _endLevel = start + count;
    std::vector<LadderItemViewModel::Data> levels;
    for (int level = start; level < start + count; ++level) {
        const auto rung = _ladder->GetLadderItemForLevel(level);
        // A level the service does not know is skipped but still counted in the range, so the
        // result may hold fewer rows than asked for, or none past the end of the ladder.
        if (!rung) continue;
        // Each row carries the number one below the level it was looked up by, so the rung for
        // level 15 is passed on as 14.
        levels.push_back(
            {.LadderItemLevel = level - 1,
             .RewardsUponAchievingRank = (VIPActive.Value() ? rung->PaidTierRewards : rung->FreeTierRewards).ToList(),
             .TovrelLadderModel = _playerLadderModel,
             .PointsRequiredForThisLevel = rung->PointsRequired});
    }
    return levels;
}

void GlobalImpactViewModel::HandleScrollChanged(glm::vec2 position) {
    // The check for an empty list keeps scroll events from adding rows before the first window is
    // set, or while the trees are closed.
    if (position.y >= ExtendBelowScrollPosition || LadderItemList.empty()) return;
    // After a first window of 15 to 34 this adds 35 to 44, then 45 to 54. LadderLevels moves the
    // end on by itself at each call.
    LadderItemList.Append(LadderLevels(_endLevel, LevelsPerExtension));
}

void GlobalImpactViewModel::RefreshVip() {
    if (!_vip) return;
    const auto vip = _vip->GetVIP();
    // A missing VIP model counts as an inactive pass.
    const bool isActive = vip && vip->IsVIPActive();
    VIPEnabled.Set(_permissions && _permissions->HasPermission(Feature::VIP));
    VIPActive.Set(isActive);
    if (isActive) {
        const std::int64_t remaining = TimeHelper::GetTimeRemaining(vip->ExpiresAt.Value());
        VipPassProgressText.Set(TimeHelper::GetTimeRemainingStringHoursToDays(remaining, true));
        const int days = _vip->GetDefaultVipLengthInDays();
        // A default length of zero days would otherwise divide by zero.
        VipPassTimeRemaining.Set(days == 0 ? 0.f : static_cast<float>(remaining / days));
    }
    ReportTag(TagEvent::PlayerIsVip, {isActive ? "True" : "False"});
}

// A service that has no tasks for today answers with an error, and the list stays empty.
void GlobalImpactViewModel::RebuildDailyTasks() {
    // Emptied before anything is asked, so tasks of an earlier set do not stay on show when the
    // service is absent or answers with an error.
    DailyTaskList.Reset({});
    if (!_dailyTasks) return;
    const auto tasks = _dailyTasks->GetActiveDailyTasks();
    if (!tasks.HasError()) DailyTaskList.Set(tasks.Response);
    ShowDailyTaskRenewal();
}

// The first tasks stay until each is claimed, so while one of them is held there is no renewal to count down to.
void GlobalImpactViewModel::ShowDailyTaskRenewal() {
    const auto tasks = _dailyTasks->GetActiveDailyTasks();
    // An error reply counts as holding no first tasks, so the countdown is shown in that case. A
    // task without a definition is passed over.
    const bool holdsFirstTasks = !tasks.HasError() && std::ranges::any_of(tasks.Response, [](const auto& task) {
        return task->Definition && task->Definition->IsOfCategory(DailyTaskCategory::FTUETask);
    });
    ShowDailyTaskRefreshTime.Set(!holdsFirstTasks);
    if (!holdsFirstTasks) DailyTaskRefreshTimeRemaining.Set(_dailyTasks->GetTimeUntilDailyTaskRefresh());
}

void GlobalImpactViewModel::RefreshNewTreesBadge() {
    // Counts updated trees as well as new ones, so a change to a tree the player already has can
    // light the badge too.
    if (_tovrel) NewTreesBadgeEnabled.Set(_tovrel->GetNewAndUpdatedTreesCount() > 0);
}

// The platform's first answer may be a stale one, so the figures are asked for twice.
Task<> GlobalImpactViewModel::LoadGlobalImpact() {
    (void)co_await _tovrel->GetGlobalImpact();
    const auto reply = co_await _tovrel->GetGlobalImpact();
    if (reply.HasError()) {
        // Recorded but not shown here; RunOpening opens the dialog once the remaining steps have
        // had their turn.
        _errors.push_back(reply.ErrorCode);
        GlobalImpactViewModelLog.Error("Error with global impact data: {}", reply.ErrorCode);
        co_return;
    }
    // Each figure by its kind: the platform may send them in any order.
    const ImpactItemModel* countries = reply.Response->FindItem(ImpactItemType::CountriesInvolved);
    const ImpactItemModel* trees = reply.Response->FindItem(ImpactItemType::InventoryAssigned);
    // These two figures are required, and the check must stay ahead of the lines that read through
    // the pointers. The exception reaches the player as the error dialog.
    if (!countries || !trees) throw std::runtime_error("The global impact lacks its figure of countries or of trees.");

    // An empty figure becomes the placeholder, so the view does not show a blank.
    CountriesInvolvedAmount.Set(TextOr(countries->CurrentImpact.ToString(), Placeholder));
    CountriesInvolvedDescription.Set(countries->Description.ToString());
    TotalTreesPlantedAmount.Set(TextOr(trees->CurrentImpact.ToString(), Placeholder));
    TotalTreesPlantedDescription.Set(trees->Description.ToString());
    // The reply is not consulted for this amount: it is set to the placeholder even when the
    // platform has answered.
    Co2SequesteredAmount.Set(Placeholder);
    Co2SequesteredDescription.Set(_localization->Get("LOC_SERVER_TOVREL_GLOBAL_IMPACT_CO2_SEQUESTERED_DESCRIPTION"));
    AcresOfSeaIceSavedAmount.Set(Placeholder);
    AcresOfSeaIceSavedDescription.Set(_localization->Get("LOC_SERVER_TOVREL_GLOBAL_IMPACT_ACRES_OF_SEA_ICE_SAVED"));
    TreeSpaceAsFootballFieldsAmount.Set(Placeholder);
    TreeSpaceAsFootballFieldsDescription.Set("LOC_SERVER_TOVREL_GLOBAL_IMPACT_FOREST_AS_FOOTBALL_FIELD_DESC");
    FlightOffsetAmount.Set(Placeholder);
    FlightOffsetDescription.Set("LOC_SERVER_TOVREL_GLOBAL_IMPACT_LONG_HAUL_FLIGHTS_DESC");
    LastUpdated.Set(std::to_string(reply.Response->LastUpdatedAt));
}

// The week's pledge is offered before the form has finished loading; once it is over, the results of the last one.
Task<> GlobalImpactViewModel::DecidePledge() {
    // The permission service is not checked again here, because RunOpening starts this task after
    // finding the service present and the pledge permitted.
    if (!_taskChains || !_forms) co_return;
    std::shared_ptr<TaskChainModel> pledge;
    // Takes the first active chain whose current task is a pledge; any later one is ignored. A
    // chain between tasks has no current task and is skipped.
    for (const auto& chain : _taskChains->GetActiveTaskChains()) {
        const auto& task = chain->ActiveTask.Value();
        if (task && task->TaskType == TaskType::Pledge) {
            pledge = chain;
            break;
        }
    }
    if (!pledge) co_return;

    // Without permission for the results form the present pledge is offered straight away, and the
    // previous one is not looked up.
    if (!_permissions->HasPermission(Feature::PledgeResultsForm)) {
        _forms->OpenWithPrevious(FormType::RealTaskPledgeForm, RealTaskPledgeState{pledge});
        co_return;
    }
    const PreviousPledgeTask previous = co_await _taskChains->GetPreviousTaskInChainByType(TaskType::Pledge);
    // A previous pledge leads to its results form in place of the present pledge. When there is
    // none, for instance in the first round, the present pledge is offered as in the case above.
    if (const auto& task = previous.Task) {
        _forms->OpenWithPrevious(FormType::ShareResultsForm,
                                 ShareResultsState{.PledgeParticipants = previous.TotalCompletionRate,
                                                   .PledgeTitle = task->AdditionalDetailTitle,
                                                   .PledgeSubTitle = task->AdditionalDetailSubTitle,
                                                   .PledgeDescription = task->AdditionalDetailDescription,
                                                   .PledgeShareText = task->AdditionalDetailTitle,
                                                   .PledgeImage = task->AdditionalDetailURL});
    } else {
        _forms->OpenWithPrevious(FormType::RealTaskPledgeForm, RealTaskPledgeState{pledge});
    }
}

void GlobalImpactViewModel::MoreInfoClicked() {
    // The detail form is handed a callback, so its button can switch this form to the daily tasks
    // without knowing about it.
    if (_forms)
        _forms->OpenWithPrevious(FormType::RealTreeBoostDetailForm,
                                 RealTreeImpactState{.GoToDailyTasksAction = Guard([this] { GoToDailyTasks(); })});
}

void GlobalImpactViewModel::VipPassClicked() {
    if (_forms) _forms->OpenWithPrevious(FormType::VIPPassForm);
}

void GlobalImpactViewModel::MyTreesClicked() {
    if (_forms) _forms->OpenWithPrevious(FormType::TreeWalletForm, TreeWalletState{});
}

// Confirming, or closing the dialog otherwise, closes the form: what it could not load is not shown half-done.
void GlobalImpactViewModel::ShowErrorDialog() {
    // Without a dialog service the errors stay in the list and the form stays open.
    if (!_dialog) return;
    const std::string title = _localization->Get(ErrorTitleKey);
    const std::string message = _localization->Get(ErrorMessageKey);
    // A lookup that answers with the key itself is taken to have found no translation, and the
    // built-in English text is used so that the player does not see a raw key.
    _dialog->Show(
        title == ErrorTitleKey ? ErrorTitleFallback : title,
        message == ErrorMessageKey ? ErrorMessageFallback : message, DialogButtons::Ok, Guard([this](DialogButtons) {
            // All errors of the opening go into one text, so two codes A and B are logged and
            // reported as "A,B".
            const std::string errors = Join(_errors, ",");
            Close();
            GlobalImpactViewModelLog.Error("{}", errors);
            MessageBroker::Default().Publish(ForceNavigationChangeEvent{
                .Target = FocusTarget::None, .ForceOnlyIfOnThisLayer = FocusTarget::IdleLayer});
            if (_telemetry)
                _telemetry->LogTelemetry(TagEvent::UserClosedFormDueToError,
                                         {{"form", EnumName(FormType::GlobalImpactForm)}, {"errors", errors}});
        }),
        true);
}

void GlobalImpactViewModel::IsClosing() {
    MessageBroker::Default().Publish(RevertTopBarDisplayEvent{});
    ReportTag(TagEvent::GlobalImpactFormClosed);
}

// A form that goes while it loads takes its loading cover with it.
void GlobalImpactViewModel::OnDispose() {
    // The flag is true from the moment RunOpening puts the cover up until it lifts it, so a form
    // disposed after loading publishes nothing here.
    if (_isLoading) PublishSwipe(false);
}

void GlobalImpactViewModel::PublishSwipe(bool isLoading) const {
    // The event is marked visible in both directions; the transition and the spinner are what tell
    // covering from uncovering.
    MessageBroker::Default().Publish(
        ShowSwipeEvent{.IsVisible = true,
                       .SortingLayerOverride = 100,
                       .Transition = isLoading ? SwipeTransition::SwipeInAndStay : SwipeTransition::SwipeOut,
                       .ShowLoadingSpinner = isLoading});
}

void GlobalImpactViewModel::ReportTag(TagEvent name, std::vector<std::string> tags) const {
    MessageBroker::Default().Publish(TagsReported(name, std::move(tags)));
}

void GlobalImpactForm::Describe(Fields<GlobalImpactForm>& fields) {
    fields.Base<ViewBase>().Command("Scrolled", &GlobalImpactForm::Scrolled);
}

void GlobalImpactForm::Scrolled(glm::vec2 position) {
    // Scroll events may arrive while no view model is attached, and they are then dropped.
    if (auto* viewModel = ViewModel()) viewModel->HandleScrollChanged(position);
}

} // namespace vallowyn

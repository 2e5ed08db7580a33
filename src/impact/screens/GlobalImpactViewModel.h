#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/impact/GlobalImpactFormState.h"
#include "core/tags/TagEventType.h"
#include "impact/screens/GlobalImpactProjectViewModel.h"
#include "impact/screens/LadderItemViewModel.h"
#include "progression/screens/DailyTaskItemViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class IDailyTaskService;
class IDialog;
class IForms;
class ILocalizationService;
class IPermissionService;
class IResourceService;
class ITaskChainService;
class ITovrelRewardLadderService;
class ITovrelService;
class IVIPService;
class TelemetryAPI;
struct TovrelRewardLadderModel;

// The hub of tree planting: the daily tasks, the reward ladder that tree points climb, and what all players have
// planted together with the projects they plant in. It loads afresh each time it is opened, and collects every failure
// of a load into one dialog that closes it.
class GlobalImpactViewModel final : public UiViewModelWith<GlobalImpactFormState> {
public:
    using State = GlobalImpactFormState;

    static void Describe(Fields<GlobalImpactViewModel>& fields);

    void GoToDailyTasks() { ActiveTabIndex.Set(static_cast<int>(GlobalImpactFormTabs::DailyTasks)); }
    void GoToTreeRewards() { ActiveTabIndex.Set(static_cast<int>(GlobalImpactFormTabs::TreeRewards)); }
    void GoToGlobalImpact() { ActiveTabIndex.Set(static_cast<int>(GlobalImpactFormTabs::GlobalImpact)); }
    void MoreInfoClicked();
    void VipPassClicked();
    void MyTreesClicked();

    // The project carousel.
    void GoToNextPage() { MoveSelection(+1); }
    void GoToPreviousPage() { MoveSelection(-1); }
    void SelectProject(int index);
    void OnProjectSelectedCallback(const GlobalImpactProjectViewModel::Data& project);
    void OnProjectCompletedCallback(std::string inventoryId, int index);

    // With the ladder's normalised scroll position: near its end, ten more levels are appended.
    void HandleScrollChanged(glm::vec2 position);

    IntProperty ActiveTabIndex;
    BoolProperty IsReady;
    StringProperty RealTreeTier;
    FloatProperty RealTreeTierProgress;
    StringProperty ProgressText;
    FloatProperty RealTreeTierMin;
    FloatProperty RealTreeTierMax;
    StringProperty VipPassProgressText;
    FloatProperty VipPassTimeRemaining;
    StringProperty DailyTaskRefreshTimeRemaining;
    BoolProperty ShowDailyTaskRefreshTime;
    ViewModelList<DailyTaskItemViewModel> DailyTaskList;
    ViewModelList<LadderItemViewModel> LadderItemList;
    ViewModelList<GlobalImpactProjectViewModel> ActiveGlobalImpactProjects;
    ViewModelList<GlobalImpactPaginationItemViewModel> Pagination;
    IntProperty SelectedProjectIndex;
    BoolProperty IsNextPageAvailable;
    BoolProperty IsPreviousPageAvailable;
    IntProperty MaxPageIndex;
    BoolProperty NewTreesBadgeEnabled;
    StringProperty CountriesInvolvedAmount;
    StringProperty CountriesInvolvedDescription;
    StringProperty TotalTreesPlantedAmount;
    StringProperty TotalTreesPlantedDescription;
    StringProperty Co2SequesteredAmount;
    StringProperty Co2SequesteredDescription;
    StringProperty AcresOfSeaIceSavedAmount;
    StringProperty AcresOfSeaIceSavedDescription;
    StringProperty TreeSpaceAsFootballFieldsAmount;
    StringProperty TreeSpaceAsFootballFieldsDescription;
    StringProperty FlightOffsetAmount;
    StringProperty FlightOffsetDescription;
    BoolProperty VIPEnabled;
    BoolProperty TreesOpen; // the tabs of the ladder and of the planted trees wait for the trees' own level
    BoolProperty VIPActive;
    StringProperty LastUpdated;

    // What went wrong in this opening so far: error codes and the messages of exceptions.
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    void Register(ServiceContainer& services) override;
    void Subscribe(const UserReadGuard& user) override;
    void Refresh() override;
    void OnDispose() override;
    void IsClosing() override;

    // Each opening gets a new state record, while a form coming back from under another keeps its own.
    bool IsNewOpening() const { return &CurrentState() != _openedState; }
    static Task<> RunOpening(const Scope& opening, GlobalImpactViewModel& self);
    Task<> LoadContent();
    void OnTimerTick();
    void SetUpTreePoints();
    void ShowTreePoints(double balance);
    std::vector<LadderItemViewModel::Data> LadderLevels(int start, int count);
    void RefreshVip();
    void RebuildDailyTasks();
    void ShowDailyTaskRenewal();
    void RefreshNewTreesBadge();
    Task<> LoadGlobalImpact();
    Task<> DecidePledge();
    void ShowErrorDialog();
    void PublishSwipe(bool isLoading) const;
    void ReportTag(TagEvent name, std::vector<std::string> tags = {}) const;

    // The carousel, in GlobalImpactViewModel.Projects.cpp.
    Task<> GetActiveProjects();
    Task<> ClaimProjectReward(std::string inventoryId, int index);
    void MoveSelection(int step);

    ITovrelService* _tovrel = nullptr;
    ITovrelRewardLadderService* _ladder = nullptr;
    ILocalizationService* _localization = nullptr;
    IResourceService* _resources = nullptr;
    IVIPService* _vip = nullptr;
    ITaskChainService* _taskChains = nullptr;
    IPermissionService* _permissions = nullptr;
    IDailyTaskService* _dailyTasks = nullptr;
    IDialog* _dialog = nullptr;
    IForms* _forms = nullptr;
    TelemetryAPI* _telemetry = nullptr;

    SubscriptionGroup _opening{*this};
    const State* _openedState = nullptr;
    bool _isLoading = false;
    std::vector<std::string> _errors;
    std::shared_ptr<TovrelRewardLadderModel> _playerLadderModel;
    int _endLevel = 0;
    int _selectedPageIndex = 0;
    std::vector<GlobalImpactProjectViewModel::Data> _projectData;
};

// The form. Closing only hides it, and the form stack shows it again at the next opening.
class GlobalImpactForm final : public View<GlobalImpactViewModel> {
public:
    static void Describe(Fields<GlobalImpactForm>& fields);

    GlobalImpactForm() { DoesDestroyOnClose = false; }

    // Wired to the ladder's scroll view.
    void Scrolled(glm::vec2 position);
};

} // namespace vallowyn

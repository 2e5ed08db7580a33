#pragma once

#include <optional>
#include <string>

#include "animals/screens/AnimalDetailViewModel.h"
#include "base/async/Task.h"
#include "base/collections/OrderedMap.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "contracts/island/IslandScreenEvents.h"
#include "island_view/nodes/NodeDetailPanels.h"
#include "island_view/nodes/NodeSelection.h"
#include "island_view/nodes/NodeViewModel.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAdWatchService;
class IAnimalService;
class IForms;
class IGameContextManager;
class IGameTimeService;
class IGroupService;
class ILeaderboardService;
class ILTEService;
class IMergeObjectSourceService;
class IMergeService;
class IPermissionService;
class IRewardService;
class ISetPieceService;
class ISharedContextUtil;
class ISharedPlayerService;
class IStoryMessageService;
class ITaskChainService;
class ITovrelRewardLadderService;
class ITradeService;
class IZoneService;
class TelemetryAPI;
struct AdWatchModel;
struct LTEDefinition;
struct ResourceGrantedEvent;
struct SetPieceGroupCompleted;

// The island screen: the hub that runs the game's one-second clock for as long as the island is loaded, makes a view
// model for each node of the opened zones, holds the node selection and its detail panels, shows the island's
// currencies, boost countdown, event buttons and banner, and reacts to what concerns the island: opened zones,
// finished task chains and set-piece groups, and the first real tree. It announces itself with IdleLayerLoaded, on
// which the story starts.
class IdleLayerViewModel final : public ViewModelBase {
public:
    static constexpr double TickRateInSeconds = 1.0;
    static constexpr double BannerSeconds = 5;
    static constexpr int InitialPanDelayFrames = 5;

    IdleLayerViewModel();

    static void Describe(Fields<IdleLayerViewModel>& fields);

    void ShowLeaderboard();
    void SettingButtonClick();
    void StackableAdWatchButtonClicked();
    void GoBackToCoreButtonClicked();
    void GoToLTEButtonClicked();
    void OpenRealTreeImpactForm();
    // A tap on the great tree opens or closes its panel.
    void QuennowSelected();
    // Drops the selection and closes every panel; the panels' close controls call it.
    void UnselectTile();

    ViewModelList<NodeViewModel> NodeViewModels;
    StringProperty CurrentlySelectedNodeId;
    // The panels live as long as the screen and are handed each selection's node.
    std::shared_ptr<PlantableDetailViewModel> PlantableDetail = MakeViewModel<PlantableDetailViewModel>();
    std::shared_ptr<LockedNodeDetailViewModel> LockedNodeDetail = MakeViewModel<LockedNodeDetailViewModel>();
    std::shared_ptr<AnimalDetailViewModel> AnimalDetail = MakeViewModel<AnimalDetailViewModel>();
    std::shared_ptr<QuennowDetailViewModel> QuennowDetail = MakeViewModel<QuennowDetailViewModel>();
    BoolProperty ShowingBottomDetails;
    StringProperty IdleCurrency;
    StringProperty IdleCurrencyIcon;
    StringProperty HardCurrency;
    StringProperty HardCurrencyIcon;
    StringProperty LeaderboardScore;
    BoolProperty ShowAdWatch;
    BoolProperty ShowBackToCore;
    BoolProperty ShowGoToLTE;
    // Whether the event's button leads into a running event; before it starts the button only tells the time.
    BoolProperty IsLTERunning;
    StringProperty LTEButtonHeaderText;
    StringProperty LTEButtonText;
    BoolProperty ShowStackableBoostRemainingTime;
    StringProperty StackableBoostRemainingTimeText;
    BoolProperty IdleFocused;
    BoolProperty MergeFocused;
    BoolProperty AdWatchSelected;
    BoolProperty HighlightQuennow;
    BoolProperty ShowPlayerBannerMessage;
    StringProperty PlayerBannerMessage;
    // For the scene's art that changes with the hour.
    ViewProperty<DayNightCyclePresence> CurrentCycle;

private:
    void Initialize(const UserReadGuard& user) override;
    void OnDispose() override;

    void StartGameTick();
    void InitializeServiceEvents();
    void SubscribeNavigation();
    void SubscribeBanner();
    void SubscribeFirstTree();
    void SubscribeSetPieces();
    void HandleDayNightChanged(DayNightCyclePresence dayNight);
    void HandleFirstTree(const ResourceGrantedEvent& grant);
    void HandleSetPieceGroupCompleted(const SetPieceGroupCompleted& group);
    void PlayGroupStory(const Reward& story);
    void AnnounceLoaded();

    void InitializeNodes();
    void UpdateNodes();
    void AddNode(const std::shared_ptr<NodeModel>& node);
    void HandleNodeSelect(const std::string& id);

    void RefreshAdWatch();
    void UpdateLTEButtons();
    void SetCurrentLTEButton(const LTEDefinition* definition);
    void SetNextLTEButton(const LTEDefinition* definition);
    void SetLeaderboardButton();
    void InitCurrencies();
    void UpdateStackableBoostRemainingTime();
    Task<> CheckHeadStartReward();
    void CheckLeaderboardReward();
    void SwitchContext(const std::string& context);
    bool IsDefaultContext() const;

    IForms& _forms;
    IAnimalService& _animals;
    ITaskChainService& _taskChains;
    IGroupService& _groups;
    IGameTimeService& _gameTime;
    IAdWatchService& _adWatch;
    ITradeService& _trades;
    ISharedContextUtil& _sharedContext;
    ISharedPlayerService& _sharedPlayer;
    ILeaderboardService& _leaderboard;
    IStoryMessageService& _storyMessages;
    ITovrelRewardLadderService& _treeLadder;
    ILTEService& _events;
    IMergeService& _merge;
    IPermissionService& _permissions;
    IGameContextManager& _contexts;
    IMergeObjectSourceService& _mergeSources;
    IZoneService& _zones;
    ISetPieceService& _setPieces;
    IRewardService& _rewards;
    TelemetryAPI& _telemetry;

    OrderedMap<std::string, std::shared_ptr<NodeViewModel>> _nodeViewModelById;
    NodeSelection _selection{{_nodeViewModelById, ShowingBottomDetails, HighlightQuennow, *LockedNodeDetail,
                              *QuennowDetail, PlantableDetail.get(), AnimalDetail.get()}};

    std::shared_ptr<AdWatchModel> _adWatchModel;
    bool _transitioning = false;
    bool _isPlayingGroupStory = false;
    SubscriptionGroup _groupStory{*this};
};

} // namespace vallowyn

#pragma once

#include <optional>
#include <string>

#include "base/async/Task.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "contracts/island/IslandScreenEvents.h"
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

// The island screen: the hub that runs the game's one-second clock for as long as the island is loaded, shows the
// island's currencies, boost countdown, event buttons and banner, and reacts to what concerns the island: opened
// zones, finished task chains and set-piece groups, and the first real tree. It announces itself with IdleLayerLoaded,
// on which the story starts.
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

    BoolProperty ShowingBottomDetails;
    StringProperty IdleCurrency;
    StringProperty IdleCurrencyIcon;
    StringProperty HardCurrency;
    StringProperty HardCurrencyIcon;
    StringProperty LeaderboardScore;
    BoolProperty ShowAdWatch;
    BoolProperty ShowBackToCore;
    BoolProperty ShowGoToLTE;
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

    void StartGameTick();
    void InitializeServiceEvents();
    void SubscribeNavigation();
    void SubscribeBanner();
    void SubscribeFirstTree();
    void SubscribeSetPieces();
    void HandleDayNightChanged(DayNightCyclePresence dayNight);
    void HandleFirstTree(const ResourceGrantedEvent& grant);
    void HandleSetPieceGroupCompleted(const SetPieceGroupCompleted& group);
    void PlayGroupStory();
    void AnnounceLoaded();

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
    void UnselectTile();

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

    std::shared_ptr<AdWatchModel> _adWatchModel;
    bool _areTilesInteractable = false;
    bool _enableTouchInput = true;
    bool _transitioning = false;
    bool _isPlayingGroupStory = false;
    SubscriptionGroup _groupStory{*this};
};

} // namespace vallowyn

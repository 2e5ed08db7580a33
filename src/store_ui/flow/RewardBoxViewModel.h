#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/Owned.h"
#include "contracts/economy/RewardEvents.h"
#include "core/state/StateTransitionTable.h"
#include "store_ui/flow/RewardFlowMessages.h"
#include "store_ui/flow/RewardPageViewModels.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class IAudioProducer;
class ILocalizationService;
class IMergeLookup;
class IPlantableService;
class IResourceService;
class ITaskChainService;
class ITovrelRewardLadderService;
class IVIPService;
class TelemetryAPI;
class UIQueue;

// The handlers that the current step of the flow attaches to one of its buttons, run in the order of attaching.
class RewardFlowAction {
public:
    using Handler = std::function<void()>;

    int Add(Handler handler);
    void Remove(int id);
    bool HasHandlers() const { return !_handlers.empty(); }
    // Walks a copy, since a handler moves the flow on and so detaches itself.
    void Invoke() const;

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 0;
};

// What the steps of the flow read, resolved once by the controller.
struct RewardFlowServices {
    IResourceService& Resources;
    ITaskChainService& TaskChains;
    IMergeLookup& Merge;
    IAnimalService& Animals;
    IPlantableService& Plantables;
    ILocalizationService& Texts;
    ITovrelRewardLadderService& Ladder;
    IVIPService& Vip;
};

// Presents what a grant has just given: the chest, a page per kind of reward, and a summary. It grants nothing itself.
// Each reward-box turn of the UI queue is one flow, which the summary's close ends.
class RewardBoxViewModel final : public ViewModelBase {
public:
    static constexpr const char* NormalSfxPath = "SFX_RewardClickThrough";
    static constexpr const char* RareSfxPath = "SFX_RewardClickRare";
    static constexpr const char* RewardAppearPath = "SFX_RewardAppear";

    static void Describe(Fields<RewardBoxViewModel>& fields);

    RewardBoxViewModel();
    ~RewardBoxViewModel() override;

    void TriggerRewardFlow();
    void InitializeStateMachine(const std::shared_ptr<RewardBoxDefinition>& box, const std::vector<Reward>& rewards,
                                RewardContext rewardContext, bool forceBox, const RewardOptions& options);

    // Bound to the page area, the chest, the skip button and the summary's close button.
    void NextReward();
    void OpenBox();
    void SkipButtonClicked();
    void Close();

    void PlayAudio(bool isRare);
    void PlayRewardAppearAudio();

    const RewardFlowServices& GetServices() const { return *_services; }

    BoolProperty ShowRewardFlow;
    BoolProperty ShowRewardBox;
    BoolProperty OpenUnopenedPanelVisible;
    BoolProperty IsBoxOpened;
    BoolProperty ShowTextPrompt;
    BoolProperty RewardsPanelVisible;
    BoolProperty SummaryPanelVisible;
    BoolProperty ShowSkipButton;
    BoolProperty ShowBorderGlow;
    Trigger NextRewardTrigger;
    StringProperty RewardBoxUnopenedIcon;
    StringProperty RewardBoxOpenedIcon;
    ViewProperty<std::shared_ptr<RewardBoxAnimalCardViewModel>> AnimalCardVM;
    BoolProperty ShowAnimalCardRewards;
    ViewProperty<std::shared_ptr<RewardBoxResourceViewModel>> ResourceVM;
    BoolProperty ShowResourceRewards;
    ViewProperty<std::shared_ptr<RewardBoxMergeObjectViewModel>> MergeObjectVM;
    BoolProperty ShowMergeObjectRewards;
    ViewProperty<std::shared_ptr<RewardBoxBadgeViewModel>> BadgeVM;
    BoolProperty ShowBadgeRewards;
    ViewProperty<std::shared_ptr<RewardBoxUpgradeViewModel>> UpgradeVM;
    BoolProperty ShowUpgradeRewards;
    ViewProperty<std::shared_ptr<RewardBoxRealTreePointViewModel>> RealTreePointVM;
    BoolProperty ShowRealTreePointReward;
    ViewProperty<std::shared_ptr<RewardBoxTovrelViewModel>> TovrelRewardVM;
    BoolProperty ShowTovrelRewards;
    ViewProperty<std::shared_ptr<RewardBoxVipViewModel>> VipVM;
    BoolProperty ShowVipRewards;
    ObservableList<std::shared_ptr<RewardBoxSummaryViewModel>> Summary;

    RewardFlowAction OnNext;
    RewardFlowAction OnOpenBox;
    RewardFlowAction OnSkip;
    RewardFlowAction OnClose;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void OnDispose() override;

    void OnRewardBoxRequested(const std::any& state);
    void SendTelemetry(TagEvent name) const;
    void DisposeStateMachine();

    std::optional<RewardFlowServices> _services;
    TelemetryAPI* _telemetryAPI = nullptr;
    IAudioProducer* _audioProducer = nullptr;
    UIQueue* _uiQueue = nullptr;

    std::vector<std::unique_ptr<IState<RewardFlowEvents>>> _states;
    Owned<StateTransitionTable<RewardFlowEvents>> _stateTransitionTable;
    std::string _currentRewardBoxId;
    std::optional<RewardBoxItemRequestedEvent> _rewardFlowEvent;
    std::int64_t _startTimeUtcMilliseconds = 0;
};

} // namespace vallowyn

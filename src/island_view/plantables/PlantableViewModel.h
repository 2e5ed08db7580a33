#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/Owned.h"
#include "base/async/Task.h"
#include "base/async/Waits.h"
#include "base/reflect/Enum.h"
#include "contracts/island/GeneratorModel.h"
#include "contracts/island/PlantableModel.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IContentResolutionService;
class IGeneratorService;
class ILocalizationService;
class IPlantableService;
class YieldableBubbleViewModel;
struct NewAnimalNotificationEvent;

// How a plantable looks on the island: waiting for taps, producing, or standing full.
VALLOWYN_ENUM(PlantableState, Wilted, Revived, Full);

// The stage of a payout surge's presentation.
VALLOWYN_ENUM(CurrencyPayoutSurgeState, None, Ready, Interacted);

// A surge stage, and what to run once its animation has played.
struct CurrencyPayoutSurgeStateProperty {
    CurrencyPayoutSurgeState State = CurrencyPayoutSurgeState::None;
    std::function<void()> OnComplete;
};

// The art of a plantable has been placed in the scene; its key is the one that the view model asked for.
struct PlantableInstantiated {
    explicit PlantableInstantiated(std::string path) : Path(std::move(path)) {}

    std::string Path;
};

// One plantable standing on an island node: its level, art, countdown, revival and hints, and its harvest bubble.
class PlantableViewModel final : public ViewModelBase {
public:
    // After a tap, the gesture hint of a selected plantable stays away for so long.
    static constexpr double ShowActivatorGestureHintUICooldownSeconds = 2.0;

    static void Describe(Fields<PlantableViewModel>& fields);

    // Binds the view model to one plantable; called once, right after construction.
    void Set(std::shared_ptr<PlantableModel> data);
    void SetSelected(bool selected);
    // The player tapped the plantable's node without harvesting it.
    void PlantableClicked();
    void UpdateState();

    bool IsEmpty() const { return !_data; }
    float Scale() const { return _data ? _data->Scale : 1.0f; }
    float Rotation() const { return _data ? _data->Rotation : 0.0f; }
    const std::shared_ptr<PlantableModel>& Model() const { return _data; }

    ViewProperty<PlantableState> State;
    StringProperty Level;
    StringProperty ArtAssetPath;
    FloatProperty ProgressToNextMilestone;
    BoolProperty IsLevelUpAvailable;
    StringProperty LevelFontColor;
    StringProperty LevelBackgroundColor;
    ViewProperty<std::shared_ptr<YieldableBubbleViewModel>> YieldableBubble;
    ViewProperty<CurrencyPayoutSurgeStateProperty> PayoutSurge;
    Trigger OnLevelUpTrigger;
    Trigger OnLevelUpToMaxLevelTrigger;
    BoolProperty PlantableUIVisible;
    BoolProperty PlantActivationProgressEnabled;
    FloatProperty PlantActivationProgress;
    BoolProperty GeneratorRemainingTimeEnabled;
    FloatProperty GeneratorRemainingTimeProgressValue;
    StringProperty GeneratorRemainingTimeText;
    BoolProperty ShowActivatorUI;
    BoolProperty ShowActivatorGestureHintUI;
    StringProperty FloatingText;
    Trigger FloatingTextAnimationTrigger;

    // Set once the plantable's art stands in the scene; the state is shown only from then on.
    bool IsInstantiated = false;

private:
    void Register(ServiceContainer& services) override;
    void OnDispose() override;

    void SubscribeToMilestonesAndLevel();
    void SubscribeToGenerator();
    void SubscribeToActivation();
    void CreateYieldableBubble();

    void OnMilestone(const PlantableMileStoneItem& milestone);
    void OnLevel(int level);
    void OnRemainingTick(float ticks);
    void OnCompletedRuns(int runs);
    void OnNewAnimal(const NewAnimalNotificationEvent& event);
    void OnActivationClicks(int remaining);
    // The generator runs: its countdown shows unless the stack is full.
    void Revive();
    void CheckIfPlantActivationRequired();
    void UpdateProgressToNextMilestone(int level);
    void HandleYield(bool payoutSurge);
    void UpdateHints();
    void UpdateLevelUpAvailableImage();
    void ShowFloatingText(const char* key);
    bool HasCompletedMaxRuns() const { return _generator && _generator->HasCompletedMaxRuns(); }

    Task<> MarkInstantiatedAtEndOfFrame();
    Task<> RefreshMilestoneAfterTwoFrames();

    std::shared_ptr<PlantableModel> _data;
    std::shared_ptr<GeneratorModel> _generator;
    IPlantableService* _plantables = nullptr;
    IGeneratorService* _generators = nullptr;
    IContentResolutionService* _contentResolution = nullptr;
    ILocalizationService* _localization = nullptr;
    std::optional<PlantableMileStoneItem> _currentMilestone;
    Owned<Cancellation> _activatorGestureHint;
    bool _isSelected = false;
    bool _isRevived = false;
    bool _hasToManuallyRevive = false;
    bool _hasTappedTwice = false;
    bool _hasItemToCollect = false;
};

// The view of a plantable on its node.
using PlantableView = View<PlantableViewModel>;

} // namespace vallowyn

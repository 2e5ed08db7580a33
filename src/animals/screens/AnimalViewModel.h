#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "animals/screens/AnimalAnimationBindings.h"
#include "contracts/animals/AnimalModel.h"
#include "core/rewards/Reward.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class IAnimalService;
class IContentResolutionService;
class IMergeLookup;
class IPermissionService;
class IRewardService;
class ITaskChainService;

// An animal standing on its island node. It follows its model: it sleeps and wakes, shows a bubble while it has
// tasks, says a line and cheers when its node is selected, passes animation requests to its animator, and holds out
// a merge object that the story gives through it until the player taps the bubble.
class AnimalViewModel final : public ViewModelBase {
public:
    struct Data {
        std::shared_ptr<vallowyn::AnimalModel> AnimalModel;
        std::function<void()> SelectBubbleAction; // a tap on the bubble that holds no gift
    };

    static constexpr double DialogTooltipDurationInSeconds = 4.0;

    static void Describe(Fields<AnimalViewModel>& fields);

    AnimalViewModel();

    void Set(const Data& data);
    void SetSelected(bool selected);
    void AnimalTileClicked();
    void BubbleClicked();
    void OnAnimationCompleted() const;
    std::shared_ptr<vallowyn::AnimalModel> GetAnimalModel() const { return _data.AnimalModel; }
    void AnimalTaskStartDialogTrigger() const;
    // Shows the animal's introduction, for whoever is asked to.
    void ShowIntroLine(const DisplayAnimalIntroTextEvent& event);

    std::string AnimalId;
    StringProperty ArtAssetPath;
    BoolProperty CollectButtonEnabled;
    BoolProperty IsTaskCompletable;
    BoolProperty IsAvailable;
    BoolProperty UIBubbleEnabled;
    BoolProperty IsOverride;
    BoolProperty IsTalking;
    StringProperty TextContent;
    StringProperty MergeItemBubbleIcon;
    ViewProperty<AnimalAnimationRequest> AnimalAnimationStateProperty;
    ViewProperty<AnimalAvailability> AnimalDiscoveryStatus;

private:
    void OnVisualStatus(AnimalVisualStatus status);
    void RequestSleep(bool isAsleep);
    void RefreshTasks();
    void UpdateBubble();
    void OnMergeItemBubble(const AnimalMergeItemBubbleEvent& event);
    void OnAnimationTrigger(const AnimalAnimationTriggerEvent& event);
    void Say(const std::string& line);
    void PlayCelebrationSound() const;
    void Request(AnimalAnimationTriggerEvent trigger, bool withCompletion = false);
    bool HasActiveTasks() const;

    ITaskChainService& _taskChainService;
    IMergeLookup& _mergeService;
    IRewardService& _rewardService;
    IAnimalService& _animalService;
    IContentResolutionService& _contentResolutionService;
    IPermissionService& _permissionService;

    Data _data;
    std::optional<Reward> _pendingMergeItemReward;
    bool _overrideYieldableBubble = false;
    SubscriptionGroup _talking{*this};
};

using AnimalView = View<AnimalViewModel>;

} // namespace vallowyn

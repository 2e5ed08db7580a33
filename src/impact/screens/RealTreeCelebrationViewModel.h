#pragma once

#include <any>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

struct UIRequested;
struct UIFinished;

// Tells the tree scene to plant, with so many trees in all.
struct ShowRealTreeCelebrationPlantTreeEvent {
    int NumberOfTrees = 1;
};

// One of the bonus trees that grow around the planted one, a little after it.
class BonusRealTreeViewModel final : public ViewModelBase {
public:
    struct Data {
        int GrowTriggerDelayMilliseconds = 0;
        glm::vec3 TreeLocalPosition{};
    };

    static void Describe(Fields<BonusRealTreeViewModel>& fields);

    void Set(const Data& data);

    StringProperty GrowTreeAnimationName;
    Trigger GrowTreeTrigger;
    ViewProperty<glm::vec3> TreePosition;

private:
    SubscriptionGroup _growTimer{*this};
};

// Runs the celebration's turn of the UI queue: the swipe in, the planting, the swipe out and the end of the turn.
// Its timers and its subscription end with it; a celebration cut short still ends its turn.
class RealTreeCelebrationViewModel final : public ViewModelBase {
public:
    static constexpr double ShowCelebrationSeconds = 0.16;
    static constexpr double PlantTreeSeconds = 0.32;
    static constexpr double PlantingSeconds = 7.0;
    static constexpr double SwipeOutSeconds = 0.16;

    static void Describe(Fields<RealTreeCelebrationViewModel>& fields);

    BoolProperty ShowSwipeTransition;
    BoolProperty ShowCelebration;
    StringProperty SlideTransitionAnimationTrigger;

private:
    void Initialize(const UserReadGuard& user) override;
    void OnDispose() override;

    void Requested(const UIRequested& request);
    void StartPlanting(int numberOfTrees);
    void FinishPlanting();
    void EndTurn();

    SubscriptionGroup _timeline{*this};
    bool _holdsTurn = false;
};

// Drives the tree scene of the celebration: its camera, its animator, the planting sound and the bonus trees.
class ShowRealTreeCelebrationViewModel final : public ViewModelBase {
public:
    static constexpr int MaxBonusTrees = 5;
    static constexpr int GrowDelayMilliseconds = 4000;
    static constexpr int GrowDelaySpreadMilliseconds = 1000;
    static constexpr int ResetFrames = 10;

    static void Describe(Fields<ShowRealTreeCelebrationViewModel>& fields);

    BoolProperty TreeCameraEnabled;
    StringProperty AnimatorTrigger;
    Trigger TriggerRealTreeSFX;
    Trigger TriggerMaxTreesPlanted;
    ViewModelList<BonusRealTreeViewModel> BonusTreeItems;

private:
    void Initialize(const UserReadGuard& user) override;

    void PlantTree(int numberOfTrees);
    void Finished(const UIFinished& finished);
    Task<> TurnCameraOffAfterReset(int planting);

    std::vector<glm::vec3> _treeConePositions;
    int _plantings = 0;
};

} // namespace vallowyn

#pragma once

#include <string>

#include "base/async/Subscription.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAudioProducer;
struct CreateRewardBoxEvent;

// The treasure chest of the reward flow: it drops in, opens on a tap and reports when it has opened, then goes away at
// the summary. The view plays whatever its triggers ask for.
class RewardShowChestViewModel final : public ViewModelBase {
public:
    static constexpr const char* DefaultChestPath = "Prefabs/ChestModels/Chest1";
    static constexpr int OpeningMilliseconds = 2000;

    static void Describe(Fields<RewardShowChestViewModel>& fields);

    BoolProperty ChestCameraEnabled;
    Trigger FireTransitionAnimation;
    Trigger TriggerTransitionAnimationEnd;
    Trigger FireCreateChest;
    Trigger FireDropChestAnimation;
    Trigger FireOpenChestAnimation;
    Trigger FireChestTransition;
    Trigger DestroyChestTrigger;
    Trigger FirePanelAnimation;
    StringProperty ChestTemplatePath;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void CreateChest(const CreateRewardBoxEvent& created);
    void OpenChest();
    void PlayChestSound(const char* prefix) const;

    std::string _chestName;
    IAudioProducer* _audioProducer = nullptr;
    Subscription _disposable;
    bool _isOpening = false;
};

} // namespace vallowyn

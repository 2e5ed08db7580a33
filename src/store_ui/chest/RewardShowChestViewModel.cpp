/*
 * Runs the reward chest from broker messages: one creates it and drops it in, one opens it and
 * announces the end two seconds later, and one has the view remove it. The view is driven by
 * triggers that carry no data, so the chest's path is set before they fire. Between messages it
 * keeps the chest's name for sounds, the pending landing sound and a flag that an opening is under
 * way.
 */
#include "store_ui/chest/RewardShowChestViewModel.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "store_ui/flow/RewardFlowMessages.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

void RewardShowChestViewModel::Describe(Fields<RewardShowChestViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("ChestCameraEnabled", &RewardShowChestViewModel::ChestCameraEnabled)
        .Trigger("FireTransitionAnimation", &RewardShowChestViewModel::FireTransitionAnimation)
        .Trigger("TriggerTransitionAnimationEnd", &RewardShowChestViewModel::TriggerTransitionAnimationEnd)
        .Trigger("FireCreateChest", &RewardShowChestViewModel::FireCreateChest)
        .Trigger("FireDropChestAnimation", &RewardShowChestViewModel::FireDropChestAnimation)
        .Trigger("FireOpenChestAnimation", &RewardShowChestViewModel::FireOpenChestAnimation)
        .Trigger("FireChestTransition", &RewardShowChestViewModel::FireChestTransition)
        .Trigger("DestroyChestTrigger", &RewardShowChestViewModel::DestroyChestTrigger)
        .Trigger("FirePanelAnimation", &RewardShowChestViewModel::FirePanelAnimation)
        .Property("ChestTemplatePath", &RewardShowChestViewModel::ChestTemplatePath);
}

void RewardShowChestViewModel::Register(ServiceContainer& services) {
    _audioProducer = services.Resolve<IAudioProducer>();
}

void RewardShowChestViewModel::Initialize(const UserReadGuard&) {
    // A flag left set would make OpenChest ignore every later request.
    _isOpening = false;
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<CreateRewardBoxEvent>(*this,
                                           [this](const CreateRewardBoxEvent& created) { CreateChest(created); });
    broker.Subscribe<OpenRewardBox>(*this, [this] { OpenChest(); });
    broker.Subscribe<DestroyRewardBox>(*this, [this] { DestroyChestTrigger.Set(); });
}

void RewardShowChestViewModel::CreateChest(const CreateRewardBoxEvent& created) {
    const bool themed = created.Box && created.Box->Theme && !created.Box->Theme->RewardBoxTemplatePath.empty();
    const std::string path = themed ? created.Box->Theme->RewardBoxTemplatePath : DefaultChestPath;
    // Must come before FireCreateChest: the view's binding only stores the path and loads it when
    // that trigger fires.
    ChestTemplatePath.Set(path);
    // The last part of the path names the sounds: "Prefabs/ChestModels/Chest1" gives "Chest1", and
    // so "DropChest1" and "OpenChest1". A path with no slash is kept whole, since npos + 1 wraps
    // round to 0.
    _chestName = path.substr(path.find_last_of('/') + 1);
    FireCreateChest.Set();
    FireDropChestAnimation.Set();
    ChestCameraEnabled.Set(true);
    // A frame later, so that an opening at once can call the landing off.
    _disposable.Cancel();
    _disposable = OnNextFrame(*this, [this] { PlayChestSound("Drop"); });
}

// The chest reports that it has opened once the opening has played; taps meanwhile change nothing.
void RewardShowChestViewModel::OpenChest() {
    if (_isOpening) return;
    _isOpening = true;
    _disposable.Cancel();
    FireChestTransition.Set();
    FireOpenChestAnimation.Set();
    PlayChestSound("Open");
    // Dividing by a double keeps fractions: 2000 gives 2.0 s, and 2500 would give 2.5 s. The flag
    // stays up for that whole time.
    After(*this, OpeningMilliseconds / 1000.0, [this] {
        MessageBroker::Default().Publish(RewardBoxOpened{});
        _isOpening = false;
    });
}

// A themed chest needs audio events named after its own prefab. With no audio service the chest
// plays silently.
void RewardShowChestViewModel::PlayChestSound(const char* prefix) const {
    if (_audioProducer) _audioProducer->PlayAudioEventByName(std::string(prefix) + _chestName);
}

} // namespace vallowyn

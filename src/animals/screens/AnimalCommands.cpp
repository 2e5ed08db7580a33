/*
 * Runs the camera, celebration, reveal, sleep and bubble steps of a command chain, mostly by
 * publishing messages that the camera, the animals' view models and the interface act on. Each
 * command starts in OnExecute and ends through Succeed, either at once or when a timer or a
 * subscribed event calls back. Those timers and subscriptions are kept in members, so a command
 * has to outlive its wait. Where two signals could end the same wait, a flag lets just the first
 * one through.
 */
#include "animals/screens/AnimalCommands.h"

#include <stdexcept>
#include <utility>

#include "base/async/FrameLoop.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/AnimalEvents.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/AnimationPool.h"

namespace vallowyn {
namespace {

constexpr Logger AnimalCommandsLog("AnimalCommands");

// The view is copied into a string first because it has no + of its own: "celebration" and 2 give
// "celebration2".
std::string Numbered(std::string_view pattern, int number) {
    return std::string(pattern) + std::to_string(number);
}

} // namespace

// The node service is required, while the scene mapper may be null; Pan checks for that and then
// aims at the bare anchor.
FocusAndZoomAnimalCommand::FocusAndZoomAnimalCommand(std::string animalId, FocusTarget focusTarget, float lensSize,
                                                     float cameraZoomDuration)
    : _nodes(Require<INodeService>()), _sceneObjects(ServiceLocator::Get<ISceneObjectMapper>()),
      _animalId(std::move(animalId)), _focusTarget(focusTarget), _lensSize(lensSize),
      _cameraZoomDuration(cameraZoomDuration) {}

// Navigation changes before the camera moves. Pan throws when no node hosts the animal, and the
// catch turns that into an early success without a zoom.
void FocusAndZoomAnimalCommand::OnExecute() {
    AnimalCommandsLog.Debug("Starting FocusAndZoomAnimalCommand.Execute...");
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = _focusTarget});
    try {
        Pan();
    } catch (const std::exception& failure) {
        AnimalCommandsLog.Info("Exception: {}", failure.what());
        Succeed();
        return;
    }
    // The zoom starts while the pan is still running. With a zoom of 0.75 seconds it ends at 1.0
    // and the settling at 1.5, just after the pan's 1.25.
    _timer = After(*this, ZoomDelaySeconds, [this] { Zoom(); });
}

// Aims at the node's camera anchor, shifted by where the animal stands within its placement.
void FocusAndZoomAnimalCommand::Pan() {
    const std::shared_ptr<NodeModel> node = _nodes.GetNodeByAnimalId(_animalId);
    if (!node) throw std::runtime_error("No node hosts the animal " + _animalId + ".");
    glm::vec3 target = node->CameraAnchor->Position();
    // The shift is optional: without a mapper, a registered object or a parent, the anchor alone
    // is the target. An anchor at x 10 and a parent at local x 2 give 12.
    if (_sceneObjects && _sceneObjects->Contains(_animalId)) {
        if (const GameObject* parent = _sceneObjects->Get(_animalId).Parent()) target += parent->LocalPosition();
    }
    MessageBroker::Default().Publish(
        ForceCameraToPositionEvent{.X = target.x, .Z = target.z, .TransitionTime = PanSeconds});
}

void FocusAndZoomAnimalCommand::Zoom() {
    MessageBroker::Default().Publish(ZoomCameraEvent{.CameraLensSize = _lensSize,
                                                     .ZoomDuration = _cameraZoomDuration,
                                                     .OnCompleteCallback = Guard([this] { OnZoomComplete(); })});
    // Replaces the delay timer, which has already fired. A zoom of 0.75 seconds is given up on
    // after 2.75.
    _timer = After(*this, _cameraZoomDuration + ZoomReportGraceSeconds, [this] {
        AnimalCommandsLog.Debug("The camera did not report its zoom to {}; going on.", _lensSize);
        OnZoomComplete();
    });
}

void FocusAndZoomAnimalCommand::OnZoomComplete() {
    // Both the camera's report and the grace timer lead here. Without the flag, a report arriving
    // after the timer would start the settling anew and call Succeed a second time.
    if (std::exchange(_isZoomOver, true)) return;
    _timer.Cancel();
    _timer = After(*this, SettleSeconds, [this] { Succeed(); });
}

TriggerAnimalCelebrationCommand::TriggerAnimalCelebrationCommand(std::shared_ptr<AnimalModel> animal,
                                                                 bool waitForAnimationToFinish, std::string sfxPath)
    : _audio(Resolve<IAudioProducer>()), _animal(std::move(animal)),
      _waitForAnimationToFinish(waitForAnimationToFinish), _sfxPath(std::move(sfxPath)) {
    // Listening starts here, so a celebration that ends before this command runs still finishes it.
    if (_waitForAnimationToFinish) {
        _completion = MessageBroker::Default().Subscribe<AnimalAnimationCompleteEvent>(
            *this, [this](const AnimalAnimationCompleteEvent& event) {
                // The event is broadcast for every animal, so others' celebrations have to be
                // filtered out by id.
                if (event.AnimalDefinitionId == _animal->DefinitionId) Finish();
            });
    }
}

void TriggerAnimalCelebrationCommand::OnExecute() {
    AnimalCommandsLog.Debug("Starting TriggerAnimalCelebrationCommand.Execute...");
    // Set before anything is published, so that a completion heard during the publishing ends the
    // command instead of being stored as early.
    _hasStarted = true;
    if (!_sfxPath.empty() && _audio) _audio->PlayAudioEventByName(_sfxPath);
    const int available = _animal->Definition->CelebrationAnimationsAvailable;
    // With no celebration to draw from, the range from 1 to 0 would be empty and no completion
    // would ever come. The sound has been played by then in either case.
    if (available < 1 || _wasCompletedEarly) return Finish();

    const int number = Random::Shared().Between(1, available);
    // Trigger and animation share the drawn number and differ only in their capital: drawing 2 of
    // 3 gives "celebration2" and "Celebration2".
    MessageBroker::Default().Publish(AnimalAnimationTriggerEvent{.AnimalDefinitionId = _animal->DefinitionId,
                                                                 .IsCelebration = true,
                                                                 .TriggerId = Numbered("celebration", number),
                                                                 .AnimationId = Numbered("Celebration", number)});
    if (!_waitForAnimationToFinish) Finish();
}

// Reached from the completion event and from OnExecute; _isFinished keeps Succeed to a single
// call.
void TriggerAnimalCelebrationCommand::Finish() {
    _completion.Cancel();
    // A completion heard before the command runs is kept until it does, and then ends it at once.
    if (!_hasStarted) {
        _wasCompletedEarly = true;
        return;
    }
    if (!std::exchange(_isFinished, true)) Succeed();
}

TriggerAnimalRevealCommand::TriggerAnimalRevealCommand(AnimationPool* animationPool, std::string animalDefinitionId)
    : _animals(Require<IAnimalService>()), _sceneObjects(ServiceLocator::Get<ISceneObjectMapper>()),
      _animationPool(animationPool), _animalDefinitionId(std::move(animalDefinitionId)) {}

void TriggerAnimalRevealCommand::OnExecute() {
    const bool isShown = PlayEffect();
    // Waking does not depend on the effect, so an animal without a view still gets its new status.
    WakeAnimal();
    if (!isShown) {
        AnimalCommandsLog.Info("The animal {} has no view on the island; it is revealed without its effect.",
                               _animalDefinitionId);
        return Succeed();
    }
    _timer = After(*this, EffectSeconds, [this] {
        ReturnEffect();
        Succeed();
    });
    // Covers a command that ends before its timer. After a normal finish this second call finds no
    // effect and does nothing.
    AtScopeEnd([this] { ReturnEffect(); });
}

// Answers whether the animal stands on the island, and so whether there is anything to wait for.
bool TriggerAnimalRevealCommand::PlayEffect() {
    if (!_animalObject && _sceneObjects && _sceneObjects->Contains(_animalDefinitionId)) {
        try {
            _animalObject = _sceneObjects->Get(_animalDefinitionId);
        } catch (const std::exception&) {
            return false; // registered, but its object is gone
        }
    }
    if (!_animalObject) return false;
    if (GameObject* spawnPoint = _animalObject->FindDescendant(SpawnContainerName)) spawnPoint->SetActive(true);

    // Without a pool the spawn point still appears and the answer is still true, so the command
    // waits its five seconds without an effect.
    if (_animationPool) {
        AnimationItem& effect = _animationPool->Rent(EffectKey);
        effect.Object().SetPosition(_animalObject->Position());
        effect.Play(*this, EffectState);
        _effect = effect;
    }
    return true;
}

void TriggerAnimalRevealCommand::WakeAnimal() {
    // An animal unknown to the service is skipped quietly, and the command goes on to its normal
    // end.
    const auto animal = _animals.GetAnimal(_animalDefinitionId);
    if (animal.HasError()) return;
    // Notified even when already awake, so that the animal's view shows it so.
    animal.Response->VisualStatus.Set(AnimalVisualStatus::Idle, true);
    // Not marked as a celebration, so AnimalViewModel reports no completion for it; the reveal's
    // length comes from the timer alone.
    MessageBroker::Default().Publish(
        AnimalAnimationTriggerEvent{.AnimalDefinitionId = _animalDefinitionId, .AnimationId = "Reveal"});
    _animals.UpdateAnimalVisualStatus(_animalDefinitionId);
}

void TriggerAnimalRevealCommand::ReturnEffect() {
    AnimationItem* effect = _effect.Get();
    // Cleared before the return, so that the timer and the scope's end cannot hand the same item
    // back twice.
    _effect = nullptr;
    if (effect && _animationPool) _animationPool->Return(EffectKey, *effect);
}

TriggerAnimalSleepIfNoActiveTaskCommand::TriggerAnimalSleepIfNoActiveTaskCommand(
    std::shared_ptr<TaskChainModel> taskChainModel, std::string animalDefinitionId)
    : _storyMessages(Require<IStoryMessageService>()), _taskChain(std::move(taskChainModel)),
      _animalDefinitionId(std::move(animalDefinitionId)) {}

void TriggerAnimalSleepIfNoActiveTaskCommand::OnExecute() {
    AnimalCommandsLog.Debug("Starting TriggerAnimalSleepIfNoActiveTaskCommand.Execute...");
    // With no message playing, the check runs at once; otherwise it waits for the closing event.
    if (!_storyMessages.IsAnyStoryMessagePlaying().Response) return Check();
    _storyClosed = MessageBroker::Default().Subscribe<CloseStoryMessagesEvent>(*this, [this] { Check(); });
}

void TriggerAnimalSleepIfNoActiveTaskCommand::Check() {
    // One closing is enough: a later one must not check again and succeed twice. On the direct
    // path there is nothing to cancel.
    _storyClosed.Cancel();
    // A missing chain counts as one without a task. The command succeeds whether or not the animal
    // is sent to sleep.
    if (!_taskChain || !_taskChain->ActiveTask.Value()) {
        MessageBroker::Default().Publish(
            AnimalAnimationTriggerEvent{.AnimalDefinitionId = _animalDefinitionId, .IsSleep = true});
    }
    Succeed();
}

// AnimalViewModel answers true by working the button out again from the animal's tasks, so true
// does not force it on; false switches it off directly.
void SetAnimalUIStateCommand::OnExecute() {
    MessageBroker::Default().Publish(SetAnimalCollectionBubbleStateEvent{.AnimalDefinitionId = _animalDefinitionId,
                                                                         .CollectionBubbleEnabledState = _state});
    Succeed();
}

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>

#include "base/async/Subscription.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"
#include "engine/scene/Handle.h"

// The steps with which command chains stage an animal's moments on the island. None of them fails, so a chain never
// stops on one.

namespace vallowyn {

class AnimationItem;
class AnimationPool;
class GameObject;
class IAnimalService;
class IAudioProducer;
class INodeService;
class ISceneObjectMapper;
class IStoryMessageService;

// Pans the island camera to an animal's node and zooms to a lens size. Without a node to go to it finishes at once
// and leaves the camera where it is.
class FocusAndZoomAnimalCommand final : public CommandBase {
public:
    static constexpr float PanSeconds = 1.25F;
    static constexpr double ZoomDelaySeconds = 0.25;
    static constexpr double SettleSeconds = 0.5;
    // A zoom that another one overtook never reports back, so the command stops waiting for it after this much more
    // than the zoom takes: a chain that hides the interface must not be left hanging.
    static constexpr double ZoomReportGraceSeconds = 2.0;

    FocusAndZoomAnimalCommand(std::string animalId, FocusTarget focusTarget, float lensSize, float cameraZoomDuration);

private:
    void OnExecute() override;
    void Pan();
    void Zoom();
    void OnZoomComplete();

    INodeService& _nodes;
    ISceneObjectMapper* _sceneObjects;
    std::string _animalId;
    FocusTarget _focusTarget;
    float _lensSize;
    float _cameraZoomDuration;
    Subscription _timer;
    bool _isZoomOver = false;
};

// Makes an animal play one of its celebrations, drawn at random, and may wait until it is over.
class TriggerAnimalCelebrationCommand final : public CommandBase {
public:
    TriggerAnimalCelebrationCommand(std::shared_ptr<AnimalModel> animal, bool waitForAnimationToFinish,
                                    std::string sfxPath);

private:
    void OnExecute() override;
    void Finish();

    IAudioProducer* _audio;
    std::shared_ptr<AnimalModel> _animal;
    bool _waitForAnimationToFinish;
    std::string _sfxPath;
    Subscription _completion;
    bool _hasStarted = false;
    bool _wasCompletedEarly = false;
    bool _isFinished = false;
};

// Shows a newly collected animal: its spawn point appears, the reveal effect plays where it stands, and it wakes.
// It finishes after the effect's fixed length; an animal that the island does not show gets no effect and finishes
// at once, so the presentation around it goes on.
class TriggerAnimalRevealCommand final : public CommandBase {
public:
    static constexpr const char* EffectKey = "AnimalRevealVFX";
    static constexpr const char* EffectState = "Reveal_VFX";
    // The object below an island animal that its node hides while the reveal is queued.
    static constexpr const char* SpawnContainerName = "SpawnContainer";
    static constexpr double EffectSeconds = 5.0;

    TriggerAnimalRevealCommand(AnimationPool* animationPool, std::string animalDefinitionId);

private:
    void OnExecute() override;
    bool PlayEffect();
    void WakeAnimal();
    void ReturnEffect();

    IAnimalService& _animals;
    ISceneObjectMapper* _sceneObjects;
    Handle<AnimationPool> _animationPool;
    std::string _animalDefinitionId;
    Handle<GameObject> _animalObject;
    Handle<AnimationItem> _effect;
    Subscription _timer;
};

// Puts an animal to sleep when its task chain has no task left, once any story message on screen has been closed.
class TriggerAnimalSleepIfNoActiveTaskCommand final : public CommandBase {
public:
    TriggerAnimalSleepIfNoActiveTaskCommand(std::shared_ptr<TaskChainModel> taskChainModel,
                                            std::string animalDefinitionId);

private:
    void OnExecute() override;
    void Check();

    IStoryMessageService& _storyMessages;
    std::shared_ptr<TaskChainModel> _taskChain;
    std::string _animalDefinitionId;
    Subscription _storyClosed;
};

// Switches the button of an animal's task bubble on or off.
class SetAnimalUIStateCommand final : public CommandBase {
public:
    SetAnimalUIStateCommand(std::string animalDefinitionId, bool state)
        : _animalDefinitionId(std::move(animalDefinitionId)), _state(state) {}

private:
    void OnExecute() override;

    std::string _animalDefinitionId;
    bool _state;
};

} // namespace vallowyn

#pragma once

#include <set>

#include "core/commands/CommandBase.h"
#include "engine/canvas/Image.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "ui/mvvm/ViewBinding.h"

namespace vallowyn {

class IAudioProducer;
class IContextualPlayerService;
class Collider;
namespace TagsReportedEvent {
struct TagsReported;
}
using TagsReportedEvent::TagsReported;

// Drives the great tree's animator and the scenery's: the tree shows for as long as a level-up is ready, and on the
// level-up the tree and then the scenery play theirs, with the shockwave's sound. Without a tree's animator given, it
// takes that of the object tagged "Quennow".
class VallowynAnimatorPlayerLevelUpListener final : public Component {
public:
    static constexpr const char* AnimLevelUpTriggerName = "LevelUp";
    static constexpr const char* AnimLevelUpReadyValueName = "levelUpReady";
    static constexpr const char* LevelUpQuennowAudio = "Quennow_LevelUpShockwave";
    static constexpr double SceneryDelaySeconds = 0.233;

    static void Describe(Fields<VallowynAnimatorPlayerLevelUpListener>& fields);

    glm::vec3 GetLastNodePosition() const { return glm::vec3(0); }

private:
    void OnCreated() override;
    void OnFirstRun() override;
    void HandleTagsReported(const TagsReported& tags);
    void OnVallowynLevelUpEvent();
    void ShowWhetherLevelUpIsReady(bool withoutPlayer);
    Animator* QuennowAnimator();

    Handle<Animator> _vallowynAnimator;
    Handle<Animator> _quennowAnimator;
    IAudioProducer* _audioProducer = nullptr;
    IContextualPlayerService* _player = nullptr;
};

// Starts the level-up animations, and finishes when the caller's duration has passed.
class TriggerQuennowLevelUpEffectsCommand final : public CommandBase {
public:
    explicit TriggerQuennowLevelUpEffectsCommand(int durationInMillisecondsTillComplete)
        : _durationInMillisecondsTillComplete(durationInMillisecondsTillComplete) {}

private:
    void OnExecute() override;

    int _durationInMillisecondsTillComplete;
};

// Something on the island that a shockwave makes show its new level.
class IShockwaveTarget {
public:
    virtual ~IShockwaveTarget() = default;
    virtual void TriggerHit() const = 0;
};

// A circle on the ground that the scene's animation switches on, grows and switches off. Every node it reaches while
// it is on shows its new level, once; switching it off reports that the wave has ended.
class ShockwaveRaycast final : public Component {
public:
    static constexpr float SweepHeight = 100;

    static void Describe(Fields<ShockwaveRaycast>& fields);

    float RadiusMultiplier = 1;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;

    std::set<const Collider*> _hits;
};

// Shows the sector that a player level opened, and lets its tiles glow.
class TriggerTileUnlockEffectsCommand final : public CommandBase {
public:
    TriggerTileUnlockEffectsCommand(int focusOnArea, bool hasAreaBeenUnlockedAlready, int playerLevel)
        : _hasAreaBeenUnlockedAlready(hasAreaBeenUnlockedAlready), _focusOnArea(focusOnArea),
          _playerLevel(playerLevel) {}

private:
    void OnExecute() override;

    bool _hasAreaBeenUnlockedAlready;
    int _focusOnArea;
    int _playerLevel;
};

// Lets the island's tiles take taps, or stops that, as one step of a chain.
class SetTilesInteractabilityCommand final : public CommandBase {
public:
    explicit SetTilesInteractabilityCommand(bool interactabilityState) : _interactabilityState(interactabilityState) {}

private:
    void OnExecute() override;

    bool _interactabilityState;
};

// A glow that pulses over its object whenever the view model's trigger fires.
class LevelUpEffectBinding final : public TriggerBinding {
public:
    static void Describe(Fields<LevelUpEffectBinding>& fields);

private:
    void OnTrigger() override;
    void OnDisabled() override;

    Handle<Image> _image;
    int _loops = 1;
    Tween _animationSequence;
};

// Wiggles its object as a hint whenever the view model's trigger fires. It ends tilted, as a hint that stays.
class WiggleBinding final : public TriggerBinding {
private:
    void OnTrigger() override;
    void OnDisabled() override;

    Tween _hintSequence;
};

} // namespace vallowyn

/*
 * Stages a level-up through the default message broker: commands publish events, and whatever has
 * subscribed answers them. The listener turns the level-up event into the tree's trigger and,
 * 0.233 seconds later, the scenery's trigger and sound. While enabled, the shockwave component
 * looks for colliders beneath it on each update and tells the targets it finds. The commands do
 * not wait for an answer: the tree's command succeeds after a fixed time, the others at once. The
 * two bindings play tweens on a view model's trigger and stop them when disabled.
 */
#include "island_view/effects/LevelUpEffects.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "engine/Engine.h"
#include "engine/input/Collider.h"
#include "island_view/effects/IslandEffectEvents.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

constexpr Logger LevelUpEffectsLog("SetTilesInteractabilityCommand");

} // namespace

void VallowynAnimatorPlayerLevelUpListener::Describe(Fields<VallowynAnimatorPlayerLevelUpListener>& fields) {
    fields.Field("vallowynAnimator", &VallowynAnimatorPlayerLevelUpListener::_vallowynAnimator)
        .Field("quennowAnimator", &VallowynAnimatorPlayerLevelUpListener::_quennowAnimator);
}

void VallowynAnimatorPlayerLevelUpListener::OnCreated() {
    _audioProducer = Resolve<IAudioProducer>();
    _player = Resolve<IContextualPlayerService>();
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<VallowynLevelUpEvent>(*this, [this](const auto&) { OnVallowynLevelUpEvent(); });
    broker.Subscribe<TagsReported>(*this, [this](const TagsReported& tags) { HandleTagsReported(tags); });
    broker.Subscribe<PlayerLeveledUp>(*this, [this](const auto&) { ShowWhetherLevelUpIsReady(false); });
}

// The island may open on a level that is paid for already.
void VallowynAnimatorPlayerLevelUpListener::OnFirstRun() {
    ShowWhetherLevelUpIsReady(false);
}

void VallowynAnimatorPlayerLevelUpListener::HandleTagsReported(const TagsReported& tags) {
    if (tags.Contains(TagEvent::LevelUpReady)) ShowWhetherLevelUpIsReady(true);
}

// The player's level decides; without a player, what has just happened does.
void VallowynAnimatorPlayerLevelUpListener::ShowWhetherLevelUpIsReady(bool withoutPlayer) {
    // With a player the argument is ignored: a LevelUpReady tag passes true, yet the animator gets
    // false if CanLevelUp says no. Without one, the tag switches the state on and a level-up
    // switches it off.
    const bool isReady = _player && _player->GetPlayer() ? _player->CanLevelUp() : withoutPlayer;
    if (Animator* quennow = QuennowAnimator()) quennow->SetBool(AnimLevelUpReadyValueName, isReady);
}

// The tree is on the map, which may arrive after the listener.
Animator* VallowynAnimatorPlayerLevelUpListener::QuennowAnimator() {
    // The search runs again on each call until it succeeds, and the result is then kept. Callers
    // must expect null while the tree is absent.
    if (!_quennowAnimator) {
        if (GameObject* quennow = GetScene().FindWithTag("Quennow"))
            _quennowAnimator = quennow->GetComponentInChildren<Animator>(Inactive::Include);
    }
    return _quennowAnimator.Get();
}

// A second level-up during the wait starts a wait of its own, and the scenery then plays twice.
void VallowynAnimatorPlayerLevelUpListener::OnVallowynLevelUpEvent() {
    // The ready state is worked out anew, not simply cleared: it stays on for a player who can
    // level up again at once.
    ShowWhetherLevelUpIsReady(false);
    if (Animator* quennow = QuennowAnimator()) quennow->SetTrigger(AnimLevelUpTriggerName);
    After(*this, SceneryDelaySeconds, [this] {
        // Both are tested when the wait is over, and separately, so a missing animator does not
        // silence the sound.
        if (_vallowynAnimator) _vallowynAnimator->SetTrigger(AnimLevelUpTriggerName);
        if (_audioProducer) _audioProducer->PlayAudioEventByName(LevelUpQuennowAudio);
    });
}

void TriggerQuennowLevelUpEffectsCommand::OnExecute() {
    MessageBroker::Default().Publish(VallowynLevelUpEvent{});
    // Dividing by 1000.0 keeps the fraction: 1500 milliseconds give 1.5 seconds, where a
    // whole-number division would give 1. Nothing reports back from the animations, so a duration
    // below 233 milliseconds finishes the command before the scenery starts.
    After(*this, _durationInMillisecondsTillComplete / 1000.0, [this] { Succeed(); });
}

void ShockwaveRaycast::Describe(Fields<ShockwaveRaycast>& fields) {
    fields.Field("radiusMultiplier", &ShockwaveRaycast::RadiusMultiplier);
}

// Each time it is switched on is one wave.
void ShockwaveRaycast::OnEnabled() {
    // Without this, a second wave would pass over every collider that the first one had struck.
    _hits.clear();
}

void ShockwaveRaycast::OnDisabled() {
    MessageBroker::Default().Publish(ShockwaveFinished{});
}

// The radius follows the object's scale, so the animation that grows the object grows the wave.
void ShockwaveRaycast::OnUpdate(float) {
    // Only the x scale counts: a scale of 4 with a multiplier of 1.5 gives a radius of 6.
    const float radius = Object().LocalScale().x * RadiusMultiplier;
    // The sweep starts 100 units above the object and goes straight down, so colliders that stand
    // higher than the object are met too.
    const Ray down{Object().Position() + glm::vec3(0, SweepHeight, 0), glm::vec3(0, -1, 0)};
    for (const ColliderHit& hit : GetEngine().GetColliders().SphereCast(down, radius)) {
        const Collider* collider = hit.Target.Get();
        // The insert fails for a collider that is already in the set, so one that stays under the
        // growing circle is struck on the first update only. The stored address serves for
        // comparison and is not followed later.
        if (!collider || !_hits.insert(collider).second) continue;
        for (const auto& component : collider->Object().Components()) {
            if (const auto* target = dynamic_cast<const IShockwaveTarget*>(component.get())) target->TriggerHit();
        }
    }
}

void TriggerTileUnlockEffectsCommand::OnExecute() {
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(LevelUpVisualEvent{_focusOnArea, _hasAreaBeenUnlockedAlready});
    broker.Publish(TriggerUnlockedTilesGlowEffectEvent{_playerLevel});
    Succeed();
}

void SetTilesInteractabilityCommand::OnExecute() {
    LevelUpEffectsLog.Debug("Starting SetTilesInteractabilityCommand.Execute...");
    MessageBroker::Default().Publish(SetTilesInteractabilityEvent{_interactabilityState});
    LevelUpEffectsLog.Debug("Ending SetTilesInteractabilityCommand.");
    Succeed();
}

void LevelUpEffectBinding::Describe(Fields<LevelUpEffectBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("image", &LevelUpEffectBinding::_image)
        .Field("loops", &LevelUpEffectBinding::_loops);
}

void LevelUpEffectBinding::OnTrigger() {
    // A trigger during a pulse replaces it, so that two sequences do not fight over the same image
    // and scale.
    _animationSequence.Kill();
    if (!_image) return;
    // One pass takes 0.1 + 0.2 + 0.4 + 0.2 = 0.9 seconds. With the default single loop it ends
    // with the image faded out and the object at scale 1.1.
    _animationSequence = Tween::Sequence()
                             .Append(Tween::Fade(*_image, 1, 0.1f))
                             .Append(Tween::Scale(Object(), glm::vec3(1, 1, 0), 0.2f))
                             .Append(Tween::Scale(Object(), glm::vec3(1.1f, 1.1f, 0), 0.4f))
                             .Append(Tween::Fade(*_image, 0, 0.2f))
                             .SetLoops(_loops, LoopMode::Yoyo)
                             .Play(*this);
}

void LevelUpEffectBinding::OnDisabled() {
    _animationSequence.Kill();
    TriggerBinding::OnDisabled();
}

// A trigger during a wiggle starts another beside it; only the last is stopped with the binding.
void WiggleBinding::OnTrigger() {
    // Three swings and the pause take 0.8 seconds, and two rounds 1.6. The last swing goes to 10
    // degrees and no step leads back to 0.
    _hintSequence = Tween::Sequence()
                        .Append(Tween::LocalRotate(Object(), {0, 0, 10}, 0.2f))
                        .Append(Tween::LocalRotate(Object(), {0, 0, -10}, 0.2f))
                        .Append(Tween::LocalRotate(Object(), {0, 0, 10}, 0.2f))
                        .AppendInterval(0.2f)
                        .SetLoops(2, LoopMode::Restart)
                        .Play(*this);
}

void WiggleBinding::OnDisabled() {
    _hintSequence.Kill();
    TriggerBinding::OnDisabled();
}

} // namespace vallowyn

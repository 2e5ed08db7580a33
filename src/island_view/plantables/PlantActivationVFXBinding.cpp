/*
 * Turns tap progress and plant state into material tints, ring clips, particles and a pooled
 * effect. Progress comes in through PropertyUpdated, which tints, plays a ring and, on the last
 * tap, starts a fade; a state change kills that fade and sets its own tint. Both paths write to
 * the materials cached from the node's host. They share one tween and one flag, which drops
 * progress tints while a blocking fade runs.
 */
#include "island_view/plantables/PlantActivationVFXBinding.h"

#include <glm/common.hpp>

#include "core/services/ServiceLocator.h"
#include "island_view/plantables/PlantableSceneHosts.h"
#include "ui/shell/AnimationPool.h"

namespace vallowyn {

void PlantActivationVFXBinding::Describe(Fields<PlantActivationVFXBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("nodeLevelPath", &PlantActivationVFXBinding::nodeLevelPath)
        .Field("chargeRingAnimations", &PlantActivationVFXBinding::chargeRingAnimations)
        .Field("activationCompleteParticles", &PlantActivationVFXBinding::activationCompleteParticles)
        .Field("maximumActivationTint", &PlantActivationVFXBinding::maximumActivationTint)
        .Field("minimumActivationTint", &PlantActivationVFXBinding::minimumActivationTint)
        .Field("plantableShaderTintReference", &PlantActivationVFXBinding::plantableShaderTintReference);
}

void PlantActivationVFXBinding::Bind(BindingSet& set) {
    const BindingOptions suppressed{.SuppressFirstUpdate = true};
    set.Value(nodeLevelPath, this, &PlantActivationVFXBinding::OnNodeLevelUpdated, suppressed);
    set.Value("Plantable.State", this, &PlantActivationVFXBinding::OnStateUpdated, suppressed);
    PropertyBinding::Bind(set);
}

void PlantActivationVFXBinding::OnCreated() {
    _chargeRingArraySize = static_cast<int>(chargeRingAnimations.size());
    for (const auto& ring : chargeRingAnimations)
        if (ring) ring->Object().SetActive(false);
    // The search begins at the parent. Without a host _nodePlacement stays null, the material list
    // stays empty and the tint calls change nothing.
    if (const GameObject* parent = Object().Parent()) _nodePlacement = parent->GetComponentInParents<IPlantableHost>();
    _animationPool = ServiceLocator::Get<AnimationPool>();
}

void PlantActivationVFXBinding::OnDisabled() {
    // Finishing the tween, rather than killing it, leaves its completion handler to clear
    // _fadeOutSequenceInProgress. A flag left set would make UpdatePlantableMaterialTint ignore
    // later taps.
    _activeTweener.Complete();
}

bool PlantActivationVFXBinding::GetPlantableMaterial() {
    // Without a stage the cached list is left as it was; with one it is replaced, even by an empty
    // list.
    if (!_nodePlacement || !_nodePlacement->HasNodeStage()) return false;
    _plantableMaterialList = _nodePlacement->GetPlantableMaterials();
    return !_plantableMaterialList.empty();
}

void PlantActivationVFXBinding::PropertyUpdated(float progress) {
    _progress = progress;
    if (progress == 0) {
        GetPlantableMaterial();
        UpdatePlantableMaterialTint(0);
        return;
    }
    UpdatePlantableMaterialTint(progress);
    PlayChargeRingAnimation();
    if (progress >= 1) {
        for (const auto& particles : activationCompleteParticles)
            if (particles) particles->Play();
    }
}

void PlantActivationVFXBinding::UpdatePlantableMaterialTint(float progress) {
    if (_plantableMaterialList.empty() && !GetPlantableMaterial()) return;
    // A tint set now would be painted over by the fade's next step, so it is dropped.
    if (_fadeOutSequenceInProgress) return;
    const float t = glm::clamp(progress, 0.0f, 1.0f);
    const Color tint = Color::Lerp(minimumActivationTint, maximumActivationTint, t);
    SetPlantableMaterialTint(tint);
    // The test takes the raw progress: 0.5 tints halfway and stays, while 1 or 1.2 sets the full
    // tint and at once begins the blocking fade.
    if (progress >= 1) _activeTweener = FadeOut(true);
}

Tween PlantActivationVFXBinding::FadeOut(bool blocksTaps) {
    _fadeOutSequenceInProgress = blocksTaps;
    const Color active = maximumActivationTint;
    return Tween::Value(active.A, 0, FadeSeconds,
                        [this, active](float alpha) { SetPlantableMaterialTint(active.WithAlpha(alpha)); })
        .OnComplete([this] { _fadeOutSequenceInProgress = false; })
        .Play(*this);
}

// The tint is an overlay whose alpha is its strength. Sprites are multiplied by their tint, so the alpha is folded
// into the colour: at 0 the art shows as drawn, rather than vanishing.
void PlantActivationVFXBinding::SetPlantableMaterialTint(Color color) {
    // A pure red with alpha 0.5 becomes (1, 0.5, 0.5), half its strength, and the result itself
    // stays opaque.
    const Color overlay = Color::Lerp(Color::White(), color.WithAlpha(1), color.A);
    for (const MaterialPtr& material : _plantableMaterialList)
        material->SetColor(plantableShaderTintReference, overlay);
}

// Each tap plays the next ring, round and round.
void PlantActivationVFXBinding::PlayChargeRingAnimation() {
    if (_chargeRingArraySize == 0) return;
    // The index is wrapped before use, so after the last ring it may equal the count: three rings
    // play 0, 1, 2, and then 3 becomes 0. An empty slot still uses up its turn.
    if (_nextChargeRingIndex >= _chargeRingArraySize) _nextChargeRingIndex = 0;
    const Handle<ClipPlayer>& ring = chargeRingAnimations[_nextChargeRingIndex++];
    if (!ring) return;
    if (!ring->Object().IsActiveInHierarchy() || !ring->IsEnabled()) ring->Object().SetActive(true);
    ring->Stop();
    ring->Play();
}

// The stage's art may have changed with the level, so the tint of the last tap goes onto the new art.
void PlantActivationVFXBinding::OnNodeLevelUpdated(int) {
    PropertyUpdated(_progress);
}

void PlantActivationVFXBinding::OnStateUpdated(PlantableState state) {
    // A fade that is still running would paint over the new state's tint.
    _activeTweener.Kill();
    _fadeOutSequenceInProgress = false;
    // The old effect goes back under the key it was rented with before a new one can be rented,
    // and clearing _item keeps it from being returned twice.
    if (_item && _animationPool) _animationPool->Return(ActivationEffectKey, *_item);
    _item = nullptr;
    GetPlantableMaterial();

    switch (state) {
    case PlantableState::Wilted:
        if (_nodePlacement) _nodePlacement->SetWind(0);
        SetPlantableMaterialTint(minimumActivationTint);
        break;
    case PlantableState::Revived:
        if (_nodePlacement) _nodePlacement->SetWind(1);
        // Unlike the fade of a last tap, this one lets taps tint again at once.
        _activeTweener = FadeOut(false);
        if (_animationPool) {
            AnimationItem& effect = _animationPool->Rent(ActivationEffectKey);
            effect.Object().SetParent(&Object(), Keep::LocalPlacement);
            // A pooled object may still carry an offset from its last use, so it is put back on
            // this object's origin.
            effect.Object().SetLocalPosition(glm::vec3(0));
            _item = &effect;
        }
        break;
    case PlantableState::Full:
        if (_nodePlacement) _nodePlacement->SetWind(0);
        SetPlantableMaterialTint(maximumActivationTint.WithAlpha(0));
        break;
    }
}

} // namespace vallowyn

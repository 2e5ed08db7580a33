#pragma once

#include <string>
#include <vector>

#include "engine/motion/ClipPlayer.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/Tween.h"
#include "engine/render/Material.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class AnimationItem;
class AnimationPool;
class IPlantableHost;

// Shows a plant being revived by taps: its art and its node's are tinted from a wilted colour towards an active one
// tap by tap and then let go, a ring plays with each tap, particles burst on the last, the wind sways it while it
// produces, and a pooled effect marks the moment it comes alive.
class PlantActivationVFXBinding final : public PropertyBinding<float> {
public:
    static constexpr const char* ActivationEffectKey = "PlantActivationVFX";
    static constexpr float FadeSeconds = 0.5f;

    static void Describe(Fields<PlantActivationVFXBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string nodeLevelPath;
    std::vector<Handle<ClipPlayer>> chargeRingAnimations;
    std::vector<Handle<ParticleSystem>> activationCompleteParticles;
    Color maximumActivationTint = Color::White();
    Color minimumActivationTint = Color::White();
    std::string plantableShaderTintReference{Material::Tint};

private:
    void OnCreated() override;
    void OnDisabled() override;
    void PropertyUpdated(float progress) override;

    void OnNodeLevelUpdated(int level);
    void OnStateUpdated(PlantableState state);
    bool GetPlantableMaterial();
    void UpdatePlantableMaterialTint(float progress);
    void SetPlantableMaterialTint(Color color);
    void PlayChargeRingAnimation();
    // Lets the active colour's alpha run down to nothing.
    Tween FadeOut(bool blocksTaps);

    int _nextChargeRingIndex = 0;
    int _chargeRingArraySize = 0;
    std::vector<MaterialPtr> _plantableMaterialList;
    IPlantableHost* _nodePlacement = nullptr;
    bool _fadeOutSequenceInProgress = false;
    float _progress = 0;
    Tween _activeTweener;
    AnimationPool* _animationPool = nullptr;
    Handle<AnimationItem> _item;
};

} // namespace vallowyn

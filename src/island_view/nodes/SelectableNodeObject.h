#pragma once

#include <map>
#include <vector>

#include "base/reflect/Fields.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/plantables/PlantableSceneHosts.h"

namespace vallowyn {

// Shows a node's selection on a piece of its art: an outline on its hero sprites, selection values on its ground
// patches and plant textures, and a pulsing outline as a hint.
class SelectableNodeObject final : public Component, public IActivatableNodeArt {
public:
    static void Describe(Fields<SelectableNodeObject>& fields);

    static constexpr float HintLoopDurationSec = 0.3583333f;
    static constexpr float OutlineThicknessMax = 0.035f;
    static constexpr std::string_view PlantMaterialName = "Plant_Texture_DayNight";
    static constexpr std::string_view MudMaterialName = "Transparent_DayNight";

    void InitializeNode();
    void SetSelected(bool isSelected);
    void ShowOutlineHintTween(bool enabled);
    void SetWindIntensity(float intensity);
    void TriggerActivation() override;

    bool IsSelected() const { return _isSelected; }
    bool IsHinting() const { return _isHinting; }

    // Read every frame, so that an animation can switch the hint.
    bool ShowHintAnimation = false;
    std::vector<Handle<SpriteRenderer>> AddRemoveMaterialRenderers;
    MaterialPtr AddRemoveMaterial;
    Color HintOutlineColor{1, 0.92156863f, 0.015686275f, 1};
    std::vector<Handle<SpriteRenderer>> ShaderRenderers;

private:
    void OnCreated() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;

    bool CarriesOutline(const MaterialPtr& material) const;
    bool HasOutline(const SpriteRenderer& renderer) const;
    void StartOutlineHintTween();
    void StopOutlineHintTween();
    void SetHintMaterialsThickness(float thickness) const;

    bool _lastKnownShowHintAnimation = false;
    std::vector<MaterialPtr> _outlineTweenMaterials;
    std::map<std::size_t, std::vector<MaterialPtr>> _cachedMaterials;
    bool _hasAddRemoveMaterial = false;
    Tween _hintTween;
    std::vector<MaterialPtr> _plantMaterials;
    std::vector<MaterialPtr> _mudMaterials;
    bool _hasShaderMaterial = false;
    bool _isSelected = false;
    bool _isInitialized = false;
    bool _isHinting = false;
    Handle<Animator> _animator;
};

} // namespace vallowyn

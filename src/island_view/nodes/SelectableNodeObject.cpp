/*
 * Marks a node's sprites as selected or hinted by appending one outline material to their material
 * lists, and takes the mark off by putting back the lists cached at initialization. InitializeNode
 * therefore has to run before any outline is added, and it does its work only once. A hint uses
 * the same outline, recoloured and with its thickness driven by an endless tween, so selecting a
 * node first ends its hint. Ground materials found by name get a selected value instead of an
 * outline.
 */
#include "island_view/nodes/SelectableNodeObject.h"

#include <algorithm>

#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger SelectableNodeObjectLog("SelectableNodeObject");
constexpr std::string_view SelectableProperty = "_Selectable";

} // namespace

void SelectableNodeObject::Describe(Fields<SelectableNodeObject>& fields) {
    fields.Field("showHintAnimation", &SelectableNodeObject::ShowHintAnimation)
        .Field("addRemoveMaterialRenderers", &SelectableNodeObject::AddRemoveMaterialRenderers)
        .Field("addRemoveMaterial", &SelectableNodeObject::AddRemoveMaterial)
        .Field("hintOutlineColor", &SelectableNodeObject::HintOutlineColor)
        .Field("shaderRenderers", &SelectableNodeObject::ShaderRenderers);
}

void SelectableNodeObject::OnCreated() {
    // The authored value counts as already known, so OnUpdate reacts only to later changes of the
    // flag; one that starts out true does not start a hint by itself.
    _lastKnownShowHintAnimation = ShowHintAnimation;
    _animator = Object().GetComponentInChildren<Animator>(Inactive::Include);
    InitializeNode();
}

// Repeated calls return at once, which lets other methods call this as a precaution. A second pass
// after selection could otherwise cache lists that already hold the outline, and deselecting would
// then put it back.
void SelectableNodeObject::InitializeNode() {
    if (_isInitialized) return;
    _cachedMaterials.clear();
    _hasAddRemoveMaterial = AddRemoveMaterial != nullptr;
    if (!AddRemoveMaterial && !AddRemoveMaterialRenderers.empty()) {
        SelectableNodeObjectLog.Warn(
            "A node (" + Object().Name() +
            ") with the component SelectableNodeObject has no 'selected material', but has one or more renderers "
            "that are trying to use one: " +
            Object().Path());
        _hasAddRemoveMaterial = false;
    } else if (_hasAddRemoveMaterial) {
        for (std::size_t index = 0; index < AddRemoveMaterialRenderers.size(); ++index) {
            // The cache is keyed by the renderer's place in the list, so the list must keep its
            // order from here on. An empty handle leaves a gap at its index, which deselecting
            // skips.
            if (SpriteRenderer* renderer = AddRemoveMaterialRenderers[index].Get())
                _cachedMaterials[index] = renderer->OwnMaterials();
            else
                SelectableNodeObjectLog.Error(
                    "The node: " + Object().Name() +
                    " has a selectable node component with no attached meshes. It will not get the 'selectable' "
                    "materials applied on selection.");
        }
    }
    _hasShaderMaterial = !ShaderRenderers.empty();
    _plantMaterials.clear();
    _mudMaterials.clear();
    for (const Handle<SpriteRenderer>& renderer : ShaderRenderers) {
        if (!renderer) continue;
        for (const MaterialPtr& material : renderer->OwnMaterials()) {
            // Names have to match in full here, unlike the outline test, which accepts a name that
            // merely contains the other.
            if (material->Name() == PlantMaterialName) _plantMaterials.push_back(material);
            if (material->Name() == MudMaterialName) _mudMaterials.push_back(material);
        }
    }
    // Plant materials are marked once and stay so; it is the mud materials that SetSelected
    // switches on and off.
    for (const MaterialPtr& material : _plantMaterials) material->SetFloat(SelectableProperty, 1);
    _isInitialized = true;
}

// A copy of a material keeps the name of the one it was made from.
bool SelectableNodeObject::CarriesOutline(const MaterialPtr& material) const {
    // With an outline called "Glow", both "Glow" and "Glow (Instance)" match. The outline needs a
    // name that no art material contains, or that material would be taken for an outline.
    return material && AddRemoveMaterial && material->Name().find(AddRemoveMaterial->Name()) != std::string::npos;
}

bool SelectableNodeObject::HasOutline(const SpriteRenderer& renderer) const {
    return std::ranges::any_of(renderer.SharedMaterials(), [this](const MaterialPtr& m) { return CarriesOutline(m); });
}

void SelectableNodeObject::SetSelected(bool isSelected) {
    const bool wasHinting = _isHinting;
    _isSelected = isSelected;
    // Ending the hint resets its outlines to white and full thickness but leaves them attached.
    // The loop below then finds them with HasOutline and does not append a second one.
    if (isSelected && wasHinting) StopOutlineHintTween();
    if (isSelected && _hasAddRemoveMaterial) {
        for (const Handle<SpriteRenderer>& handle : AddRemoveMaterialRenderers) {
            SpriteRenderer* renderer = handle.Get();
            if (!renderer || HasOutline(*renderer)) continue;
            // The outline sways with the art it surrounds.
            float wind = 0;
            // The first material with a wind value decides. If there is none, the outline gets 0
            // instead of keeping the wind of the renderer before it.
            for (const MaterialPtr& material : renderer->SharedMaterials())
                if (material && material->HasProperty(Material::Wind)) {
                    wind = material->GetFloat(Material::Wind);
                    break;
                }
            AddRemoveMaterial->SetFloat(Material::Wind, wind);
            std::vector<MaterialPtr> materials = renderer->SharedMaterials();
            materials.push_back(AddRemoveMaterial);
            renderer->SetMaterials(std::move(materials));
        }
    }
    if (!isSelected && _hasAddRemoveMaterial) {
        // Restoring the whole cached list drops the outline, whether selection or a hint added it,
        // along with any other change made to the list since initialization.
        for (std::size_t index = 0; index < AddRemoveMaterialRenderers.size(); ++index) {
            const auto cached = _cachedMaterials.find(index);
            if (SpriteRenderer* renderer = AddRemoveMaterialRenderers[index].Get();
                renderer && cached != _cachedMaterials.end())
                renderer->SetMaterials(cached->second);
        }
    }
    // Runs with or without an outline material, so ground patches react even on nodes that have no
    // outline.
    for (const MaterialPtr& material : _mudMaterials) material->SetFloat(Material::Selected, isSelected ? 1.f : 0.f);
}

void SelectableNodeObject::StartOutlineHintTween() {
    // Set before the check, so a node without outline renderers counts as hinting too, and
    // repeated ShowOutlineHintTween(true) calls do not log the warning again.
    _isHinting = true;
    if (!_hasAddRemoveMaterial || AddRemoveMaterialRenderers.empty()) {
        SelectableNodeObjectLog.Warn(
            "A node (" + Object().Name() +
            ") with the component SelectableNodeObject tried to start an outline hint but has no valid outline "
            "renderers: " +
            Object().Path());
        return;
    }
    _outlineTweenMaterials.clear();
    for (const Handle<SpriteRenderer>& handle : AddRemoveMaterialRenderers) {
        SpriteRenderer* renderer = handle.Get();
        if (!renderer) continue;
        if (!_isSelected && !HasOutline(*renderer)) {
            std::vector<MaterialPtr> materials = renderer->SharedMaterials();
            materials.push_back(AddRemoveMaterial);
            renderer->SetMaterials(std::move(materials));
        }
        // Outlines are read back from the renderer by name instead of using AddRemoveMaterial
        // directly, so copies of it pulse as well.
        for (const MaterialPtr& material : renderer->SharedMaterials())
            if (CarriesOutline(material)) _outlineTweenMaterials.push_back(material);
    }
    for (const MaterialPtr& material : _outlineTweenMaterials)
        material->SetColor(Material::MainColor, HintOutlineColor);
    // The loop has no end of its own: it runs until StopOutlineHintTween or OnDisabled kills it.
    _hintTween = Tween::Value(0.1f, OutlineThicknessMax, HintLoopDurationSec,
                              [this](float thickness) { SetHintMaterialsThickness(thickness); })
                     .SetEase(Ease::InOutQuad)
                     .SetLoops(TweenPlan::Forever, LoopMode::Yoyo)
                     .Play(*this);
}

// Returns the pulsing outlines to the look that selection uses. They stay on the renderers until
// SetSelected(false) restores the cached lists.
void SelectableNodeObject::StopOutlineHintTween() {
    InitializeNode();
    _isHinting = false;
    _hintTween.Kill();
    _hintTween = {};
    for (const MaterialPtr& material : _outlineTweenMaterials) {
        material->SetColor(Material::MainColor, Color::White());
        material->SetFloat(Material::Thickness, OutlineThicknessMax);
    }
}

void SelectableNodeObject::SetHintMaterialsThickness(float thickness) const {
    for (const MaterialPtr& material : _outlineTweenMaterials) material->SetFloat(Material::Thickness, thickness);
}

// Acts only when the hint state changes, so asking again for a running hint does not restart its
// pulse.
void SelectableNodeObject::ShowOutlineHintTween(bool enabled) {
    InitializeNode();
    if (enabled && !_isHinting) StartOutlineHintTween();
    if (!enabled && _isHinting) StopOutlineHintTween();
}

void SelectableNodeObject::OnUpdate(float) {
    if (ShowHintAnimation == _lastKnownShowHintAnimation) return;
    _lastKnownShowHintAnimation = ShowHintAnimation;
    if (ShowHintAnimation) {
        StartOutlineHintTween();
    } else {
        StopOutlineHintTween();
        // Stopping the tween leaves the outline in place, so deselecting is what takes it off.
        // This also ends a selection the node had at the time.
        SetSelected(false);
    }
}

// Clearing _isHinting along with the tween lets a later ShowOutlineHintTween(true) start the hint
// afresh.
void SelectableNodeObject::OnDisabled() {
    _hintTween.Kill();
    _hintTween = {};
    _isHinting = false;
}

void SelectableNodeObject::SetWindIntensity(float intensity) {
    if (AddRemoveMaterial && AddRemoveMaterial->HasProperty(Material::Wind))
        AddRemoveMaterial->SetFloat(Material::Wind, intensity);
    // The animator only knows on and off: an intensity of 0.4 sets "Selected", 0 clears it.
    if (_animator) _animator->SetBool("Selected", intensity > 0);
}

void SelectableNodeObject::TriggerActivation() {
    if (_animator) _animator->SetTrigger("Activated");
}

} // namespace vallowyn

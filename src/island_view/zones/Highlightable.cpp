/*
 * Sorts the materials of the sprites below an object into two lists, plants and shadow patches,
 * and then writes the selection state to both. SetSelected fills the lists on first use, while the
 * two highlight setters work on whatever the lists hold and do nothing while these are empty.
 */
#include "island_view/zones/Highlightable.h"

#include "engine/world/SpriteRenderer.h"

namespace vallowyn {

void Highlightable::Describe(Fields<Highlightable>& fields) {
    fields.Field("selectableShadowColor", &Highlightable::SelectableShadowColor)
        .Field("highlightedShadowColor", &Highlightable::HighlightedShadowColor);
}

// A sprite named "Mesh" is the shadow patch itself; any other may carry a patch material beside its plant materials.
void Highlightable::Initialize() {
    // Emptied first, so that running Initialize again doesn't list a material twice.
    _highlightableMaterials.clear();
    _shadowPatchMaterials.clear();
    for (SpriteRenderer* sprite : Object().GetComponentsInChildren<SpriteRenderer>()) {
        const std::vector<MaterialPtr>& materials = sprite->OwnMaterials();
        if (sprite->Object().Name() == ShadowPatchMeshRendererName) {
            if (!materials.empty() && materials.front()) _shadowPatchMaterials.push_back(materials.front());
            continue;
        }
        for (const MaterialPtr& material : materials)
            if (material && material->Name().find(ShadowPatchMaterialName) != std::string::npos) {
                // Only the first patch material of a sprite is taken, whereas the loop below takes
                // every plant material.
                _shadowPatchMaterials.push_back(material);
                break;
            }
        for (const MaterialPtr& material : materials)
            if (material && material->ShaderName().find(PlantMaterialName) != std::string::npos)
                _highlightableMaterials.push_back(material);
    }
    _selectable = true;
    for (const MaterialPtr& material : _highlightableMaterials) material->SetFloat("_Selectable", 1);
    // Both setters need the filled lists, so they come last and leave the object in its unselected
    // look.
    SetShadowPatchHighlight(false);
    SetHighlighted(false);
    _initialized = true;
}

void Highlightable::SetShadowPatchHighlight(bool selected) const {
    for (const MaterialPtr& material : _shadowPatchMaterials)
        material->SetColor(Material::MainColor, selected ? HighlightedShadowColor : SelectableShadowColor);
}

void Highlightable::SetHighlighted(bool selected) const {
    for (const MaterialPtr& material : _highlightableMaterials)
        material->SetFloat(Material::Selected, selected ? 1.f : 0.f);
}

void Highlightable::SetSelected(bool selected) {
    // Has to come before the setters, since Initialize ends by clearing the highlight and would
    // undo them.
    if (!_initialized) Initialize();
    SetShadowPatchHighlight(selected);
    SetHighlighted(selected);
}

} // namespace vallowyn

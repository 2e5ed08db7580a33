#pragma once

#include <vector>

#include "base/reflect/Fields.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace vallowyn {

// Tints a plant's materials to show that it can be selected, or is, and colours the shadow patch under it.
class Highlightable final : public Component {
public:
    static void Describe(Fields<Highlightable>& fields);

    static constexpr std::string_view ShadowPatchMeshRendererName = "Mesh";
    static constexpr std::string_view ShadowPatchMaterialName = "Shadow Patch";
    static constexpr std::string_view PlantMaterialName = "Plant_Texture_DayNight";

    void Initialize();
    void SetSelected(bool selected);
    // Takes effect at the next Initialize, which makes the plant selectable again.
    void SetSelectable(bool selectable) { _selectable = selectable; }
    void SetShadowPatchHighlight(bool selected) const;
    void SetHighlighted(bool selected) const;

    const std::vector<MaterialPtr>& HighlightableMaterials() const { return _highlightableMaterials; }
    const std::vector<MaterialPtr>& ShadowPatchMaterials() const { return _shadowPatchMaterials; }

    Color SelectableShadowColor = Color::FromRgb(0x6B5A3A, 0.35f);
    Color HighlightedShadowColor = Color::FromRgb(0xF5B72F, 0.6f);

private:
    std::vector<MaterialPtr> _highlightableMaterials;
    std::vector<MaterialPtr> _shadowPatchMaterials;
    bool _initialized = false;
    bool _selectable = false;
};

} // namespace vallowyn

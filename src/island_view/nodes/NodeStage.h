#pragma once

#include <string>
#include <vector>

#include "base/async/Task.h"
#include "base/reflect/Fields.h"
#include "engine/motion/Tween.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/templates/Template.h"

namespace vallowyn {

// Node art that lists its tintable materials and tints them part of the way between two colours.
class IMaterialControl {
public:
    virtual ~IMaterialControl() = default;

    virtual std::vector<MaterialPtr> GetNodeMaterials() = 0;
    virtual void SetSaturationLerpForNodeMaterials(const std::vector<MaterialPtr>& nodeMaterials, Color from, Color to,
                                                   float progress) = 0;
};

// What both kinds of node art share: which materials count as tintable, and how a tint is laid on them.
class NodeArt : public Component, public IMaterialControl {
public:
    static void Describe(Fields<NodeArt>& fields);

    static constexpr std::string_view SatMapLerp = "_SatMapLerp";
    static constexpr std::string_view NodeTintProperty = "_Tint";
    static constexpr std::string_view NodeSaturationProperty = "_Saturation";

    // The materials of every sprite below the container, switched off or not, whose shader is one of ours.
    std::vector<MaterialPtr> GetNodeMaterials() override;
    void SetSaturationLerpForNodeMaterials(const std::vector<MaterialPtr>& nodeMaterials, Color from, Color to,
                                           float progress) override;

    Handle<GameObject> Container;
    std::vector<std::string> NodeShaderNames{"Billboard_Transparent_DayNight", "Plant_Texture_DayNight",
                                             "Transparent_DayNight", "Env_Texture_DayNight", "Sky"};

protected:
    GameObject& ContainerObject() const { return Container ? *Container : Object(); }
    void ClearContainer() const { ContainerObject().DestroyChildren(); }

    Tween _tweener;
};

// A node's art for each of its levels, and the tint that shows whether the player has restored it yet.
class NodeStage final : public NodeArt {
public:
    static void Describe(Fields<NodeStage>& fields);

    static constexpr std::string_view MapShaderName = "Env_Texture_DayNight";
    using MapShaderAction = std::function<void(Material&)>;

    // Shows the art of a level, from level 0 on the first stage; the ends stand for the levels beyond them.
    Task<> SetStage(int stage);
    // Flashes the update tint over the art, and lets it fade back.
    void DisplayAsUpdatedNode();
    void InitializeSaturation(const MapShaderAction& mapShaderFn, bool saturated);
    void UpdateSaturationWithLerp(const MapShaderAction& mapShaderFn, bool saturated);

    bool IsSaturated() const { return _isSaturated; }
    // The shown art, if any.
    GameObject* ShownStage() const;

    std::vector<Template> Stages;
    Color UpdatedNodeTint = Color::FromRgb(0xFFF2B0);
    Color DesaturatedNodeTint = Color::FromRgb(0xD8D8D8);
    Color SaturatedNodeTint = Color::White();

private:
    void OnCreated() override;
    void OnDestroyed() override { _tweener.Kill(); }

    Color TintOf(bool saturated) const { return saturated ? SaturatedNodeTint : DesaturatedNodeTint; }
    void UpdateSaturationWithoutLerp(const MapShaderAction& mapShaderFn, bool saturated);

    std::vector<MaterialPtr> _cachedMaterials;
    bool _isSaturated = false;
};

// The place on a node where its plantable's view is put, and whose materials the plant activation tints.
class NodePlantContainer final : public NodeArt {
public:
    static void Describe(Fields<NodePlantContainer>& fields);

private:
    void OnCreated() override { ClearContainer(); }
    void OnDestroyed() override { _tweener.Kill(); }
};

// Whether a shader's name, split at "/", ends in one of the names.
bool ShaderEndsIn(const Material& material, const std::vector<std::string>& shaderNames);

} // namespace vallowyn

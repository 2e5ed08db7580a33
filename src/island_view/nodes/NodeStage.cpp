#include "island_view/nodes/NodeStage.h"

#include <algorithm>

#include "base/async/Waits.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {
namespace {

// Lays a tint and a saturation on the materials that have them. The saturation also drives the blend of the
// ground's saturation maps, so that node art on the ground shader colours in with its tint.
void Blend(const std::vector<MaterialPtr>& materials, Color tint, float saturation) {
    for (const MaterialPtr& material : materials) {
        if (!material) continue;
        if (material->HasProperty(NodeArt::NodeTintProperty)) material->SetColor(NodeArt::NodeTintProperty, tint);
        if (material->HasProperty(NodeArt::NodeSaturationProperty))
            material->SetFloat(NodeArt::NodeSaturationProperty, saturation);
        if (material->HasProperty(NodeArt::SatMapLerp)) material->SetFloat(NodeArt::SatMapLerp, saturation);
    }
}

float SaturationOf(bool saturated) {
    return saturated ? 1.f : 0.f;
}

} // namespace

bool ShaderEndsIn(const Material& material, const std::vector<std::string>& shaderNames) {
    std::string_view shader = material.ShaderName();
    if (const auto slash = shader.rfind('/'); slash != std::string_view::npos) shader.remove_prefix(slash + 1);
    return std::ranges::find(shaderNames, shader) != shaderNames.end();
}

void NodeArt::Describe(Fields<NodeArt>& fields) {
    fields.Field("container", &NodeArt::Container).Field("nodeShaderNames", &NodeArt::NodeShaderNames);
}

std::vector<MaterialPtr> NodeArt::GetNodeMaterials() {
    std::vector<MaterialPtr> materials;
    for (SpriteRenderer* sprite : ContainerObject().GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
        for (const MaterialPtr& material : sprite->OwnMaterials())
            if (material && ShaderEndsIn(*material, NodeShaderNames)) materials.push_back(material);
    return materials;
}

void NodeArt::SetSaturationLerpForNodeMaterials(const std::vector<MaterialPtr>& nodeMaterials, Color from, Color to,
                                                float progress) {
    const float t = std::clamp(progress, 0.f, 1.f);
    Blend(nodeMaterials, Color::Lerp(from, to, t), t);
}

void NodeStage::Describe(Fields<NodeStage>& fields) {
    fields.Base<NodeArt>()
        .Field("stages", &NodeStage::Stages)
        .Field("updatedNodeTint", &NodeStage::UpdatedNodeTint)
        .Field("desaturatedNodeTint", &NodeStage::DesaturatedNodeTint)
        .Field("saturatedNodeTint", &NodeStage::SaturatedNodeTint);
}

// Art authored into the container is a stand-in for the editor; the first stage replaces it.
void NodeStage::OnCreated() {
    ClearContainer();
    if (Stages.size() >= 2 && Stages.front()) Stages.front().Instantiate(&ContainerObject());
}

GameObject* NodeStage::ShownStage() const {
    for (GameObject* child : ContainerObject().Children())
        if (!child->IsDestroyed()) return child;
    return nullptr;
}

Task<> NodeStage::SetStage(int stage) {
    _tweener.Kill();
    ClearContainer();
    // A single stage is a node that has no art of its own.
    if (Stages.size() < 2) co_return;
    // A node's levels count from 0, its first stage, so that the last stage is reached at the last level.
    const std::size_t index = std::min(std::size_t(std::max(stage, 0)), Stages.size() - 1);
    if (!Stages[index]) co_return;
    Stages[index].Instantiate(&ContainerObject());
    co_await EndOfFrame();
    _cachedMaterials = GetNodeMaterials();
}

// The flash goes to the update tint and back, and leaves the node as saturated as it was.
void NodeStage::DisplayAsUpdatedNode() {
    const Color from = TintOf(_isSaturated);
    const Color to = UpdatedNodeTint;
    const float saturation = SaturationOf(_isSaturated);
    _tweener.Kill();
    _tweener = Tween::Sequence()
                   .Append(Tween::Value(0, 1, 1.5f,
                                        [this, from, to, saturation](float t) {
                                            Blend(_cachedMaterials, Color::Lerp(from, to, t), saturation);
                                        }))
                   .Append(Tween::Value(0, 1, 3.f,
                                        [this, from, to, saturation](float t) {
                                            Blend(_cachedMaterials, Color::Lerp(to, from, t), saturation);
                                        }))
                   .Play(*this);
}

void NodeStage::InitializeSaturation(const MapShaderAction& mapShaderFn, bool saturated) {
    _isSaturated = saturated;
    UpdateSaturationWithoutLerp(mapShaderFn, saturated);
}

void NodeStage::UpdateSaturationWithoutLerp(const MapShaderAction& mapShaderFn, bool saturated) {
    for (const MaterialPtr& material : _cachedMaterials) {
        if (!material) continue;
        material->SetColor(NodeTintProperty, TintOf(saturated));
        material->SetFloat(NodeSaturationProperty, SaturationOf(saturated));
        if (mapShaderFn && material->ShaderName().find(MapShaderName) != std::string::npos) mapShaderFn(*material);
    }
}

// Blends over three seconds towards the new state, and ends in it: a node that loses its colour ends grey.
void NodeStage::UpdateSaturationWithLerp(const MapShaderAction&, bool saturated) {
    if (saturated == _isSaturated) return;
    const Color from = TintOf(_isSaturated);
    const Color to = TintOf(saturated);
    const float fromSaturation = SaturationOf(_isSaturated);
    const float toSaturation = SaturationOf(saturated);
    _isSaturated = saturated;
    _tweener =
        Tween::Value(0, 1, 3.f, [this, from, to, fromSaturation, toSaturation](float t) {
            Blend(_cachedMaterials, Color::Lerp(from, to, t), fromSaturation + (toSaturation - fromSaturation) * t);
        }).Play(*this);
}

void NodePlantContainer::Describe(Fields<NodePlantContainer>& fields) {
    fields.Base<NodeArt>();
}

} // namespace vallowyn

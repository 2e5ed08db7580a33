/*
 * Prepares the fixed places of nodes on the map, finds them by id and passes shockwave hits on. A
 * placement empties its containers when created, then at its first run stores their authored scale
 * and makes them neutral. The SetCached methods later give that scale to spawned views, so before
 * the first run they would give a scale of 1. NodeLocator builds its index once and offers itself
 * through the service locator. A collider takes its id from its placement and publishes it when
 * hit.
 */
#include "island_view/nodes/NodePlacement.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/island/INodeService.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/nodes/NodeStage.h"

namespace vallowyn {
namespace {

constexpr Logger NodePlacementLog("NodePlacement");
constexpr std::string_view ArtSwapTrigger = "TriggerArtSwap";

void SetWindOn(const std::vector<MaterialPtr>& materials, int intensity) {
    // The list must hold no null entries; GetMaterials leaves them out. Materials without a wind
    // property are skipped.
    for (const MaterialPtr& material : materials)
        if (material->HasProperty(Material::Wind)) material->SetFloat(Material::Wind, float(intensity));
}

} // namespace

void NodePlacement::Describe(Fields<NodePlacement>& fields) {
    fields.Field("id", &NodePlacement::Id)
        .Field("taskPosition", &NodePlacement::TaskPosition)
        .Field("animalContainer", &NodePlacement::AnimalContainer)
        .Field("plantContainer", &NodePlacement::PlantContainer)
        .Field("cameraAnchor", &NodePlacement::CameraAnchor)
        .Field("nodeStage", &NodePlacement::NodeStage)
        .Field("autoColliderSize", &NodePlacement::AutoColliderSize)
        .Field("capsuleCollider", &NodePlacement::CapsuleCollider)
        .Field("nodeCollider", &NodePlacement::NodeCollider)
        .Field("nodePlacementAnimator", &NodePlacement::NodePlacementAnimator)
        .Field("quennowNodePlacement", &NodePlacement::QuennowNodePlacement)
        .Field("highlightAnchorOffset", &NodePlacement::HighlightAnchorOffset);
}

// Content authored into the containers is only there to be looked at while the map is made.
void NodePlacement::OnCreated() {
    ClearAnimal();
    ClearPlantable();
}

// The containers stay neutral; their authored scale goes to each view that is spawned into them instead.
void NodePlacement::OnFirstRun() {
    if (AnimalContainer) {
        // The scale has to be read before it is reset, or 1 would be stored. A container authored
        // at 1.5 becomes 1 and its view gets 1.5; if both kept 1.5, the view would show at 2.25.
        _animalContainerScaleOffset = AnimalContainer->LocalScale();
        AnimalContainer->SetLocalScale(glm::vec3(1));
        // glm takes w first, so this is the identity rotation, and the container's authored
        // rotation is dropped.
        AnimalContainer->SetRotation(glm::quat(1, 0, 0, 0));
    }
    if (GameObject* plants = PlantContainerObject()) {
        _plantContainerScaleOffset = plants->LocalScale();
        plants->SetLocalScale(glm::vec3(1));
        plants->SetRotation(glm::quat(1, 0, 0, 0));
    }
    // Overwrites whatever id was authored on the collider, so that TriggerHit reports the id of
    // this placement.
    if (NodeCollider) NodeCollider->Id = Id;
}

GameObject* NodePlacement::PlantContainerObject() const {
    return PlantContainer ? &PlantContainer->Object() : nullptr;
}

void NodePlacement::ClearAnimal() const {
    if (AnimalContainer) AnimalContainer->DestroyChildren();
}

void NodePlacement::ClearPlantable() const {
    if (GameObject* plants = PlantContainerObject()) plants->DestroyChildren();
}

// Applied at once, while the plantable's version below eases in.
void NodePlacement::SetCachedAnimalOffset(GameObject& containerTarget) const {
    containerTarget.SetLocalScale(_animalContainerScaleOffset);
    containerTarget.SetRotation(_animalContainerRotationOffset);
}

// Scale and rotation run as two separate tweens of the same length, 0.1. The lambdas hold the
// target by reference, so they must not run once it is gone.
void NodePlacement::SetCachedPlantableOffset(GameObject& containerTarget) {
    (void)Tween::Scale(containerTarget, _plantContainerScaleOffset, 0.1f).Play(containerTarget);
    (void)Tween::To(
        containerTarget, [&containerTarget] { return containerTarget.Rotation(); },
        [&containerTarget](glm::quat rotation) { containerTarget.SetRotation(rotation); },
        _plantContainerRotationOffset, 0.1f)
        .Play(containerTarget);
}

// The capsule grows with the widest piece of art on the node, within bounds, so that small art stays easy to tap.
void NodePlacement::SetColliderRadiusBasedOnContent() {
    if (!AutoColliderSize || !CapsuleCollider) return;
    // Half the widest sprite's width counts, kept between 0.5 and 1.2: a width of 2 gives 1, a
    // width of 0.6 gives 0.5, and a width of 3 gives 1.2.
    float radius = ColliderRadiusDefault;
    for (SpriteRenderer* sprite : Object().GetComponentsInChildren<SpriteRenderer>()) {
        // The tag needs just to contain the exclusion text, so an object with a longer tag around
        // it is left out too.
        if (!sprite->IsEnabled() || sprite->Object().Tag().find(ColliderExclusionTag) != std::string::npos) continue;
        radius = std::max(radius, sprite->Bounds().Size().x / 2);
    }
    CapsuleCollider->Radius = std::min(radius, ColliderRadiusMax);
}

void NodePlacement::SetWind(int intensity) {
    // Plant and stage art are handled independently, so a node that has just one of them still
    // gets its wind.
    if (GameObject* plants = PlantContainerObject()) SetWindOn(GetMaterials(*plants), intensity);
    if (NodeStage) SetWindOn(GetMaterials(NodeStage->Object()), intensity);
}

std::vector<MaterialPtr> NodePlacement::GetPlantableMaterials() const {
    std::vector<MaterialPtr> materials;
    if (PlantContainer) materials = PlantContainer->GetNodeMaterials();
    if (NodeStage)
        for (MaterialPtr& material : NodeStage->GetNodeMaterials()) materials.push_back(std::move(material));
    return materials;
}

std::vector<MaterialPtr> NodePlacement::GetMaterials(const GameObject& transform) {
    // ShaderEndsIn takes a list of endings, so the single one is built once, outside the loops.
    const std::vector<std::string> plantShader{std::string(PlantShader)};
    std::vector<MaterialPtr> materials;
    for (SpriteRenderer* sprite : transform.GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
        for (const MaterialPtr& material : sprite->OwnMaterials())
            if (material && ShaderEndsIn(*material, plantShader)) materials.push_back(material);
    return materials;
}

void NodePlacement::PlayNodePlacementAnimation() {
    if (QuennowNodePlacement) {
        // The tree is looked up at each call and its animator replaces the stored one. If the tree
        // or its animator is missing, the method logs an error and returns before any trigger is
        // touched.
        GameObject* quennow = GetScene().FindWithTag("Quennow");
        if (!quennow) {
            NodePlacementLog.Error("Could not find object with Quennow tag");
            return;
        }
        Animator* animator = quennow->GetComponentInChildren<Animator>(Inactive::Include);
        if (!animator) {
            NodePlacementLog.Error("Could not find Animator component in Quennow stage");
            return;
        }
        NodePlacementAnimator = animator;
    }
    if (!NodePlacementAnimator) return;
    NodePlacementLog.Info("Starting node placement animation for " + NodePlacementAnimator->Object().Name() + ".");
    // Clears a trigger that is still pending from an earlier call before raising it anew.
    NodePlacementAnimator->ResetTrigger(ArtSwapTrigger);
    NodePlacementAnimator->SetTrigger(ArtSwapTrigger);
}

void NodeLocator::Describe(Fields<NodeLocator>&) {}

// The first placement found for an id wins; a second one is a mistake of the map that stays unused.
void NodeLocator::OnCreated() {
    // The id is read once, here. Changing a placement's id afterwards does not move its entry.
    for (NodePlacement* placement : GetScene().FindComponents<NodePlacement>())
        _nodePlacements.try_emplace(placement->Id, placement);
    // Registered after the index is filled, so whoever gets the locator from there finds the
    // placements in it.
    ServiceLocator::Register<NodeLocator>(*this);
    _isRegistered = true;
}

void NodeLocator::OnDestroyed() {
    // Another locator may have taken the slot since, and its registration must stay.
    if (_isRegistered && ServiceLocator::Get<NodeLocator>() == this) ServiceLocator::Unregister<NodeLocator>();
}

// An unknown id gives null, so callers have to test the result.
NodePlacement* NodeLocator::GetNodePlacement(const std::string& id) const {
    const auto found = _nodePlacements.find(id);
    return found == _nodePlacements.end() ? nullptr : found->second.Get();
}

void NodeCollider::Describe(Fields<NodeCollider>& fields) {
    fields.Field("id", &NodeCollider::Id);
}

void NodeCollider::TriggerHit() const {
    NodePlacementLog.Info("Shockwave hit " + Id);
    // The hit changes no level itself; it publishes a request that names the node and asks for the
    // tint.
    MessageBroker::Default().Publish(UpdateNodeLevel{.NodeId = Id, .ShowTint = true});
}

void Zone::Describe(Fields<Zone>& fields) {
    fields.Field("id", &Zone::Id);
}

} // namespace vallowyn

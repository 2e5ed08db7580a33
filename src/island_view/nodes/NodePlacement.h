#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/reflect/Fields.h"
#include "engine/input/Collider.h"
#include "engine/motion/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "island_view/effects/LevelUpEffects.h"
#include "island_view/plantables/PlantableSceneHosts.h"

namespace vallowyn {

class NodeCollider;
class NodePlantContainer;
class NodeStage;

// A node's fixed place on the island map: its stage art, the containers that its animal and plantable views are put
// into, the point the camera frames, and the collider that the great tree's shockwave sweeps over.
class NodePlacement final : public Component, public IPlantableHost {
public:
    static void Describe(Fields<NodePlacement>& fields);

    static constexpr std::string_view PlantShader = "Plant_Texture_DayNight";
    static constexpr std::string_view ColliderExclusionTag = "IgnoreCollider";
    static constexpr float ColliderRadiusDefault = 0.5f;
    static constexpr float ColliderRadiusMax = 1.2f;

    void ClearAnimal() const;
    void ClearPlantable() const;
    // Spawned content takes the scale that the containers were authored with.
    void SetCachedAnimalOffset(GameObject& containerTarget) const;
    void SetCachedPlantableOffset(GameObject& containerTarget);
    void SetColliderRadiusBasedOnContent();
    void SetWind(int intensity) override;
    bool HasNodeStage() const override { return bool(NodeStage); }
    // The plant container's tintable materials, then the stage's.
    std::vector<MaterialPtr> GetPlantableMaterials() const override;
    void PlayNodePlacementAnimation();

    // The materials below the transform, switched off or not, whose shader is the plants'.
    static std::vector<MaterialPtr> GetMaterials(const GameObject& transform);

    std::string Id;
    Handle<GameObject> TaskPosition;
    Handle<GameObject> AnimalContainer;
    Handle<NodePlantContainer> PlantContainer;
    Handle<GameObject> CameraAnchor;
    Handle<::vallowyn::NodeStage> NodeStage;
    bool AutoColliderSize = true;
    Handle<::vallowyn::CapsuleCollider> CapsuleCollider;
    Handle<::vallowyn::NodeCollider> NodeCollider;
    Handle<Animator> NodePlacementAnimator;
    bool QuennowNodePlacement = false;
    glm::vec3 HighlightAnchorOffset{0};

private:
    void OnCreated() override;
    void OnFirstRun() override;

    GameObject* PlantContainerObject() const;

    glm::vec3 _animalContainerScaleOffset{1};
    glm::vec3 _plantContainerScaleOffset{1};
    // Nothing turns spawned content, which faces the camera as every sprite does.
    glm::quat _animalContainerRotationOffset{1, 0, 0, 0};
    glm::quat _plantContainerRotationOffset{1, 0, 0, 0};
};

// Finds the placement of a node id. It indexes the placements that are active when it is created, and stands in the
// service locator for as long as it lives.
class NodeLocator final : public Component {
public:
    static void Describe(Fields<NodeLocator>& fields);

    NodePlacement* GetNodePlacement(const std::string& id) const;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    std::map<std::string, Handle<NodePlacement>> _nodePlacements;
    bool _isRegistered = false;
};

// Carries a node's id on one of its colliders, so that the great tree's shockwave can tell the node it has arrived.
class NodeCollider final : public Component, public IShockwaveTarget {
public:
    static void Describe(Fields<NodeCollider>& fields);

    void TriggerHit() const override;

    std::string Id;
};

// Marks the scenery of one zone of the island.
class Zone final : public Component {
public:
    static void Describe(Fields<Zone>& fields);

    std::string Id;
};

} // namespace vallowyn

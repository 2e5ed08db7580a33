#pragma once

#include <memory>
#include <string>

#include "base/reactive/Property.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/island/NodeState.h"
#include "engine/scene/Handle.h"

namespace vallowyn {

class GameObject;

// A place on the island, which can host one plantable and one animal.
struct NodeModel {
    std::string NodeId;
    ModelProperty<NodeState> State;
    // Empty until the node has first been fully unlocked.
    ModelProperty<std::string> PlantableGuid;
    // The id of the hosted animal's definition.
    ModelProperty<std::string> AnimalGuid;
    // How far the place has been restored.
    ModelProperty<int> NodeLevel;

    std::shared_ptr<NodeDefinition> Definition;
    // The task chain of the set piece that is running here, if any.
    ModelProperty<std::string> ActiveSetPieceTaskChainId;
    ModelProperty<std::string> ArtAsset;
    // Where the camera looks at this node; the island scene sets it.
    Handle<GameObject> CameraAnchor;

    // Whether the node holds anything that its definition would not bring back. Only such nodes are saved.
    bool IsModified() const;

    static void Describe(Fields<NodeModel>& fields);
};

} // namespace vallowyn

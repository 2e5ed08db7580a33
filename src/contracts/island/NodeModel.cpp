/*
 * Decides whether a node is worth saving, and names the fields that are saved.
 */
#include "contracts/island/NodeModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

bool NodeModel::IsModified() const {
    if (NodeLevel.Value() > 0 || State.Value() == NodeState::Unlocked || !PlantableGuid.Value().empty()) return true;
    // A change between two locked states counts too, such as Hidden at first and PlayerProgression
    // now. Without a definition there is nothing to compare.
    return Definition && State.Value() != Definition->InitialState;
}

void NodeModel::Describe(Fields<NodeModel>& fields) {
    fields.Field("state", &NodeModel::State)
        .Field("NodeId", &NodeModel::NodeId)
        .Field("plantableGuid", &NodeModel::PlantableGuid)
        .Field("animalGuid", &NodeModel::AnimalGuid)
        .Field("nodeLevel", &NodeModel::NodeLevel);
}

} // namespace vallowyn

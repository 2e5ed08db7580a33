/*
 * Ties the keys of the map data to the members of the node, group, zone and map definitions. Each
 * Describe takes in the base definition's fields first and then adds its own pairs of key and
 * member. The id lists stay comma-separated text here, and GetNodeIds and GetNodeGroupIds split
 * them anew at each call.
 */
#include "contracts/island/MapDefinitions.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void NodeDefinition::Describe(Fields<NodeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("animal_id", &NodeDefinition::AnimalId)
        .Field("plantable_id", &NodeDefinition::PlantableId)
        .Field("node_stage_id", &NodeDefinition::NodeStageId)
        .Field("initial_state", &NodeDefinition::InitialState)
        .Field("indicate_level", &NodeDefinition::IndicateLevel);
}

// The key strings have to match the data, while a member can be renamed without touching it.
void NodeGroupDefinition::Describe(Fields<NodeGroupDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &NodeGroupDefinition::Name)
        .Field("node_ids", &NodeGroupDefinition::NodeIds)
        .Field("player_condition", &NodeGroupDefinition::PlayerCondition);
}

void ZoneDefinition::Describe(Fields<ZoneDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &ZoneDefinition::Name)
        .Field("node_ids", &ZoneDefinition::NodeIds)
        .Field("focus_node", &ZoneDefinition::FocusNode)
        .Field("node_group_ids", &ZoneDefinition::NodeGroupIds)
        .Field("art_asset", &ZoneDefinition::ArtAsset)
        .Field("player_condition", &ZoneDefinition::PlayerCondition);
}

void MapDefinition::Describe(Fields<MapDefinition>& fields) {
    fields.Base<StaticDataDefinition>().Field("content", &MapDefinition::Content);
}

} // namespace vallowyn

#pragma once

#include <string>
#include <vector>

#include "contracts/island/NodeState.h"
#include "core/helpers/DataHelper.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// One place on the island, and who lives there.
struct NodeDefinition : StaticDataDefinition {
    std::string AnimalId;
    std::string PlantableId;
    std::string NodeStageId;
    NodeState InitialState = NodeState::Unlocked;
    bool IndicateLevel = false; // shows its unlock level while the player's level locks it

    static void Describe(Fields<NodeDefinition>& fields);
};

// Nodes that unlock together.
struct NodeGroupDefinition : StaticDataDefinition {
    std::string Name;
    std::string NodeIds;
    std::string PlayerCondition; // its first player-level condition gives the group's unlock level

    std::vector<std::string> GetNodeIds() const { return DataHelper::ParseCommaSeparated(NodeIds); }

    static void Describe(Fields<NodeGroupDefinition>& fields);
};

// A region whose nodes stay under fog until its condition holds.
struct ZoneDefinition : StaticDataDefinition {
    std::string Name;
    std::string NodeIds;
    std::string FocusNode; // where the camera goes when the fog lifts
    std::string NodeGroupIds;
    std::string ArtAsset;
    std::string PlayerCondition;

    std::vector<std::string> GetNodeIds() const { return DataHelper::ParseCommaSeparated(NodeIds); }
    std::vector<std::string> GetNodeGroupIds() const { return DataHelper::ParseCommaSeparated(NodeGroupIds); }

    static void Describe(Fields<ZoneDefinition>& fields);
};

// A map's content as text, which no rule reads.
struct MapDefinition : StaticDataDefinition {
    std::string Content;

    static void Describe(Fields<MapDefinition>& fields);
};

} // namespace vallowyn

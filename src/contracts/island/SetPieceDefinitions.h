#pragma once

#include <string>
#include <vector>

#include "core/helpers/DataHelper.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// A task chain that restores one node.
struct SetPieceDefinition : StaticDataDefinition {
    std::string NodeId;
    std::string TaskChainId;
    std::string DependsOn; // the set pieces that must be complete first
    std::string TaskDetailIncompleteHeaderImagePath;
    std::string TaskDetailCompleteHeaderImagePath;

    std::vector<std::string> GetDependedSetPieces() const { return DataHelper::ParseCommaSeparated(DependsOn); }

    static void Describe(Fields<SetPieceDefinition>& fields);
};

// Set pieces that are rewarded together. Its id names its zone and its number there, as in "SPG_Z1_3".
struct SetPieceGroupDefinition : StaticDataDefinition {
    std::string Name;
    std::string SetPieceIds;
    std::string NodeGroupId; // the nodes that it restores
    std::string DependsOnSetPieceIds;
    std::string EntrySetPieceIds; // started when the group becomes available
    std::string PlayerCondition;
    RewardString Rewards;

    std::vector<std::string> GetSetPieceIds() const { return DataHelper::ParseCommaSeparated(SetPieceIds); }
    std::vector<std::string> GetEntrySetPieceIds() const { return DataHelper::ParseCommaSeparated(EntrySetPieceIds); }
    std::vector<std::string> GetDependsOnSetPieceIds() const {
        return DataHelper::ParseCommaSeparated(DependsOnSetPieceIds);
    }

    static void Describe(Fields<SetPieceGroupDefinition>& fields);
};

} // namespace vallowyn

/*
 * Ties the data keys of set pieces and their groups to the members. Each Describe adds the base
 * definition's fields before its own. Dependencies and members of a group are stored as text and
 * split only when a getter is called.
 */
#include "contracts/island/SetPieceDefinitions.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void SetPieceDefinition::Describe(Fields<SetPieceDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("node_id", &SetPieceDefinition::NodeId)
        .Field("task_chain_id", &SetPieceDefinition::TaskChainId)
        .Field("depends_on", &SetPieceDefinition::DependsOn)
        .Field("task_detail_incomplete_header_image_path", &SetPieceDefinition::TaskDetailIncompleteHeaderImagePath)
        .Field("task_detail_complete_header_image_path", &SetPieceDefinition::TaskDetailCompleteHeaderImagePath);
}

// The set piece ids, the entry ids and the ids depended on are three separate lists, and nothing
// here checks that an entry id is also in the group.
void SetPieceGroupDefinition::Describe(Fields<SetPieceGroupDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &SetPieceGroupDefinition::Name)
        .Field("set_piece_ids", &SetPieceGroupDefinition::SetPieceIds)
        .Field("node_group_id", &SetPieceGroupDefinition::NodeGroupId)
        .Field("depends_on_set_piece_ids", &SetPieceGroupDefinition::DependsOnSetPieceIds)
        .Field("entry_set_piece_ids", &SetPieceGroupDefinition::EntrySetPieceIds)
        .Field("player_condition", &SetPieceGroupDefinition::PlayerCondition)
        .Field("rewards", &SetPieceGroupDefinition::Rewards);
}

} // namespace vallowyn

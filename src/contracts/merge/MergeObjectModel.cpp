#include "contracts/merge/MergeObjectModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

// Index is enough to find the object's cell again after loading. The keys, with their mixed
// capitals, are what existing saves are read by, so a member can be renamed freely but its key
// cannot.
void MergeObjectModel::Describe(Fields<MergeObjectModel>& fields) {
    fields.Field("Guid", &MergeObjectModel::Guid)
        .Field("DefinitionId", &MergeObjectModel::DefinitionId)
        .Field("Index", &MergeObjectModel::Index)
        .Field("HighestLevelAchieved", &MergeObjectModel::HighestLevelAchieved)
        .Field("IsMovable", &MergeObjectModel::IsMovable)
        .Field("isClone", &MergeObjectModel::IsClone)
        .Field("remainingTime", &MergeObjectModel::RemainingTime)
        .Field("SpawnerGuid", &MergeObjectModel::SpawnerGuid);
}

} // namespace vallowyn

#include "contracts/merge/SpawnerModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

// Definition is not among the saved fields, so it has to be set again from DefinitionId after
// loading.
void SpawnerModel::Describe(Fields<SpawnerModel>& fields) {
    fields.Field("Guid", &SpawnerModel::Guid)
        .Field("DefinitionId", &SpawnerModel::DefinitionId)
        .Field("amountUsed", &SpawnerModel::AmountUsed)
        .Field("maxCharge", &SpawnerModel::MaxCharge);
}

} // namespace vallowyn

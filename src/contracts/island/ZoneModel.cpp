/*
 * Binds field names to a zone's members; Definition is left out of the list.
 */
#include "contracts/island/ZoneModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void ZoneModel::Describe(Fields<ZoneModel>& fields) {
    fields.Field("state", &ZoneModel::State)
        .Field("ZoneId", &ZoneModel::ZoneId)
        .Field("Unlocked", &ZoneModel::Unlocked);
}

} // namespace vallowyn

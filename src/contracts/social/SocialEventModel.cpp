/*
 * Exposes four of the model's members to reflection under fixed names; TimeRemaining,
 * IsAnEventActive and Definition are left out, so data read through these fields does not carry
 * them.
 */
#include "contracts/social/SocialEventModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void SocialEventModel::Describe(Fields<SocialEventModel>& fields) {
    fields.Field("definitionId", &SocialEventModel::DefinitionId)
        .Field("expiresAt", &SocialEventModel::ExpiresAt)
        .Field("plantableLevels", &SocialEventModel::PlantableLevels)
        .Field("NodeStates", &SocialEventModel::NodeStates);
}

} // namespace vallowyn

/*
 * Names the stored fields of the VIP terms and of the player's VIP time, and tells whether that
 * time is still running.
 */
#include "contracts/economy/VIPModel.h"

#include "base/reflect/Fields.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

void VIPConfigurationDefinition::Describe(Fields<VIPConfigurationDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("default_length_in_days", &VIPConfigurationDefinition::DefaultLengthInDays)
        .Field("maximum_length_in_days", &VIPConfigurationDefinition::MaximumLengthInDays)
        .Field("instant_reward_box", &VIPConfigurationDefinition::InstantRewardBox);
}

// Compared with the clock on each call, so the pass lapses without any change to the model.
bool VIPModel::IsVIPActive() const {
    return !TimeHelper::IsTimeInThePast(ExpiresAt.Value());
}

void VIPModel::Describe(Fields<VIPModel>& fields) {
    fields.Field("expiresAt", &VIPModel::ExpiresAt).Field("count", &VIPModel::Count);
}

} // namespace vallowyn

/*
 * Turns a resource's comma-separated text into lists and names the fields by which definitions and
 * balances are described.
 */
#include "contracts/economy/ResourceModel.h"

#include "base/reflect/Fields.h"
#include "base/text/Strings.h"

namespace vallowyn {

std::vector<std::string> ResourceDefinition::GetTags() const {
    std::vector<std::string> tags = SplitTrimmed(Tags, ',');
    // Tags "a, b" with Name "Coins" and Context "Farm" give a, b, Resource, Coins, Farm. Name and
    // Context go in even when empty.
    tags.insert(tags.end(), {"Resource", Name, Context});
    return tags;
}

std::vector<std::string> ResourceDefinition::GetStoreItemIds() const {
    return SplitTrimmed(StoreItemIds, ',');
}

void ResourceDefinition::Describe(Fields<ResourceDefinition>& fields) {
    // A key need not match its member: reward_bundle_prefab fills RewardBundleTemplate, so
    // renaming a member must leave its key alone.
    fields.Base<StaticDataDefinition>()
        .Field("name", &ResourceDefinition::Name)
        .Field("starting_qty", &ResourceDefinition::StartingQty)
        .Field("maximum_qty", &ResourceDefinition::MaximumQty)
        .Field("vip_grant_multiplier_percentage", &ResourceDefinition::VIPGrantMultiplierPercentage)
        .Field("description", &ResourceDefinition::Description)
        .Field("icon", &ResourceDefinition::Icon)
        .Field("tags", &ResourceDefinition::Tags)
        .Field("context", &ResourceDefinition::Context)
        .Field("top_up_title", &ResourceDefinition::TopUpTitle)
        .Field("top_up_description", &ResourceDefinition::TopUpDescription)
        .Field("reward_bundle_icon", &ResourceDefinition::RewardBundleIcon)
        .Field("reward_bundle_prefab", &ResourceDefinition::RewardBundleTemplate)
        .Field("primary_color", &ResourceDefinition::PrimaryColor)
        .Field("store_item_ids", &ResourceDefinition::StoreItemIds);
}

void ResourceModel::Describe(Fields<ResourceModel>& fields) {
    // Definition is not among the fields, yet GetTags dereferences it, so it has to be set before
    // a model's tags are asked for.
    fields.Field("Id", &ResourceModel::Id).Field("balance", &ResourceModel::Balance);
}

} // namespace vallowyn

/*
 * Maps the player's trees and the shared impact figures to their models, and stores a tree's
 * detail once it has been fetched. The Describe methods cover what is read by key. The detail of a
 * tree and the fetch times kept in device seconds are left out of them, so code that loads these
 * models has to set those itself.
 */
#include "contracts/impact/TreeModels.h"

#include <utility>

#include "base/reflect/Fields.h"

namespace vallowyn {

void InventoryItemDetailModel::Describe(Fields<InventoryItemDetailModel>& fields) {
    using Self = InventoryItemDetailModel;
    // "inventoryOrdinal" is the key of ContributionOrdinal.
    fields.Field("partnerId", &Self::PartnerId)
        .Field("country", &Self::Country)
        .Field("imageUrl", &Self::ImageUrl)
        .Field("imageDetailUrl", &Self::ImageDetailUrl)
        .Field("inventoryOrdinal", &Self::ContributionOrdinal)
        .Field("customerInventoryAllocationName", &Self::CustomerInventoryAllocationName);
}

// Replaces the detail and its fetch time together, so that DetailFetchedAt always belongs to the
// detail held. The detail is taken by value and moved in, which spares a copy when the caller
// passes a temporary.
void InventoryItemModel::SetDetail(InventoryItemDetailModel detail, std::int64_t fetchedAt) {
    _detail = std::move(detail);
    _detailFetchedAt = fetchedAt;
}

void InventoryItemModel::Describe(Fields<InventoryItemModel>& fields) {
    using Self = InventoryItemModel;
    // "updatedAt" fills LastUpdatedAt, in the platform's milliseconds, unlike the seconds of
    // DetailFetchedAt.
    fields.Field("id", &Self::Id)
        .Field("impactType", &Self::Type)
        .Field("iconUrl", &Self::IconUrl)
        .Field("locationUrl", &Self::LocationUrl)
        .Field("commonName", &Self::CommonName)
        .Field("description", &Self::Description)
        .Field("status", &Self::Status)
        .Field("statusDetail", &Self::StatusDetail)
        .Field("customerInventoryId", &Self::CustomerInventoryId)
        .Field("customerInventoryAllocationIndex", &Self::CustomerInventoryAllocationIndex)
        .Field("updatedAt", &Self::LastUpdatedAt)
        .Field("createdAt", &Self::CreatedAt)
        .Field("fulfilledAt", &Self::FulfilledAt)
        .Field("matchedAt", &Self::MatchedAt)
        .Field("targetedAt", &Self::TargetedAt);
}

void UserInventoryModel::Describe(Fields<UserInventoryModel>& fields) {
    fields.Field("inventoryItems", &UserInventoryModel::InventoryItems);
}

void ImpactItemModel::Describe(Fields<ImpactItemModel>& fields) {
    fields.Field("stat", &ImpactItemModel::Stat)
        .Field("title", &ImpactItemModel::Title)
        .Field("iconUrl", &ImpactItemModel::IconUrl)
        .Field("description", &ImpactItemModel::Description)
        .Field("currentImpact", &ImpactItemModel::CurrentImpact);
}

void GlobalImpactModel::Describe(Fields<GlobalImpactModel>& fields) {
    fields.Field("title", &GlobalImpactModel::Title)
        .Field("description", &GlobalImpactModel::Description)
        .Field("iconUrl", &GlobalImpactModel::IconUrl)
        .Field("impactItems", &GlobalImpactModel::ImpactItems);
}

} // namespace vallowyn

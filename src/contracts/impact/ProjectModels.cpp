/*
 * Maps the platform's projects, profiles and user data to their models, and answers the questions
 * that need more than a field. Each Describe pairs a key of the data with a member. The lookups
 * take an index that may lie outside the list, and the claim window is worked out from the
 * completion time whenever it is asked for.
 */
#include "contracts/impact/ProjectModels.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

std::optional<std::int64_t> CustomerInventoryAllocationModel::ClaimWindowEnd() const {
    // Zero and negative timeouts both mean that there is no limit.
    if (CompletionRewardClaimTimeoutHours <= 0) return std::nullopt;
    // Milliseconds become seconds before the hours are added: 1,700,000,000,000 with 48 hours
    // gives 1,700,000,000 + 172,800 = 1,700,172,800. The hours are widened first, since a 32-bit
    // product would overflow from 596,524 hours on.
    return CompletedAt / 1000 + std::int64_t{CompletionRewardClaimTimeoutHours} * 3600;
}

void CustomerInventoryAllocationModel::Describe(Fields<CustomerInventoryAllocationModel>& fields) {
    using Self = CustomerInventoryAllocationModel;
    fields.Field("name", &Self::Name)
        .Field("description", &Self::Description)
        .Field("active", &Self::Active)
        .Field("startedAt", &Self::StartedAt)
        .Field("completedAt", &Self::CompletedAt)
        .Field("inventoryTotal", &Self::InventoryTotal)
        .Field("inventoryRemaining", &Self::InventoryRemaining)
        .Field("completionReward", &Self::CompletionReward)
        .Field("completionRewardClaimTimeoutHours", &Self::CompletionRewardClaimTimeoutHours);
}

const CustomerInventoryAllocationModel* CustomerInventoryModel::FindAllocation(int index) const {
    // std::ssize is signed, so the int index is compared without a conversion. The pointer leads
    // into Allocations itself and is no longer valid once that vector reallocates or the model is
    // gone.
    return index >= 0 && index < std::ssize(Allocations) ? &Allocations[index] : nullptr;
}

TovrelPicture CustomerInventoryModel::GetImageUrl(int index) const {
    // A finished task holding null lets callers await the result in the same way as a download.
    if (index < 0 || index >= std::ssize(ImageUrls)) return CompletedTask(PicturePtr());
    return FetchTovrelPicture(ImageUrls[index]);
}

void CustomerInventoryModel::Describe(Fields<CustomerInventoryModel>& fields) {
    using Self = CustomerInventoryModel;
    // Some keys differ from their members: "images" fills ImageUrls, and "inventoryAllocations"
    // fills Allocations.
    fields.Field("id", &Self::Id)
        .Field("inventoryTotal", &Self::InventoryTotal)
        .Field("inventoryRemaining", &Self::InventoryRemaining)
        .Field("projectId", &Self::ProjectId)
        .Field("active", &Self::Active)
        .Field("completedAt", &Self::CompletedAt)
        .Field("type", &Self::Type)
        .Field("images", &Self::ImageUrls)
        .Field("inventoryAllocations", &Self::Allocations);
}

void CustomerInventoryRewardClaimModel::Describe(Fields<CustomerInventoryRewardClaimModel>& fields) {
    fields.Field("reward", &CustomerInventoryRewardClaimModel::Reward)
        .Field("claimedAt", &CustomerInventoryRewardClaimModel::ClaimedAt);
}

void AuthenticatedUserModel::Describe(Fields<AuthenticatedUserModel>& fields) {
    fields.Field("id", &AuthenticatedUserModel::Id)
        .Field("clientUserId", &AuthenticatedUserModel::ClientUserId)
        .Field("customerId", &AuthenticatedUserModel::CustomerId)
        .Field("claims", &AuthenticatedUserModel::Claims);
}

void OrganisationProfile::Describe(Fields<OrganisationProfile>& fields) {
    fields.Field("id", &OrganisationProfile::Id)
        .Field("name", &OrganisationProfile::Name)
        .Field("logoUrl", &OrganisationProfile::LogoUrl)
        .Field("bio", &OrganisationProfile::Bio)
        .Field("urlTitle", &OrganisationProfile::UrlTitle)
        .Field("url", &OrganisationProfile::Url);
}

void PartnerProfileModel::Describe(Fields<PartnerProfileModel>& fields) {
    // Takes over the six fields of the organisation and adds only the type.
    fields.Base<OrganisationProfile>().Field("type", &PartnerProfileModel::Type);
}

void ProjectProfileModel::Describe(Fields<ProjectProfileModel>& fields) {
    fields.Field("id", &ProjectProfileModel::Id)
        .Field("partnerId", &ProjectProfileModel::PartnerId)
        .Field("name", &ProjectProfileModel::Name)
        .Field("description", &ProjectProfileModel::Description);
}

void UserProfileModel::Describe(Fields<UserProfileModel>& fields) {
    fields.Field("Id", &UserProfileModel::Id).Field("Name", &UserProfileModel::Name);
}

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/impact/TovrelCommon.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// One stage of a planting project, which may reward those who took part. Times are Unix milliseconds.
struct CustomerInventoryAllocationModel {
    TovrelPlatform::LocalizedString Name;
    TovrelPlatform::LocalizedString Description;
    bool Active = false;
    std::int64_t StartedAt = 0;
    std::int64_t CompletedAt = 0;
    int InventoryTotal = 0;
    int InventoryRemaining = 0;
    RewardString CompletionReward;
    int CompletionRewardClaimTimeoutHours = 0; // 0 for no limit

    // The Unix second from which the reward can no longer be claimed, if there is one.
    std::optional<std::int64_t> ClaimWindowEnd() const;

    static void Describe(Fields<CustomerInventoryAllocationModel>& fields);
};

// A planting project of the game's maker, who is the platform's customer.
struct CustomerInventoryModel {
    std::string Id;
    int InventoryTotal = 0;
    int InventoryRemaining = 0; // trees not yet given out
    std::string ProjectId;
    bool Active = false;
    std::int64_t CompletedAt = 0;
    ImpactType Type = ImpactType::TreePlanting;
    std::vector<std::string> ImageUrls;
    std::vector<CustomerInventoryAllocationModel> Allocations;

    // These answer null for an index outside their list.
    const CustomerInventoryAllocationModel* FindAllocation(int index) const;
    TovrelPicture GetImageUrl(int index) const;

    static void Describe(Fields<CustomerInventoryModel>& fields);
};

using ProjectList = std::vector<std::shared_ptr<CustomerInventoryModel>>;

// The platform's word that an allocation's reward was claimed.
struct CustomerInventoryRewardClaimModel {
    std::string Reward;
    std::int64_t ClaimedAt = 0;

    static void Describe(Fields<CustomerInventoryRewardClaimModel>& fields);
};

// The player as the platform knows them.
struct AuthenticatedUserModel {
    std::string Id; // a credential: never log it
    std::string ClientUserId;
    std::string CustomerId;
    OrderedMap<std::string, OrderedMap<int, CustomerInventoryRewardClaimModel>> Claims; // by project and allocation

    static void Describe(Fields<AuthenticatedUserModel>& fields);
};

// What the platform tells of an organisation.
struct OrganisationProfile {
    std::string Id;
    std::string Name;
    std::string LogoUrl;
    TovrelPlatform::LocalizedString Bio;
    TovrelPlatform::LocalizedString UrlTitle;
    TovrelPlatform::LocalizedString Url;

    static void Describe(Fields<OrganisationProfile>& fields);
};

// A company that funds plantings.
struct CustomerProfileModel : OrganisationProfile {
    TovrelPicture GetLogoUrl() const { return FetchTovrelPicture(LogoUrl); }
};

// An organisation that plants.
struct PartnerProfileModel : OrganisationProfile {
    ImpactType Type = ImpactType::TreePlanting;

    TovrelPicture GetLogoTexture() const { return FetchTovrelPicture(LogoUrl); }

    static void Describe(Fields<PartnerProfileModel>& fields);
};

struct ProjectProfileModel {
    std::string Id;
    std::string PartnerId;
    TovrelPlatform::LocalizedString Name;
    TovrelPlatform::LocalizedString Description;

    static void Describe(Fields<ProjectProfileModel>& fields);
};

struct UserProfileModel {
    std::string Id;
    TovrelPlatform::LocalizedString Name;

    static void Describe(Fields<UserProfileModel>& fields);
};

} // namespace vallowyn

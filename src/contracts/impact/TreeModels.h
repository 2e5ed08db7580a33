#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/impact/TovrelCommon.h"

namespace vallowyn {

// Where and by whom a tree was planted.
struct InventoryItemDetailModel {
    std::string PartnerId;
    std::string Country;
    std::string ImageUrl;
    std::string ImageDetailUrl;
    std::int64_t ContributionOrdinal = 0; // the tree's number in its project
    TovrelPlatform::LocalizedString CustomerInventoryAllocationName;

    TovrelPicture GetImageTexture() const { return FetchTovrelPicture(ImageUrl); }
    TovrelPicture GetImageDetailTexture() const { return FetchTovrelPicture(ImageDetailUrl); }

    static void Describe(Fields<InventoryItemDetailModel>& fields);
};

struct TreeDetailModel : InventoryItemDetailModel {};

// One real tree of the player. The platform's times are Unix milliseconds.
struct InventoryItemModel {
    std::string Id;
    ImpactType Type = ImpactType::TreePlanting;
    std::string IconUrl;
    std::string LocationUrl;
    TovrelPlatform::LocalizedString CommonName;
    TovrelPlatform::LocalizedString Description;
    TovrelPlatform::LocalizedString Status;
    TovrelPlatform::LocalizedString StatusDetail;
    std::string CustomerInventoryId; // its project
    int CustomerInventoryAllocationIndex = 0;
    std::int64_t LastUpdatedAt = 0;
    std::int64_t CreatedAt = 0;
    std::int64_t FulfilledAt = 0;
    std::int64_t MatchedAt = 0; // above 0 once it stands for a real planting
    std::int64_t TargetedAt = 0;

    TovrelPicture GetIconTexture() const { return FetchTovrelPicture(IconUrl); }
    TovrelPicture GetLocationTexture() const { return FetchTovrelPicture(LocationUrl); }

    // The detail is fetched on its own, at a time given in the device's Unix seconds.
    bool HasDetail() const { return _detail.has_value(); }
    const std::optional<InventoryItemDetailModel>& GetDetail() const { return _detail; }
    std::int64_t DetailFetchedAt() const { return _detailFetchedAt; }
    void SetDetail(InventoryItemDetailModel detail, std::int64_t fetchedAt);

    static void Describe(Fields<InventoryItemModel>& fields);

private:
    std::optional<InventoryItemDetailModel> _detail;
    std::int64_t _detailFetchedAt = 0;
};

using TreeList = std::vector<std::shared_ptr<InventoryItemModel>>;

// The player's trees.
struct UserInventoryModel {
    OrderedMap<std::string, std::shared_ptr<InventoryItemModel>> InventoryItems; // by id
    std::int64_t LastUpdatedAt = 0; // when they were fetched, in the device's Unix seconds

    static void Describe(Fields<UserInventoryModel>& fields);
};

VALLOWYN_ENUM(ImpactItemType, InventoryAssigned, CountriesInvolved);

// One figure of what all players have achieved together.
struct ImpactItemModel {
    ImpactItemType Stat = ImpactItemType::InventoryAssigned;
    TovrelPlatform::LocalizedString Title;
    TovrelPlatform::LocalizedString IconUrl;
    TovrelPlatform::LocalizedString Description;
    TovrelPlatform::LocalizedString CurrentImpact; // the figure, ready to be shown

    static void Describe(Fields<ImpactItemModel>& fields);
};

// What all players have achieved together.
struct GlobalImpactModel {
    TovrelPlatform::LocalizedString Title;
    TovrelPlatform::LocalizedString Description;
    TovrelPlatform::LocalizedString IconUrl;
    std::vector<ImpactItemModel> ImpactItems;
    std::int64_t LastUpdatedAt = 0; // when it was fetched, in the device's Unix seconds

    // The figure of that kind, or null. The platform sends its figures in an order of its own.
    const ImpactItemModel* FindItem(ImpactItemType stat) const {
        const auto found = std::ranges::find(ImpactItems, stat, &ImpactItemModel::Stat);
        return found == ImpactItems.end() ? nullptr : &*found;
    }

    static void Describe(Fields<GlobalImpactModel>& fields);
};

} // namespace vallowyn

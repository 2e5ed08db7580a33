/*
 * Publishes the properties of the reward flow's page view models under string names and fills some
 * of them from plain Data structs. Each Describe pairs a name with a member pointer, which ties a
 * name used by a view to a C++ field. The summary and the badge copy their Data at once, while the
 * tree page's Set starts a detached Load that goes on after Set has returned. Load works through
 * the two service pointers stored by Register, so Register has to run before the first Set. The
 * other models are holders of public properties that are written directly.
 */
#include "store_ui/flow/RewardPageViewModels.h"

#include "base/text/Numbers.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/impact/ImpactDefinitions.h"
#include "contracts/impact/TreeModels.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "core/format/NumberFormatter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {

// The quoted name is separate from the C++ member, so a member can be renamed freely as long as
// its string stays the same. Changing the string changes what users of the property must ask for.
void RewardBoxResourceViewModel::Describe(Fields<RewardBoxResourceViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Name", &RewardBoxResourceViewModel::Name)
        .Property("Icon", &RewardBoxResourceViewModel::Icon)
        .Property("Quantity", &RewardBoxResourceViewModel::Quantity)
        .Property("WalletQuantity", &RewardBoxResourceViewModel::WalletQuantity)
        .Property("RewardBundleTemplatePath", &RewardBoxResourceViewModel::RewardBundleTemplatePath)
        .Property("RewardDescription", &RewardBoxResourceViewModel::RewardDescription)
        .Property("HasMinBalanceForReward", &RewardBoxResourceViewModel::HasMinBalanceForReward)
        .Property("RewardProgress", &RewardBoxResourceViewModel::RewardProgress)
        .Property("RewardProgressText", &RewardBoxResourceViewModel::RewardProgressText)
        .Property("CanClaimMinBalanceReward", &RewardBoxResourceViewModel::CanClaimMinBalanceReward)
        .Property("HasVipMultiplier", &RewardBoxResourceViewModel::HasVipMultiplier)
        .Property("VipMultiplierValue", &RewardBoxResourceViewModel::VipMultiplierValue);
}

// The base is the resource view model and not ViewModelBase, which brings in its twelve
// properties. Naming ViewModelBase here would leave a tree point page with only the two texts
// below.
void RewardBoxRealTreePointViewModel::Describe(Fields<RewardBoxRealTreePointViewModel>& fields) {
    fields.Base<RewardBoxResourceViewModel>()
        .Property("ProgressDescription", &RewardBoxRealTreePointViewModel::ProgressDescription)
        .Property("ReadyToPlantTreeText", &RewardBoxRealTreePointViewModel::ReadyToPlantTreeText);
}

// Level and both quantities are text, so whoever fills the page has to format them first.
// RarityIndex stays a number.
void RewardBoxMergeObjectViewModel::Describe(Fields<RewardBoxMergeObjectViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Name", &RewardBoxMergeObjectViewModel::Name)
        .Property("Level", &RewardBoxMergeObjectViewModel::Level)
        .Property("Icon", &RewardBoxMergeObjectViewModel::Icon)
        .Property("Quantity", &RewardBoxMergeObjectViewModel::Quantity)
        .Property("WalletQuantity", &RewardBoxMergeObjectViewModel::WalletQuantity)
        .Property("RarityIndex", &RewardBoxMergeObjectViewModel::RarityIndex)
        .Property("ShowNeededForTasks", &RewardBoxMergeObjectViewModel::ShowNeededForTasks);
}

// Abilities is a list of child view models, while the other entries hold single values. CanLevelUp
// is a boolean on this page but an integer on the summary line, so the two are not interchangeable
// by type.
void RewardBoxAnimalCardViewModel::Describe(Fields<RewardBoxAnimalCardViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("AnimalName", &RewardBoxAnimalCardViewModel::AnimalName)
        .Property("AnimalType", &RewardBoxAnimalCardViewModel::AnimalType)
        .Property("Level", &RewardBoxAnimalCardViewModel::Level)
        .Property("TileIcon", &RewardBoxAnimalCardViewModel::TileIcon)
        .Property("CardIcon", &RewardBoxAnimalCardViewModel::CardIcon)
        .Property("Quantity", &RewardBoxAnimalCardViewModel::Quantity)
        .Property("ProgressText", &RewardBoxAnimalCardViewModel::ProgressText)
        .Property("PlantableName", &RewardBoxAnimalCardViewModel::PlantableName)
        .Property("BannerTitle", &RewardBoxAnimalCardViewModel::BannerTitle)
        .Property("ProgressPercentage", &RewardBoxAnimalCardViewModel::ProgressPercentage)
        .Property("ShowStoreCardLevel", &RewardBoxAnimalCardViewModel::ShowStoreCardLevel)
        .Property("DayNightIcon", &RewardBoxAnimalCardViewModel::DayNightIcon)
        .Property("IsNew", &RewardBoxAnimalCardViewModel::IsNew)
        .Property("CanLevelUp", &RewardBoxAnimalCardViewModel::CanLevelUp)
        .Property("AnimalRarityIndex", &RewardBoxAnimalCardViewModel::AnimalRarityIndex)
        .Property("ShowBanner", &RewardBoxAnimalCardViewModel::ShowBanner)
        .Property("RewardTextContainerColor", &RewardBoxAnimalCardViewModel::RewardTextContainerColor)
        .Property("Abilities", &RewardBoxAnimalCardViewModel::Abilities);
}

void RewardBoxSummaryViewModel::Describe(Fields<RewardBoxSummaryViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Icon", &RewardBoxSummaryViewModel::Icon)
        .Property("WalletIcon", &RewardBoxSummaryViewModel::WalletIcon)
        .Property("Quantity", &RewardBoxSummaryViewModel::Quantity)
        .Property("WalletQuantity", &RewardBoxSummaryViewModel::WalletQuantity)
        .Property("Progress", &RewardBoxSummaryViewModel::Progress)
        .Property("ProgressPercentage", &RewardBoxSummaryViewModel::ProgressPercentage)
        .Property("AbilityEffectIcon", &RewardBoxSummaryViewModel::AbilityEffectIcon)
        .Property("AbilityTileTypeIcon", &RewardBoxSummaryViewModel::AbilityTileTypeIcon)
        .Property("VipMultiplierValue", &RewardBoxSummaryViewModel::VipMultiplierValue)
        .Property("ShowWallet", &RewardBoxSummaryViewModel::ShowWallet)
        .Property("ShowWalletIcon", &RewardBoxSummaryViewModel::ShowWalletIcon)
        .Property("ShowWalletNoIcon", &RewardBoxSummaryViewModel::ShowWalletNoIcon)
        .Property("ShowProgress", &RewardBoxSummaryViewModel::ShowProgress)
        .Property("ShowNeededForTaskBadge", &RewardBoxSummaryViewModel::ShowNeededForTaskBadge)
        .Property("ShowMergeObject", &RewardBoxSummaryViewModel::ShowMergeObject)
        .Property("ShowAnimalDetail", &RewardBoxSummaryViewModel::ShowAnimalDetail)
        .Property("ShowQuantity", &RewardBoxSummaryViewModel::ShowQuantity)
        .Property("HasVipMultiplier", &RewardBoxSummaryViewModel::HasVipMultiplier)
        .Property("ShowLevel", &RewardBoxSummaryViewModel::ShowLevel)
        .Property("Level", &RewardBoxSummaryViewModel::Level)
        .Property("RarityIndex", &RewardBoxSummaryViewModel::RarityIndex)
        .Property("ShowDayNight", &RewardBoxSummaryViewModel::ShowDayNight)
        .Property("DayNightIcon", &RewardBoxSummaryViewModel::DayNightIcon)
        .Property("IsCurrency", &RewardBoxSummaryViewModel::IsCurrency)
        .Property("ResourceRewardBundlePath", &RewardBoxSummaryViewModel::ResourceRewardBundlePath)
        .Property("CanLevelUp", &RewardBoxSummaryViewModel::CanLevelUp);
}

// Copies one reward line into the properties. The day and night icon, the wallet group and the
// progress group are written only when their Show flag is on; otherwise they keep what they held
// before. A reader must therefore look at the flag first and not judge by the value.
void RewardBoxSummaryViewModel::Set(const Data& data) {
    Icon.Set(data.Icon);
    Quantity.Set(data.Quantity);
    ShowWallet.Set(data.ShowWallet);
    ShowProgress.Set(data.ShowProgress);
    ShowLevel.Set(data.ShowLevel);
    Level.Set(data.Level);
    RarityIndex.Set(data.RarityIndex);
    ShowDayNight.Set(data.ShowDayNight);
    // There is no currency flag in Data: a line counts as a currency exactly when it carries a
    // reward bundle path. Filling that path for another kind of reward would turn IsCurrency on.
    IsCurrency.Set(!data.ResourceRewardBundlePath.empty());
    ResourceRewardBundlePath.Set(data.ResourceRewardBundlePath);
    if (data.ShowDayNight) DayNightIcon.Set(data.DayNightIcon);
    if (data.ShowWallet) {
        // The wallet amount arrives as a number and is formatted here, whereas Quantity arrives as
        // finished text and is copied unchanged.
        WalletQuantity.Set(NumberFormatter::FormatNumberString(data.WalletQuantity));
        ShowWalletIcon.Set(data.ShowWalletIcon);
        WalletIcon.Set(data.WalletIcon);
        ShowWalletNoIcon.Set(data.ShowWalletNoIcon);
    }
    if (data.ShowProgress) {
        Progress.Set(data.Progress);
        ProgressPercentage.Set(data.ProgressPercentage);
        // Stored as 1 or 0 because the property is an integer. A progress of 1.0 below the highest
        // level gives 1, 0.99 gives 0, and 1.0 at the highest level gives 0 although the bar is
        // full. Without ShowProgress the previous answer stays.
        CanLevelUp.Set(data.ProgressPercentage >= 1 && !data.IsAtMaxLevel ? 1 : 0);
    }
    ShowNeededForTaskBadge.Set(data.IsNeededForTask);
    ShowMergeObject.Set(data.ShowMergeObject);
    AbilityEffectIcon.Set(data.AbilityEffectIcon);
    AbilityTileTypeIcon.Set(data.AbilityTileTypeIcon);
    ShowAnimalDetail.Set(data.ShowAnimalDetail);
    ShowQuantity.Set(data.ShowQuantity);
    // Data starts with a multiplier of -1, which stands for no multiplier, and 0 is treated the
    // same way. The text on the next line is written in every case, so it has a meaning only while
    // HasVipMultiplier is true.
    HasVipMultiplier.Set(data.VipMultiplier > 0);
    VipMultiplierValue.Set(ShortestText(data.VipMultiplier));
}

void RewardBoxBadgeViewModel::Describe(Fields<RewardBoxBadgeViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Icon", &RewardBoxBadgeViewModel::Icon)
        .Property("BadgeName", &RewardBoxBadgeViewModel::BadgeName)
        .Property("BadgeDescription", &RewardBoxBadgeViewModel::BadgeDescription);
}

void RewardBoxBadgeViewModel::Set(const Data& data) {
    // Without a badge the page keeps its earlier icon and texts, and the localization service is
    // not asked for.
    if (!data.Badge) return;
    Icon.Set(data.Badge->IconLarge);
    BadgeName.Set(data.Badge->Name);
    // The description is a key that is translated here, while the name is shown as stored. The
    // service is fetched at the moment of the call, so it must be available by then.
    BadgeDescription.Set(Require<ILocalizationService>().Get(data.Badge->Description));
}

// Rarity is held twice, as text and as an index. Nothing here derives one from the other, so code
// that fills the page has to set both consistently.
void RewardBoxUpgradeViewModel::Describe(Fields<RewardBoxUpgradeViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Name", &RewardBoxUpgradeViewModel::Name)
        .Property("Description", &RewardBoxUpgradeViewModel::Description)
        .Property("Level", &RewardBoxUpgradeViewModel::Level)
        .Property("Icon", &RewardBoxUpgradeViewModel::Icon)
        .Property("Quantity", &RewardBoxUpgradeViewModel::Quantity)
        .Property("WalletQuantity", &RewardBoxUpgradeViewModel::WalletQuantity)
        .Property("Rarity", &RewardBoxUpgradeViewModel::Rarity)
        .Property("RarityIndex", &RewardBoxUpgradeViewModel::RarityIndex)
        .Property("ShowNeededForTasks", &RewardBoxUpgradeViewModel::ShowNeededForTasks);
}

// TreeIcon holds a loaded texture, unlike EffectIcon, which is a string copied from the
// configuration. That is why Load has to wait a second time before it can finish the page.
void RewardBoxTovrelViewModel::Describe(Fields<RewardBoxTovrelViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("TotalTreesPlanted", &RewardBoxTovrelViewModel::TotalTreesPlanted)
        .Property("TreePlantedName", &RewardBoxTovrelViewModel::TreePlantedName)
        .Property("Description", &RewardBoxTovrelViewModel::Description)
        .Property("TreePlantedDescription", &RewardBoxTovrelViewModel::TreePlantedDescription)
        .Property("TreeStatusBar", &RewardBoxTovrelViewModel::TreeStatusBar)
        .Property("EffectIcon", &RewardBoxTovrelViewModel::EffectIcon)
        .Property("EffectName", &RewardBoxTovrelViewModel::EffectName)
        .Property("EffectValue", &RewardBoxTovrelViewModel::EffectValue)
        .Property("DisplayNewBadge", &RewardBoxTovrelViewModel::DisplayNewBadge)
        .Property("Quantity", &RewardBoxTovrelViewModel::Quantity)
        .Property("TreeIcon", &RewardBoxTovrelViewModel::TreeIcon);
}

// Keeps plain pointers that own nothing, so both services must outlive this model and a Load still
// in progress. Load uses them without a null check.
void RewardBoxTovrelViewModel::Register(ServiceContainer& services) {
    _tovrelService = &services.Require<ITovrelService>();
    _localizationService = &services.Require<ILocalizationService>();
}

// Data is taken by value because the task is detached: a reference to the caller's struct could be
// dangling once the coroutine resumes after its first wait.
Task<> RewardBoxTovrelViewModel::Load(Data data) {
    // Nothing on the page changes until this answer is in, so the texts of an earlier Set stay
    // visible during the wait.
    const ServiceResponse<std::shared_ptr<UserInventoryModel>> inventory = co_await _tovrelService->GetInventory(false);
    // The effect is filled before the inventory answer is judged, so the description, icon, name
    // and value appear even when the inventory request failed. Without a configuration these four
    // stay as they were.
    if (const auto config = _tovrelService->GetConfigurationDefinition()) {
        // The multiplier is a fraction and the sentence takes it times one hundred: 0.25 is passed
        // on as 25. EffectValue below shows the same number unscaled, as 0.25.
        Description.Set(
            _localizationService->Get("LOC_SERVER_TOVREL_DESCRIPTION", ShortestText(config->MultiplierEffect * 100)));
        EffectIcon.Set(config->RealTreeEffectIcon);
        EffectName.Set(_localizationService->Get("LOC_SERVER_TOVREL_EFFECT_NAME"));
        EffectValue.Set(ShortestText(config->MultiplierEffect));
    }
    _data = std::move(data);

    // A failed request and an answer without a model are handled alike. The four tree texts are
    // blanked so that an earlier tree's status does not remain on the page; the effect texts set
    // above are kept.
    if (inventory.HasError() || !inventory.Response) {
        TotalTreesPlanted.Set("");
        TreePlantedName.Set("");
        TreeStatusBar.Set("");
        TreePlantedDescription.Set("");
        co_return;
    }
    const auto& trees = inventory.Response->InventoryItems;
    // An empty inventory is a successful answer and is told apart from a failure, hence a count of
    // 1 with no entry behind it. This exit must come before std::prev below, which is undefined on
    // an empty container.
    if (trees.empty()) {
        // The first tree is ordered, but the platform plants it only the next day.
        TotalTreesPlanted.Set("1");
        TreePlantedName.Set("Real Tree");
        TreePlantedDescription.Set("Return tomorrow to begin planting");
        TreeStatusBar.Set("In Progress");
        co_return;
    }
    // Latest means the last entry in the container's own order; no date is compared. Holding a
    // shared pointer keeps the item alive while its texture is awaited.
    const std::shared_ptr<InventoryItemModel> latest = std::prev(trees.end())->second;
    TotalTreesPlanted.Set(std::to_string(trees.size()));
    // The count is published before this wait and the status texts after it, so the page may
    // briefly show the new count beside the previous status.
    TreeIcon.Set(co_await latest->GetIconTexture());
    TreePlantedName.Set("TBD");
    TreeStatusBar.Set(latest->Status.ToString());
    TreePlantedDescription.Set(latest->StatusDetail.ToString());
    DisplayNewBadge.Set(false);
}

// Both texts are set directly on the properties; this page has no Data struct and no Set.
void RewardBoxVipViewModel::Describe(Fields<RewardBoxVipViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("BannerTitle", &RewardBoxVipViewModel::BannerTitle)
        .Property("Description", &RewardBoxVipViewModel::Description);
}

} // namespace vallowyn

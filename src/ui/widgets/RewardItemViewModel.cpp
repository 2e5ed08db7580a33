/*
 * Turns rewards into small tiles and into one-line texts. A reward string first becomes tile data,
 * where rewards without a tile drop out and a box gains the state that opening it needs. Set then
 * lets the reward's kind fill a blank RewardTile and copies the filled values into the bound
 * properties. It also keeps the data, so that a later tap can ask the same kind to open its
 * details. Register has to run before Set, which dereferences several of the services.
 */
#include "ui/widgets/RewardItemViewModel.h"

#include <algorithm>

#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/RewardKind.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/ui/IForms.h"
#include "core/format/NumberFormatter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {

void RewardItemViewModel::Describe(Fields<RewardItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("RewardIcon", &RewardItemViewModel::RewardIcon)
        .Property("RewardDescription", &RewardItemViewModel::RewardDescription)
        .Property("HasTooltip", &RewardItemViewModel::HasTooltip)
        .Property("FontColor", &RewardItemViewModel::FontColor)
        .Property("TooltipTitle", &RewardItemViewModel::TooltipTitle)
        .Property("TooltipDescription", &RewardItemViewModel::TooltipDescription)
        .Property("TooltipType", &RewardItemViewModel::TooltipType)
        .Property("TooltipTypeData", &RewardItemViewModel::TooltipTypeData)
        .Property("RewardRarityIndex", &RewardItemViewModel::RewardRarityIndex)
        .Command("DisplayRewardInfo", &RewardItemViewModel::DisplayRewardInfo);
}

void RewardItemViewModel::Register(ServiceContainer& services) {
    _sharedContextUtil = &services.Require<ISharedContextUtil>();
    // The services fetched with Resolve are kept as pointers that may be null: the colour getters
    // and DisplayRewardInfo test for that, and Set hands the resource service on as a pointer, not
    // as a reference.
    _resourceService = services.Resolve<IResourceService>();
    _mergeService = &services.Require<IMergeService>();
    _animalService = &services.Require<IAnimalService>();
    _rewardService = &services.Require<IRewardService>();
    _localizationService = &services.Require<ILocalizationService>();
    _resourceLoader = services.Resolve<ResourceLoader>();
    _forms = services.Resolve<IForms>();
}

// Without the picture pack's colour asset, as in a test of rules, the asset's own defaults hold.
std::string RewardItemViewModel::FontColorDefault() const {
    // Returned by value, since the fallback is read from a temporary that is gone once the
    // statement ends.
    return _resourceLoader ? _resourceLoader->GetFontColorScriptable().FontColorDefault
                           : FontColorScriptable().FontColorDefault;
}

std::string RewardItemViewModel::FontColorPlayerXP() const {
    return _resourceLoader ? _resourceLoader->GetFontColorScriptable().FontColorPlayerXP
                           : FontColorScriptable().FontColorPlayerXP;
}

void RewardItemViewModel::Set(const Data& data) {
    _data = data;
    const Reward& reward = data.Reward;
    // The plain quantity is the starting text; a kind that brings its own description replaces it
    // below.
    RewardDescription.Set(reward.QuantityText());

    RewardTile tile;
    RewardKinds::Of(reward.Type)
        .FillTile(reward, tile,
                  RewardTileSources{.Currencies = *_sharedContextUtil,
                                    .Merge = *_mergeService,
                                    .Animals = *_animalService,
                                    .Rewards = *_rewardService,
                                    .Resources = _resourceService,
                                    .FontColorDefault = FontColorDefault(),
                                    .FontColorPlayerXP = FontColorPlayerXP()});
    // Each test asks whether the kind named a value, not what the value is: a HasTooltip of false
    // or an empty text is still copied over the old one.
    if (tile.Icon) RewardIcon.Set(*tile.Icon);
    if (tile.Description) RewardDescription.Set(*tile.Description);
    if (tile.HasTooltip) HasTooltip.Set(*tile.HasTooltip);
    if (tile.FontColor) FontColor.Set(*tile.FontColor);
    if (tile.TooltipTitle) TooltipTitle.Set(*tile.TooltipTitle);
    if (tile.TooltipDescription) TooltipDescription.Set(*tile.TooltipDescription);
    if (tile.TooltipTypeData) TooltipTypeData.Set(*tile.TooltipTypeData);
    if (tile.RarityIndex) RewardRarityIndex.Set(*tile.RarityIndex);
}

void RewardItemViewModel::DisplayRewardInfo() {
    if (!_forms) return;
    RewardKinds::Of(_data.Reward.Type).OpenDetails(_data.Reward, _data.RewardContentsState, *_forms, *_animalService);
}

std::vector<RewardItemViewModel::Data> RewardsContainerUtil::ToRewardItemViewModelData(const RewardString& rewards,
                                                                                       bool claimable) {
    std::vector<RewardItemViewModel::Data> tiles;
    if (rewards.IsEmpty()) return tiles;
    for (const Reward& reward : rewards.ToList()) {
        // Rewards without a tile are skipped, so the result can be shorter than the string and
        // positions in the two need not match.
        if (!RewardKinds::Of(reward.Type).HasTile()) continue;
        RewardItemViewModel::Data tile{.Reward = reward};
        // Only a box carries this state. It holds the box itself as a reward string of its own,
        // apart from the other rewards of the list.
        if (reward.Type == RewardType::RewardBox) {
            tile.RewardContentsState =
                RewardContentsState{.Claimable = claimable, .RewardString = RewardString::FromReward(reward)};
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

std::vector<RewardItemViewModel::Data>
RewardsContainerUtil::ToGrantedRewardItemViewModelData(const RewardString& rewards, bool claimable,
                                                       const IResourceService& resources) {
    auto tiles = ToRewardItemViewModelData(rewards, claimable);
    // The tiles hold copies of the rewards, so raising an amount here changes what is shown and
    // leaves the reward string as it was.
    for (auto& tile : tiles) {
        if (tile.Reward.Type == RewardType::Resource)
            tile.Reward.Quantity = resources.RaisedGrant(tile.Reward.Id, tile.Reward.Quantity);
    }
    return tiles;
}

std::string RewardsContainerUtil::RewardsText(const std::vector<Reward>& rewards, const IRewardService& names) {
    std::string text;
    for (const Reward& reward : rewards) {
        const std::string name = names.GetNameForReward(reward.Type, reward.Id);
        // The separator depends on the text so far, so the first entry gets none. A reward without
        // a name shows its amount alone: 150 Leaves and then 1 of something unnamed read "+150
        // Leaves, +1".
        if (!text.empty()) text += ", ";
        text += "+" + NumberFormatter::FormatNumberString(reward.Quantity) + (name.empty() ? "" : " " + name);
    }
    return text;
}

} // namespace vallowyn

#include "ui/widgets/RewardItemViewModel.h"

#include <algorithm>

#include "contracts/animals/AnimalFormStates.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/ui/IForms.h"
#include "core/lookup/ILocalizationService.h"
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
    return _resourceLoader ? _resourceLoader->GetFontColorScriptable().FontColorDefault
                           : FontColorScriptable().FontColorDefault;
}

std::string RewardItemViewModel::FontColorPlayerXP() const {
    return _resourceLoader ? _resourceLoader->GetFontColorScriptable().FontColorPlayerXP
                           : FontColorScriptable().FontColorPlayerXP;
}

// A currency stands for the current context's own, as the grant does. A resource that is no currency, such as an
// event's score, is the one that the reward names: shown as the context's leaves, it said one thing and gave another.
std::shared_ptr<ResourceModel> RewardItemViewModel::ResourceOf(const Reward& reward) const {
    if (const auto currency = ParseEnum<CurrencyType>(reward.Id)) return _sharedContextUtil->GetCurrency(*currency);
    if (_resourceService) {
        if (auto resource = _resourceService->GetResource(reward.Id)) return resource;
    }
    return _sharedContextUtil->GetCurrency(CurrencyType::R_IdleCurrency);
}

void RewardItemViewModel::Set(const Data& data) {
    _data = data;
    const Reward& reward = data.Reward;
    RewardDescription.Set(reward.QuantityText());
    switch (reward.Type) {
    case RewardType::Resource: {
        const auto resource = ResourceOf(reward);
        if (!resource || !resource->Definition) break;
        RewardIcon.Set(resource->Definition->Icon);
        TooltipTitle.Set(resource->Definition->Name);
        TooltipDescription.Set(resource->Definition->Description);
        FontColor.Set(resource->Definition->PrimaryColor);
        HasTooltip.Set(true);
        break;
    }
    case RewardType::MergeObject: {
        const auto definition = _mergeService->GetMergeObjectDefinition(reward.Id);
        const auto rarity = _mergeService->GetMergeObjectRarity(reward.Id);
        if (!definition) break;
        RewardIcon.Set(definition->Icon);
        HasTooltip.Set(true);
        TooltipTitle.Set(definition->Name);
        TooltipDescription.Set(definition->Description);
        if (rarity) {
            RewardRarityIndex.Set(rarity->Index);
            FontColor.Set(rarity->PrimaryColour);
        }
        break;
    }
    case RewardType::RewardBox: {
        if (const auto box = _rewardService->GetRewardBoxData(reward.Id); box && box->Definition)
            RewardIcon.Set(box->Definition->Theme->OpenIconSmall);
        RewardDescription.Set("LOC_TASKBARITEMDETAIL_BOX");
        FontColor.Set(FontColorDefault());
        TooltipTitle.Set("");
        TooltipDescription.Set("");
        break;
    }
    case RewardType::LootTable:
        RewardIcon.Set(LootTableIcon);
        RewardDescription.Set("Loot Table");
        FontColor.Set(FontColorDefault());
        TooltipTitle.Set("");
        TooltipDescription.Set("");
        break;
    case RewardType::AnimalCard: {
        const auto animal = _animalService->GetAnimal(reward.Id);
        if (animal.HasError() || !animal.Response || !animal.Response->Definition) break;
        RewardIcon.Set(animal.Response->Definition->CardIcon);
        if (animal.Response->Rarity) {
            RewardRarityIndex.Set(animal.Response->Rarity->Index);
            FontColor.Set(animal.Response->Rarity->PrimaryColour);
        }
        TooltipTitle.Set("");
        TooltipDescription.Set("");
        break;
    }
    case RewardType::PlayerXP:
        TooltipTitle.Set("LOC_TASKREWARD_XP_TOOLTIP_TITLE");
        TooltipDescription.Set("LOC_TASKREWARD_XP_TOOLTIP_COPY");
        TooltipTypeData.Set(reward.Id);
        FontColor.Set(FontColorPlayerXP());
        RewardIcon.Set(_rewardService->GetIconForReward(RewardType::PlayerXP, ""));
        HasTooltip.Set(true);
        break;
    case RewardType::NodeLevel:
        TooltipTitle.Set("LOC_TASKREWARD_REGROW_TOOLTIP_TITLE");
        TooltipDescription.Set("LOC_TASKREWARD_REGROW_TOOLTIP_COPY");
        FontColor.Set(FontColorDefault());
        TooltipTypeData.Set(reward.Id);
        HasTooltip.Set(true);
        break;
    default: break;
    }
}

void RewardItemViewModel::DisplayRewardInfo() {
    if (!_forms) return;
    const Reward& reward = _data.Reward;
    switch (reward.Type) {
    case RewardType::AnimalCard:
        // A card of no animal has no details, and an empty form would only hide the one under it.
        if (const auto animal = _animalService->GetAnimal(reward.Id).Response) {
            _forms->OpenWithPrevious(FormType::AnimalCardDetailsForm, AnimalCardDetailsState{animal});
        }
        break;
    case RewardType::RewardBox: {
        RewardContentsState state;
        if (_data.RewardContentsState) {
            state = *_data.RewardContentsState;
        } else {
            state.RewardString = RewardString::FromReward(reward);
        }
        _forms->OpenWithPrevious(FormType::RewardContentsDetail, std::move(state));
        break;
    }
    case RewardType::MergeObject:
        _forms->OpenWithPrevious(FormType::MergeObjectChainForm, MergeObjectChainState{reward.Id});
        break;
    default: break;
    }
}

std::vector<RewardItemViewModel::Data> RewardsContainerUtil::ToRewardItemViewModelData(const RewardString& rewards,
                                                                                       bool claimable) {
    constexpr RewardType Accepted[] = {RewardType::Resource, RewardType::MergeObject, RewardType::AnimalCard,
                                       RewardType::RewardBox, RewardType::PlayerXP};
    std::vector<RewardItemViewModel::Data> tiles;
    if (rewards.IsEmpty()) return tiles;
    for (const Reward& reward : rewards.ToList()) {
        if (std::ranges::find(Accepted, reward.Type) == std::end(Accepted)) continue;
        RewardItemViewModel::Data tile{.Reward = reward};
        if (reward.Type == RewardType::RewardBox) {
            tile.RewardContentsState =
                RewardContentsState{.Claimable = claimable, .RewardString = RewardString::FromReward(reward)};
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

} // namespace vallowyn

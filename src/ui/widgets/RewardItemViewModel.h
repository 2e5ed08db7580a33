#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/ui/RewardFormStates.h"
#include "core/rewards/Reward.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/shell/TooltipRequests.h"

namespace vallowyn {

class IAnimalService;
class IForms;
class ILocalizationService;
class IMergeService;
class IResourceService;
class IRewardService;
class ISharedContextUtil;
class ResourceLoader;

// The small icon and amount that stands for one reward wherever a screen lists what something gives. A tap opens the
// details of what it stands for: an animal's card, a box's contents, or a merge chain.
class RewardItemViewModel final : public ViewModelBase {
public:
    struct Data {
        vallowyn::Reward Reward;
        std::optional<RewardContentsState> RewardContentsState; // how a box's tile opens its contents
    };

    static void Describe(Fields<RewardItemViewModel>& fields);

    // Fills only what the reward's kind names, so a tile given another kind keeps the rest.
    void Set(const Data& data);
    void DisplayRewardInfo();

    StringProperty RewardIcon;
    StringProperty RewardDescription;
    BoolProperty HasTooltip;
    StringProperty FontColor;
    StringProperty TooltipTitle;
    StringProperty TooltipDescription;
    ViewProperty<vallowyn::TooltipType> TooltipType; // the tile leaves it at its default
    StringProperty TooltipTypeData;
    IntProperty RewardRarityIndex;

private:
    void Register(ServiceContainer& services) override;
    std::string FontColorDefault() const;
    std::string FontColorPlayerXP() const;

    ISharedContextUtil* _sharedContextUtil = nullptr;
    IResourceService* _resourceService = nullptr;
    IMergeService* _mergeService = nullptr;
    IAnimalService* _animalService = nullptr;
    IRewardService* _rewardService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    const ResourceLoader* _resourceLoader = nullptr;
    IForms* _forms = nullptr;
    Data _data;
};

// Turns reward strings into the tiles that show them.
struct RewardsContainerUtil {
    // The tiles of the resources, merge objects, animal cards, boxes and player XP of the string, in its order. A box's
    // tile opens its contents as claimable or not.
    static std::vector<RewardItemViewModel::Data> ToRewardItemViewModelData(const RewardString& rewards,
                                                                            bool claimable);
    // The same tiles, each currency stating what a plain grant of it adds: raised by the VIP pass as the grant is.
    static std::vector<RewardItemViewModel::Data>
    ToGrantedRewardItemViewModelData(const RewardString& rewards, bool claimable, const IResourceService& resources);
    // A line of what rewards pay beside the tile that a row shows, such as "+150 Leaves, +1 Moon box".
    static std::string RewardsText(const std::vector<Reward>& rewards, const IRewardService& names);
};

} // namespace vallowyn

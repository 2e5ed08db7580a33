#pragma once

#include <memory>
#include <string>

#include "animals/screens/AnimalAbilityViewModels.h"
#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

struct BadgeDefinition;
class ILocalizationService;
class ITovrelService;

// A currency on its page of the reward flow: what was granted, what the wallet now holds, and the tree ladder's
// progress when the currency is the one that plants trees.
class RewardBoxResourceViewModel : public ViewModelBase {
public:
    static void Describe(Fields<RewardBoxResourceViewModel>& fields);

    StringProperty Name;
    StringProperty Icon;
    StringProperty Quantity;
    StringProperty WalletQuantity;
    StringProperty RewardBundleTemplatePath;
    StringProperty RewardDescription;
    BoolProperty HasMinBalanceForReward;
    FloatProperty RewardProgress;
    StringProperty RewardProgressText;
    BoolProperty CanClaimMinBalanceReward;
    BoolProperty HasVipMultiplier;
    StringProperty VipMultiplierValue;
};

// Tree points on their page: the points and how near they bring the player to the next real tree.
class RewardBoxRealTreePointViewModel final : public RewardBoxResourceViewModel {
public:
    static void Describe(Fields<RewardBoxRealTreePointViewModel>& fields);

    RewardBoxRealTreePointViewModel() { RewardDescription.Set("Card Resource"); }

    StringProperty ProgressDescription;
    StringProperty ReadyToPlantTreeText;
};

// A merge object on its page.
class RewardBoxMergeObjectViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<RewardBoxMergeObjectViewModel>& fields);

    StringProperty Name;
    StringProperty Level;
    StringProperty Icon;
    StringProperty Quantity;
    StringProperty WalletQuantity;
    IntProperty RarityIndex;
    BoolProperty ShowNeededForTasks;
};

// Cards of one animal on their page: how far they bring it, and the banner of a new or a levelled card.
class RewardBoxAnimalCardViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<RewardBoxAnimalCardViewModel>& fields);

    StringProperty AnimalName;
    StringProperty AnimalType;
    StringProperty Level;
    StringProperty TileIcon;
    StringProperty CardIcon;
    StringProperty Quantity;
    StringProperty ProgressText;
    StringProperty PlantableName;
    StringProperty BannerTitle;
    FloatProperty ProgressPercentage;
    BoolProperty ShowStoreCardLevel;
    StringProperty DayNightIcon;
    BoolProperty IsNew;
    BoolProperty CanLevelUp;
    IntProperty AnimalRarityIndex;
    BoolProperty ShowBanner;
    StringProperty RewardTextContainerColor;
    ViewModelList<AnimalAbilityViewModel> Abilities;
};

// One line of the summary at the end of the flow.
class RewardBoxSummaryViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string Icon;
        std::string WalletIcon;
        std::string Quantity;
        bool ShowWalletIcon = false;
        bool ShowWalletNoIcon = false;
        double WalletQuantity = 0;
        std::string ResourceRewardBundlePath;
        bool ShowWallet = false;
        bool ShowProgress = false;
        std::string Progress;
        float ProgressPercentage = 0;
        bool IsNeededForTask = false;
        bool ShowLevel = false;
        std::string Level;
        int RarityIndex = 0;
        bool ShowDayNight = false;
        std::string DayNightIcon;
        bool ShowMergeObject = false;
        std::string AbilityEffectIcon;
        std::string AbilityTileTypeIcon;
        bool ShowAnimalDetail = false;
        bool ShowQuantity = false;
        float VipMultiplier = -1;
        // An animal at its highest level has nothing left to level up to, however full its bar is drawn.
        bool IsAtMaxLevel = false;
    };

    static void Describe(Fields<RewardBoxSummaryViewModel>& fields);

    void Set(const Data& data);

    StringProperty Icon;
    StringProperty WalletIcon;
    StringProperty Quantity;
    StringProperty WalletQuantity;
    StringProperty Progress;
    FloatProperty ProgressPercentage;
    StringProperty AbilityEffectIcon;
    StringProperty AbilityTileTypeIcon;
    StringProperty VipMultiplierValue;
    BoolProperty ShowWallet;
    BoolProperty ShowWalletIcon;
    BoolProperty ShowWalletNoIcon;
    BoolProperty ShowProgress;
    BoolProperty ShowNeededForTaskBadge;
    BoolProperty ShowMergeObject;
    BoolProperty ShowAnimalDetail;
    BoolProperty ShowQuantity;
    BoolProperty HasVipMultiplier;
    BoolProperty ShowLevel;
    StringProperty Level;
    IntProperty RarityIndex;
    BoolProperty ShowDayNight;
    StringProperty DayNightIcon;
    BoolProperty IsCurrency;
    StringProperty ResourceRewardBundlePath;
    IntProperty CanLevelUp;
};

// A badge as a page of the flow. The flow offers its slot, but no step of it fills one.
class RewardBoxBadgeViewModel final : public ViewModelBase {
public:
    struct Data {
        std::shared_ptr<BadgeDefinition> Badge;
    };

    static void Describe(Fields<RewardBoxBadgeViewModel>& fields);

    void Set(const Data& data);

    StringProperty Icon;
    StringProperty BadgeName;
    StringProperty BadgeDescription;
};

// An upgrade as a page of the flow; a slot that no step fills.
class RewardBoxUpgradeViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<RewardBoxUpgradeViewModel>& fields);

    StringProperty Name;
    StringProperty Description;
    StringProperty Level;
    StringProperty Icon;
    StringProperty Quantity;
    StringProperty WalletQuantity;
    StringProperty Rarity;
    IntProperty RarityIndex;
    BoolProperty ShowNeededForTasks;
};

// A planted real tree as a page of the flow; a slot that no step fills. It shows the player's latest tree, once the
// tree platform has answered.
class RewardBoxTovrelViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string RealTreeId;
    };

    static void Describe(Fields<RewardBoxTovrelViewModel>& fields);

    void Set(const Data& data) { Load(data).Detach(); }

    StringProperty TotalTreesPlanted;
    StringProperty TreePlantedName;
    StringProperty Description;
    StringProperty TreePlantedDescription;
    StringProperty TreeStatusBar;
    StringProperty EffectIcon;
    StringProperty EffectName;
    StringProperty EffectValue;
    BoolProperty DisplayNewBadge;
    StringProperty Quantity;
    TextureProperty TreeIcon;

private:
    void Register(ServiceContainer& services) override;
    Task<> Load(Data data);

    ITovrelService* _tovrelService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    Data _data;
};

// The pass's benefits as a page; the flow shows them from its own flag, and leaves this slot empty.
class RewardBoxVipViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<RewardBoxVipViewModel>& fields);

    StringProperty BannerTitle;
    StringProperty Description;
};

} // namespace vallowyn

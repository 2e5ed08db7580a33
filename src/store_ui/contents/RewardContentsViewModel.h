#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/economy/RewardBoxModel.h"
#include "contracts/ui/RewardFormStates.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

class IAddressableContentResolver;
class IContextualPlayerService;
class IForms;
class IIAPService;
class ILocalizationService;
class IRewardService;
class ISharedContextUtil;
class IVIPService;
struct ResourceModel;

// One kind of thing that a box may hold, with the range of how many.
class VariableRewardViewModel final : public ViewModelBase {
public:
    struct Data {
        vallowyn::RewardBoxItem RewardBoxItem;
        std::string HiddenContentIcon; // shown instead of the item's own icon
        std::string QuantityFontColor;
        float VipMultiplier = -1;
    };

    static void Describe(Fields<VariableRewardViewModel>& fields);

    void Set(const Data& data);

    StringProperty Icon;
    StringProperty Quantity;
    StringProperty QuantityFontColor;
    StringProperty Type;
    StringProperty VipMultiplierValue;
    BoolProperty HasVipMultiplier;
};

// The face of an animal whose cards a box may hold.
class RewardAnimalEmojiViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string AnimalId;
        std::string RewardId;
    };

    static void Describe(Fields<RewardAnimalEmojiViewModel>& fields);

    void Set(const Data& data);

    StringProperty AnimalId;
    StringProperty AnimalEmojiPath;
    BoolProperty HasEmoji;

private:
    void Register(ServiceContainer& services) override;
    void UpdateEmoji();

    IAddressableContentResolver* _addressableContentResolver = nullptr;
    Data _data;
    std::string _emojiPath;
};

// How many cards of a rarity a box holds at least. A row that the form has no list for.
class GuaranteedCardViewModel final : public ViewModelBase {
public:
    struct Data {
        int RarityIndex = 0;
        int MinCount = 0;
    };

    static void Describe(Fields<GuaranteedCardViewModel>& fields);

    void Set(const Data& data);

    IntProperty RarityIndex;
    StringProperty MinCount;
};

// What a reward box can hold, before the player gets it, and the button that gets it: free, free after a wait, paid,
// for an ad, or already earned. The rates button opens the box's odds.
class RewardContentsViewModel final : public UiViewModelWith<RewardContentsState> {
public:
    using State = RewardContentsState;

    static constexpr const char* ANIMAL_CARD_REWARD_ICON = "UI/R6_UI_Assets/Icons/Misc/icon_gacha_content_cards";
    static constexpr const char* MERGE_OBJECT_REWARD_ICON = "UI/R6_UI_Assets/Icons/Misc/icon_gacha_content_items";

    static void Describe(Fields<RewardContentsViewModel>& fields);

    void RefreshViewModel();
    void ClickButton();
    void OnRatesButtonClicked();

    StringProperty Name;
    StringProperty PlayerLevelText;
    StringProperty Description;
    ViewModelList<VariableRewardViewModel> PotentialRewards;
    ViewModelList<RewardAnimalEmojiViewModel> RewardAnimals;
    ViewModelList<RewardItemViewModel> RequiredMergeObjectsList;
    BoolProperty IsTaskContext;
    BoolProperty Claimable;
    BoolProperty DisplayRatesButton;
    BoolProperty HasAnimalEmoji;
    BoolProperty ModalReady;
    BoolProperty IsStoreContext;
    BoolProperty ShowFreeButton;
    BoolProperty ShowAdWatchButton;
    BoolProperty ShowClaimButton;
    BoolProperty IsRealMoneyCost;
    BoolProperty DisplayFreeGachaTimer;
    StringProperty RewardDetailsBackground;
    StringProperty RewardDetailsFontColour;
    StringProperty RewardDetailsBanner;
    StringProperty LootBoxIcon;
    StringProperty CostIcon;
    StringProperty CostQuantity;
    StringProperty Level;
    StringProperty FreeGachaText;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void InitializeClaimCost();
    void UpdateButtonStates();
    void InitializePotentialRewards(const RewardBoxModel& box);
    float GetVipMultiplierForResource(const ResourceModel& resource) const;
    void SubscribeToHardCurrencyBalance();

    bool _interactable = true;
    IRewardService* _rewardService = nullptr;
    ISharedContextUtil* _sharedContextUtil = nullptr;
    IContextualPlayerService* _playerService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    IIAPService* _iapService = nullptr;
    IVIPService* _vipService = nullptr;
    IForms* _forms = nullptr;
    std::function<void()> _onClick;
};

} // namespace vallowyn

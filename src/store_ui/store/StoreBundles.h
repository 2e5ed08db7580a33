#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/animals/AnimalEnums.h"
#include "contracts/economy/StoreModel.h"
#include "core/rewards/Reward.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/BaseStoreCardViewModel.h"

namespace vallowyn {

class IAnimalService;
class ICostOverrideService;
class IDialog;
class IForms;
class IIAPService;
class ILocalizationService;
class IMergeLookup;
class IResourceService;
class IRewardService;
class IStoreService;
struct AnimalModel;

// One reward in a bundle's slot: its icon, and for animal cards how far the animal has come. A tap opens what the
// reward stands for.
class BundleItemViewModel final : public ViewModelBase {
public:
    struct Data {
        vallowyn::Reward Reward;
        std::string IconPath;
    };

    static void Describe(Fields<BundleItemViewModel>& fields);

    virtual void Set(const Data& data);
    void OnAnimalCardClick();
    void OnRewardBoxClicked();
    void OnRewardClicked();

    StringProperty IconPath;
    ViewProperty<vallowyn::Reward> Reward;
    ViewProperty<std::shared_ptr<AnimalModel>> TargetAnimalModel;
    BoolProperty CanLevelUp;
    BoolProperty ShowNewNotificationBadge;
    ViewProperty<AnimalAvailability> Status;
    StringProperty Level;
    StringProperty XpProgressText;
    FloatProperty XpProgressPercentage;
    BoolProperty ShowPlantable{true};
    StringProperty AnimalCardQuantity;
    StringProperty MergeObjectIcon;

private:
    void Register(ServiceContainer& services) override;

    IAnimalService* _animalService = nullptr;
    IMergeLookup* _mergeService = nullptr;
    IForms* _forms = nullptr;
    std::shared_ptr<AnimalModel> _animalModel;
    vallowyn::Reward _reward;
};

// One page of the bundle section: a bundle's banner, its rewards, the tree points it plants, its price and how many
// packs are left. It is bought straight from the store after a question, with no ad in place of the price.
class StoreBundleViewModel final : public ViewModelBase {
public:
    static constexpr int Slots = 5;

    struct Data {
        std::shared_ptr<StoreItemModel> Model;
    };

    static void Describe(Fields<StoreBundleViewModel>& fields);

    virtual void Set(const Data& data);
    void Purchase();

    StringProperty BundleTitle;
    StringProperty TimeRemaining;
    StringProperty PurchaseCost;
    // The icon of the currency that the price is in; empty for real money, a free bundle and a cooldown.
    StringProperty PurchaseCostIconPath;
    BoolProperty IsSoldOut;
    BoolProperty HasTimer;
    StringProperty ThemeArtPath;
    StringProperty ThemeFontColor;
    StringProperty ThemeBannerImagePath;
    BoolProperty CanAfford;
    BoolProperty HasRealTreePoints;
    StringProperty RealTreePointsQuantity;
    StringProperty PacksLeft;
    IntProperty BundleItemCount;
    ViewProperty<std::shared_ptr<BundleItemViewModel>> BundleItem1;
    ViewProperty<std::shared_ptr<BundleItemViewModel>> BundleItem2;
    ViewProperty<std::shared_ptr<BundleItemViewModel>> BundleItem3;
    ViewProperty<std::shared_ptr<BundleItemViewModel>> BundleItem4;
    ViewProperty<std::shared_ptr<BundleItemViewModel>> BundleItem5;

private:
    void Register(ServiceContainer& services) override;
    void SetRewardSlots();
    void SetTheme();
    void SetPrice();
    void RefreshAvailability();
    std::string SlotIcon(const vallowyn::Reward& reward) const;
    ViewProperty<std::shared_ptr<BundleItemViewModel>>& Slot(int index);

    Data _data;
    IStoreService* _storeService = nullptr;
    IResourceService* _resourceService = nullptr;
    IMergeLookup* _mergeService = nullptr;
    IAnimalService* _animalService = nullptr;
    IRewardService* _rewardService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    ICostOverrideService* _costOverrideService = nullptr;
    IIAPService* _iapService = nullptr;
    IDialog* _dialog = nullptr;
    Subscription _balance;
};

// A dot under the bundle pages, which selects its page.
class BundleSpecialsPaginationViewModel final : public ViewModelBase {
public:
    struct Data {
        int Index = 0;
        std::function<void(int)> ClickHandler;
    };

    static void Describe(Fields<BundleSpecialsPaginationViewModel>& fields);

    virtual void Set(const Data& data) { _data = data; }
    void OnClicked();
    void ToggleSelection(bool selected) { IsSelected.Set(selected); }

    BoolProperty IsSelected;

private:
    Data _data;
};

// The bundles that can be bought now, one page each, with arrows and dots between them. The pager wraps from the
// last page to the first, but not back.
class BundleSpecialsViewModel final : public ViewModelBase {
public:
    struct Data {
        std::shared_ptr<StoreCategoryModel> Model;
        std::string CategoryId;
        StoreItemCostValidationDelegate IsStoreItemCostValid;
        std::function<void()> UpdateParent; // the store looks again whether any bundle is left
    };

    static void Describe(Fields<BundleSpecialsViewModel>& fields);

    virtual void Set(const Data& data);
    void GoToNextPage() { MoveBy(1); }
    void GoToPreviousPage() { MoveBy(-1); }
    void SelectBundle(int index);

    StringProperty BundleSpecialTitle;
    StringProperty TimeRemaining;
    BoolProperty IsNew;
    BoolProperty HasTimer;
    ViewModelList<StoreBundleViewModel> BundleSpecials;
    ViewModelList<BundleSpecialsPaginationViewModel> Pagination;
    IntProperty SelectedBundleIndex;
    BoolProperty IsNextPageAvailable;
    BoolProperty IsPreviousPageAvailable;
    IntProperty MaxPageIndex;

private:
    void Register(ServiceContainer& services) override;
    void MoveBy(int step);

    ILocalizationService* _localizationService = nullptr;
    std::unique_ptr<SubscriptionGroup> _disposable;
    Data _data;
    int _selectedPageIndex = 0;
    std::vector<StoreBundleViewModel::Data> _pages;
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>

#include "contracts/economy/StoreModel.h"
#include "contracts/ui/RewardFormStates.h"
#include "store_ui/cards/StoreCards.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class ICostOverrideService;
class IForms;
class IGameTimeService;
class IIAPService;
class ILocalizationService;
class IMergeLookup;
class IResourceService;
class IRewardService;
class IStoreService;
class ITaskChainService;

// What the store form hands every section: its category, and the filter on costs.
struct StoreSectionData {
    std::shared_ptr<StoreCategoryModel> Model;
    StoreItemCostValidationDelegate IsStoreItemCostValid;
};

// The reward boxes for sale, real money first and the cheapest first. A box's details open its contents, from which
// it can be bought as well, and they are kept up to date after a purchase.
class LootBoxSpecialsViewModel final : public ViewModelBase {
public:
    using Data = StoreSectionData;

    static void Describe(Fields<LootBoxSpecialsViewModel>& fields);

    virtual void Set(const Data& data);

    StringProperty SpecialTitle;
    ViewModelList<LootBoxStoreCardViewModel> LootBoxStoreCards;
    IntProperty Items;

private:
    void Register(ServiceContainer& services) override;
    void RebuildCards();
    RewardContentsState ContentsStateFor(const StoreItemModel& item, LootBoxStoreCardViewModel& card);
    void OpenDetails(const StoreItemModel& item, LootBoxStoreCardViewModel& card);
    void PurchaseStoreCard(const StoreItemModel& item, LootBoxStoreCardViewModel& card);

    IGameTimeService* _gameTimeService = nullptr;
    IStoreService* _storeService = nullptr;
    IRewardService* _rewardService = nullptr;
    IForms* _forms = nullptr;
    ILocalizationService* _localizationService = nullptr;
    ICostOverrideService* _costOverrideService = nullptr;
    IIAPService* _iapService = nullptr;
    Data _data;
};

// Merge objects, or time skips, for sale: free ones first and then by price, marked when a task needs them, with the
// time left until the category's offers change.
class MergeSpecialsViewModel final : public ViewModelBase {
public:
    using Data = StoreSectionData;

    static void Describe(Fields<MergeSpecialsViewModel>& fields);

    virtual void Set(const Data& data);

    StringProperty SpecialTitle;
    StringProperty TimeRemaining;
    BoolProperty HasTimer;
    BoolProperty IsNew;
    ViewModelList<MergeItemStoreCardViewModel> MergeItemStoreCards;
    IntProperty Items;
    BoolProperty HasCards; // whether any item of the category can be shown as a merge object

private:
    void Register(ServiceContainer& services) override;
    void RebuildCards();
    void UpdateNeededForTask();
    void UpdateResetTimer();
    void OpenMergeItemDetails(const std::shared_ptr<MergeObjectDefinition>& definition);
    void PurchaseStoreCard(const std::string& itemId, MergeItemStoreCardViewModel& card);

    Data _data;
    IStoreService* _storeService = nullptr;
    ICostOverrideService* _costOverrideService = nullptr;
    IMergeLookup* _mergeService = nullptr;
    ITaskChainService* _taskChainService = nullptr;
    IGameTimeService* _gameTimeService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    IForms* _forms = nullptr;
};

// Packs of one currency, smallest first.
class ResourceSpecialsViewModel final : public ViewModelBase {
public:
    using Data = StoreSectionData;

    static void Describe(Fields<ResourceSpecialsViewModel>& fields);

    virtual void Set(const Data& data);

    StringProperty SpecialTitle;
    ViewModelList<ResourceStoreCardViewModel> ResourceStoreCards;
    IntProperty Items;

private:
    void Register(ServiceContainer& services) override;
    void PurchaseStoreCard(const std::string& itemId, ResourceStoreCardViewModel& card);

    IResourceService* _resourceService = nullptr;
    ICostOverrideService* _costOverrideService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    Data _data;
};

// Cards of the animals for sale, in the category's order. A card opens its animal's details once at a time.
class AnimalSpecialsViewModel final : public ViewModelBase {
public:
    using Data = StoreSectionData;

    static void Describe(Fields<AnimalSpecialsViewModel>& fields);

    virtual void Set(const Data& data);

    StringProperty AnimalSpecialTitle;
    StringProperty TimeRemaining;
    BoolProperty IsNew;
    ViewModelList<AnimalStoreCardViewModel> AnimalCardSpecials;
    IntProperty Items;

private:
    void Register(ServiceContainer& services) override;
    void OnCardClickAction(const std::shared_ptr<AnimalModel>& animal);
    void PurchaseStoreCard(const std::string& itemId, AnimalStoreCardViewModel& card);

    Data _data;
    IStoreService* _storeService = nullptr;
    IAnimalService* _animalService = nullptr;
    ICostOverrideService* _costOverrideService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    IForms* _formsFlow = nullptr;
    bool _lockFormOpenAction = false;
};

// Keeps a section's "new" badge on the category: shown while it holds items not yet seen, and cleared with the rest of
// the store's badges. `category` is the section's own member, so a section given another category follows that one.
void FollowNewStoreItems(const Scope& owner, BoolProperty& isNew, const std::shared_ptr<StoreCategoryModel>& category);

// The text of a category's countdown, or nothing once it has run out or when it has none.
std::string StoreCountdownText(const ILocalizationService& localization, const char* key, std::int64_t expiresAt);

} // namespace vallowyn

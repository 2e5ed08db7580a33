#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/Waits.h"
#include "contracts/animals/AnimalEnums.h"
#include "contracts/economy/RewardBoxModel.h"
#include "ui/widgets/BaseStoreCardViewModel.h"

namespace vallowyn {

class ComponentRegistry;
class ILocalizationService;
struct AnimalModel;
struct MergeObjectDefinition;
struct ResourceModel;

class AnimalStoreCardViewModel;
class LootBoxStoreCardViewModel;
class MergeItemStoreCardViewModel;
class ResourceStoreCardViewModel;

// Cards of an animal for sale, and what a tap on the card or its price does.
struct AnimalStoreCardData : BaseStoreCardViewModelData {
    std::string CategoryId;
    std::string ItemId;
    std::shared_ptr<AnimalModel> RewardModel;
    double RewardQuantity = 0; // cards sold
    std::function<void(const std::shared_ptr<AnimalModel>&)> DetailsCallback;
    std::function<void(const std::shared_ptr<AnimalModel>&, double quantity, const std::string& categoryId,
                       const std::string& itemId, AnimalStoreCardViewModel& card)>
        PurchaseCallback;
};

// A reward box for sale, and what a tap on the card or its price does.
struct LootBoxStoreCardData : BaseStoreCardViewModelData {
    vallowyn::RewardBoxModel RewardBoxModel;
    std::function<void(const StoreItemModel&, LootBoxStoreCardViewModel& card)> DetailsCallback;
    std::function<void(const StoreItemModel&, LootBoxStoreCardViewModel& card)> PurchaseCallback;
};

// Merge objects for sale, whether a task needs them, and what a tap on the card or its price does.
struct MergeItemStoreCardData : BaseStoreCardViewModelData {
    std::string CategoryId;
    std::string ItemId;
    bool NeededForTask = false;
    std::shared_ptr<MergeObjectDefinition> Definition;
    double Quantity = 0;
    std::function<void(const std::shared_ptr<MergeObjectDefinition>&)> DetailsCallback;
    std::function<void(const std::shared_ptr<MergeObjectDefinition>&, double quantity, const std::string& categoryId,
                       const std::string& itemId, MergeItemStoreCardViewModel& card)>
        PurchaseCallback;
};

// A pack of a currency for sale, and what a tap on the card or its price does.
struct ResourceStoreCardData : BaseStoreCardViewModelData {
    std::string CategoryId;
    std::string ItemId;
    std::shared_ptr<vallowyn::ResourceModel> ResourceModel;
    double RewardQuantity = 0;
    std::function<void(const std::shared_ptr<vallowyn::ResourceModel>&)> DetailsCallback;
    std::function<void(const std::shared_ptr<vallowyn::ResourceModel>&, double quantity, const std::string& categoryId,
                       const std::string& itemId, ResourceStoreCardViewModel& card)>
        PurchaseCallback;
};

// Cards of an animal for sale: how many, and how far the animal has come, kept up to date while the card shows.
class AnimalStoreCardViewModel final : public BaseStoreCardViewModel<AnimalStoreCardData> {
public:
    static void Describe(Fields<AnimalStoreCardViewModel>& fields);

    void Set(const Data& data) override;
    void Purchase() override;
    void StoreCardDetails();

    StringProperty AbilityTileTypeIcon;
    StringProperty AbilityEffectIcon;
    StringProperty DayNightIcon;
    StringProperty Level;
    StringProperty XpProgressText;
    FloatProperty XpProgressPercentage;
    IntProperty AnimalRarityIndex;
    ViewProperty<AnimalAvailability> Status;
    StringProperty RewardTextContainerColor;

private:
    void ShowProgress(int experience);

    std::unique_ptr<Cancellation> _compositeDisposable;
};

// A reward box for sale, in its theme's colours: open when the player can pay for it, shut when not.
class LootBoxStoreCardViewModel final : public BaseStoreCardViewModel<LootBoxStoreCardData> {
public:
    static void Describe(Fields<LootBoxStoreCardViewModel>& fields);

    void Set(const Data& data) override;
    void Purchase() override;
    void StoreCardDetails();

    StringProperty CardBackground;
    StringProperty CardBorder;
    StringProperty RewardTextContainerColour;

private:
    void Register(ServiceContainer& services) override;
    void SetIconAndName();

    ILocalizationService* _localizationService = nullptr;
};

// Merge objects for sale, marked when a task needs them.
class MergeItemStoreCardViewModel final : public BaseStoreCardViewModel<MergeItemStoreCardData> {
public:
    static void Describe(Fields<MergeItemStoreCardViewModel>& fields);

    void Set(const Data& data) override;
    void Purchase() override;
    void StoreCardDetails();
    const Data& GetData() const { return _data; }

    BoolProperty IsNeededForTask;
};

// A pack of a currency, in the look of its currency.
class ResourceStoreCardViewModel final : public BaseStoreCardViewModel<ResourceStoreCardData> {
public:
    static void Describe(Fields<ResourceStoreCardViewModel>& fields);

    void Set(const Data& data) override;
    void Purchase() override;
    void StoreCardDetails();

private:
    void DisplayRealTree() override;
};

void RegisterStoreCardTags(ComponentRegistry& registry);

} // namespace vallowyn

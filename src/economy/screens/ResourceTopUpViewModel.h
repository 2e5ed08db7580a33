#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/economy/StoreScreenMessages.h"
#include "economy/screens/CurrencyPackCardViewModel.h"
#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class Button;
class IForms;
class ILocalizationService;
class IPermissionService;
class IResourceService;
class IRewardService;
class ISharedContextUtil;
class IStoreService;
class Image;
class Label;
struct ResourceModel;
struct StoreItemModel;

// What the resource top-up shows besides its cards.
struct ResourceTopUpBindingProperty {
    std::string Title;
    std::string Description;
    bool DisplayStoreButton = false;
    std::string SingleItemPurchaseCost;
    std::string SingleItemPurchaseIcon;
    bool CanAffordToPurchase = false;

    static void Describe(Fields<ResourceTopUpBindingProperty>& fields);
    bool operator==(const ResourceTopUpBindingProperty&) const = default;
};

// The pop-up that sells more of one resource: its store items as cards, with one buy button when there is one item,
// and a way to the store when there are more.
class ResourceTopUpViewModel final : public UiViewModelWith<ResourceTopUpState> {
public:
    static void Describe(Fields<ResourceTopUpViewModel>& fields);

    void PurchaseButtonClicked();
    void GoToStore();

    ViewProperty<ResourceTopUpBindingProperty> BindingProperty;
    ViewModelList<CurrencyPackCardViewModel> Cards;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void FillCards(ResourceTopUpBindingProperty& record);
    void FillSinglePurchase(ResourceTopUpBindingProperty& record) const;
    void Purchase(const std::string& categoryId, const std::string& itemId);

    IForms* _forms = nullptr;
    IResourceService* _resources = nullptr;
    IStoreService* _store = nullptr;
    ILocalizationService* _texts = nullptr;
    IRewardService* _rewards = nullptr;
    IPermissionService* _permissions = nullptr;
    std::vector<std::shared_ptr<StoreItemModel>> _shownItems;
};

// Shows the top-up's texts, and the buy button or the way to the store.
class ResourceTopUpBinding final : public PropertyBinding<ResourceTopUpBindingProperty> {
public:
    static void Describe(Fields<ResourceTopUpBinding>& fields);

private:
    void PropertyUpdated(const ResourceTopUpBindingProperty& record) override;

    Handle<Image> _purchaseIcon;
    Handle<Label> _title;
    Handle<Label> _description;
    Handle<Label> _purchaseCost;
    Handle<Button> _purchaseButton;
    Handle<GameObject> _goToStoreButton;
};

} // namespace vallowyn

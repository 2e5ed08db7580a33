#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/economy/StoreDefinitions.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/shell/ScreenEffects.h"

namespace vallowyn {

class IForms;
class IPermissionService;
class ISharedContextUtil;
class IStoreService;
struct ResourceModel;

// One currency of the top bar: its icon, colour and balance. A tap opens the store at that currency's section.
class ResourceViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<ResourceViewModel>& fields);
    static StoreCategoryID GetStoreCategory(CurrencyType currency);

    void Set(CurrencyType currency);
    void PurchaseCurrencyClicked();

    StringProperty CurrencyBalance;
    StringProperty CurrencyIcon;
    StringProperty CurrencyFontColor;
    ViewProperty<ScreenItemType> ItemType;
    BoolProperty CanBePurchased;

private:
    void Register(ServiceContainer& services) override;

    ISharedContextUtil* _sharedContext = nullptr;
    IForms* _forms = nullptr;
    IStoreService* _store = nullptr;
    IPermissionService* _permissions = nullptr;
    CurrencyType _currency = CurrencyType::R_IdleCurrency;
    std::shared_ptr<ResourceModel> _model;
    std::vector<std::string> _purchasableItemIds;
};

// The strip of currencies in the top bar. Which currencies it shows is chosen by the layer in front, and a form that
// closes puts back what was shown before it.
class TopBarCurrencyViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<TopBarCurrencyViewModel>& fields);

    ViewModelList<ResourceViewModel> Resources;
    BoolProperty ShowDayNight;

private:
    void Initialize(const UserReadGuard& user) override;
    void Show(const TopBarResourceDisplayEvent& display);
    void Revert();

    std::optional<TopBarResourceDisplayEvent> _current;
    std::optional<TopBarResourceDisplayEvent> _previous;
};

} // namespace vallowyn

/*
 * Shows the top bar's currencies and leads from each of them to the store. Display events choose
 * which currencies are listed, and a revert event brings back an earlier choice. Each chip follows
 * its currency's balance and works out once, when it is set, whether the store has something to
 * sell for it; the tap handler relies on that result.
 */
#include "economy/screens/TopBarCurrencyViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/format/NumberFormatter.h"

namespace vallowyn {

void ResourceViewModel::Describe(Fields<ResourceViewModel>& fields) {
    using Self = ResourceViewModel;
    fields.Base<ViewModelBase>()
        .Property("CurrencyBalance", &Self::CurrencyBalance)
        .Property("CurrencyIcon", &Self::CurrencyIcon)
        .Property("CurrencyFontColor", &Self::CurrencyFontColor)
        .Property("ItemType", &Self::ItemType)
        .Property("CanBePurchased", &Self::CanBePurchased)
        .Command("PurchaseCurrencyClicked", &Self::PurchaseCurrencyClicked);
}

void ResourceViewModel::Register(ServiceContainer& services) {
    _sharedContext = &services.Require<ISharedContextUtil>();
    _forms = &services.Require<IForms>();
    _store = &services.Require<IStoreService>();
    _permissions = &services.Require<IPermissionService>();
}

// A currency that this context does not know leaves an empty chip that sells nothing.
void ResourceViewModel::Set(CurrencyType currency) {
    _currency = currency;
    // Setting a chip again must not add to the ids found for its former currency, or the purchase
    // flag would stay true for one that sells nothing.
    _purchasableItemIds.clear();
    _model = _sharedContext->GetCurrency(currency);
    if (!_model || !_model->Definition) return;

    CurrencyIcon.Set(_model->Definition->Icon);
    CurrencyFontColor.Set(_model->Definition->PrimaryColor);
    // Only the balance is followed from here on; icon, colour and the purchase flag are taken
    // once.
    _model->Balance.Subscribe(
        *this, [this](double balance) { CurrencyBalance.Set(NumberFormatter::FormatNumberString(balance)); });

    // Hard currency needs both permissions, the others only the one for the store.
    const bool mayBuy = _permissions->HasPermission(Feature::Store) &&
                        (currency != CurrencyType::R_HardCurrency ||
                         _permissions->HasPermission(Feature::StoreAllowHardCurrencyPurchases));
    if (mayBuy) {
        for (const std::string& id : _model->Definition->GetStoreItemIds()) {
            // Ids that the store does not know are dropped. With three listed ids of which the
            // store knows one, the chip can be purchased; with none known it cannot.
            if (_store->GetStoreItemModel(id)) _purchasableItemIds.push_back(id);
        }
    }
    CanBePurchased.Set(!_purchasableItemIds.empty());

    switch (currency) {
    case CurrencyType::R_MergeCurrency: ItemType.Set(ScreenItemType::MergeCurrency); break;
    case CurrencyType::R_AnimalCurrency: ItemType.Set(ScreenItemType::AnimalCurrency); break;
    case CurrencyType::R_HardCurrency: ItemType.Set(ScreenItemType::HardCurrency); break;
    case CurrencyType::R_TovrelPoints: ItemType.Set(ScreenItemType::RealTreeButton); break;
    // Other currencies leave ItemType as it is.
    default: break;
    }
}

StoreCategoryID ResourceViewModel::GetStoreCategory(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::R_MergeCurrency: return StoreCategoryID::SC_Merge;
    case CurrencyType::R_AnimalCurrency: return StoreCategoryID::SC_AnimalCurrency;
    // Currencies without a section of their own, R_TovrelPoints among them, open the store at the
    // hard currency.
    default: return StoreCategoryID::SC_HardCurrency;
    }
}

void ResourceViewModel::PurchaseCurrencyClicked() {
    // Covers missing permissions as well as an empty offer, because Set folds both into this flag.
    if (!CanBePurchased.Value()) return;
    _forms->Open(FormType::StoreForm, StoreFormState{.ScrollToCategory = GetStoreCategory(_currency)});
    // Sent after the form has been opened, so the focus moves to a layer that already has its
    // screen.
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::StoreLayer});
}

void TopBarCurrencyViewModel::Describe(Fields<TopBarCurrencyViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Resources", &TopBarCurrencyViewModel::Resources)
        .Property("ShowDayNight", &TopBarCurrencyViewModel::ShowDayNight);
}

void TopBarCurrencyViewModel::Initialize(const UserReadGuard&) {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<TopBarResourceDisplayEvent>(*this,
                                                 [this](const TopBarResourceDisplayEvent& display) { Show(display); });
    broker.Subscribe<RevertTopBarDisplayEvent>(*this, [this] { Revert(); });
    // Published last, when both handlers are in place, so that a display event it leads to is not
    // missed.
    broker.Publish(TopBarCurrencyEvents::IdleLayer);
}

void TopBarCurrencyViewModel::Show(const TopBarResourceDisplayEvent& display) {
    // The display is applied in full: the list is replaced, not added to, and the day and night
    // flag goes with it.
    Resources.Set(display.CurrenciesToDisplay);
    ShowDayNight.Set(display.ShowDayNight);
    if (_current) _previous = _current;
    _current = display;
}

// Two reverts in a row go back and forth between the last two displays.
void TopBarCurrencyViewModel::Revert() {
    if (_previous) Show(*_previous);
}

} // namespace vallowyn

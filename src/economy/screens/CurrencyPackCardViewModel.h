#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IIAPService;
class IResourceService;
class IStoreService;
struct ResourceModel;
struct StoreItemModel;

// What a pack of a currency is, as the top-up screens offer it.
struct CurrencyPackCardData {
    std::string CategoryId;
    std::string ItemId;
    std::shared_ptr<StoreItemModel> Model;
    std::shared_ptr<ResourceModel> ResourceModel; // the currency that it sells
    double RewardQuantity = 0;
    std::function<void(const CurrencyPackCardData& card)> PurchaseCallback;
    bool HideButton = false; // the screen has one buy button of its own
};

// A pack of a currency on a top-up screen: how much it gives, what it costs, and a buy button.
class CurrencyPackCardViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<CurrencyPackCardViewModel>& fields);

    void Set(const CurrencyPackCardData& data);
    void Purchase();

    StringProperty Icon;
    StringProperty Amount;
    StringProperty CostIcon;
    StringProperty Cost;
    BoolProperty HasCostIcon;
    BoolProperty ShowButton;

    const CurrencyPackCardData& Data() const { return _data; }

private:
    void Register(ServiceContainer& services) override;

    IResourceService* _resources = nullptr;
    IIAPService* _purchases = nullptr;
    IStoreService* _store = nullptr;
    CurrencyPackCardData _data;
};

} // namespace vallowyn

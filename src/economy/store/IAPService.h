#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "base/async/Task.h"
#include "contracts/economy/IAPDefinition.h"
#include "contracts/economy/IIAPService.h"

namespace vallowyn {

class IRewardService;
class ISharedPlayerService;
class IStoreService;
class IUserDataCache;

// Connects the store to billing. A payment is confirmed only once what it bought is in a save that the server holds;
// until then billing keeps it, and reports it again at every start.
class IAPService final : public Scope, public IIAPService, public IInitializable {
public:
    IAPService(IBilling& billing, IRewardService& rewards, IStoreService& store, ISharedPlayerService& sharedPlayer,
               IUserDataCache& userDataCache);

    // Also starts Initialize, which connects to billing once in a run.
    void LoadStaticData(const StaticDataContext& staticData) override;
    Task<> Initialize() override;

    void PurchaseProduct(const std::string& productId) override;
    std::optional<BillingProduct> GetProduct(const std::string& productId) const override;

private:
    std::vector<BillingCatalogEntry> BuildCatalog() const;
    Task<> CompletePurchase(BillingPurchase purchase);
    bool WasDelivered(const std::string& transactionId) const;
    bool Deliver(const BillingPurchase& purchase);
    Task<bool> ForceSave();

    IBilling& _billing;
    IRewardService& _rewards;
    IStoreService& _store;
    ISharedPlayerService& _sharedPlayer;
    IUserDataCache& _userDataCache;
    DefinitionMap<IAPDefinition> _products;
    bool _isInitialized = false;
    bool _isReady = false;
};

} // namespace vallowyn

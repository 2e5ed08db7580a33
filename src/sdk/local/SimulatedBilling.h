/*
 * Offers the game's billing interface on top of a profile and a simulation sheet. Two kinds of
 * state sit side by side: the ledger, which is saved and outlives the run, and the connection,
 * which each call to Connect replaces.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "base/async/Subscription.h"
#include "sdk/Billing.h"
#include "sdk/local/SimulationSheet.h"

namespace vallowyn {

class Profile;

template <class T>
class Fields;

// A store that takes no money. A purchase is on the disk before the game hears of it, and stays until it is confirmed.
class SimulatedBilling final : public Scope, public IBilling {
public:
    // Used for listed products that have no price of their own.
    static constexpr double DefaultPrice = 0.99;

    SimulatedBilling(Profile& profile, ISimulationSheet& sheet);

    Task<void> InitializeServices(std::string environmentName) override;
    void Connect(Scope& owner, std::vector<BillingCatalogEntry> catalog, BillingListener listener) override;
    std::optional<BillingProduct> FindProduct(const std::string& productId) const override;
    void StartPurchase(const std::string& productId) override;
    std::vector<BillingPurchase> PendingPurchases() const override;
    void ConfirmPurchase(const std::string& transactionId) override;

    // The price in dollars that a product shows.
    void SetPrice(const std::string& productId, double price) { _prices[productId] = price; }
    void SetPrices(const std::map<std::string, double>& prices) { _prices.insert(prices.begin(), prices.end()); }

private:
    // A paid purchase that awaits confirmation. It carries its own price, so it can be delivered
    // without the catalog.
    struct Receipt {
        std::string TransactionId;
        std::string ProductId;
        double Price = 0;

        static void Describe(Fields<Receipt>& fields);
    };

    struct Ledger {
        // Grows with each saved purchase and does not shrink on confirmation, so it can number new
        // transactions.
        int PurchaseCount = 0;
        std::vector<Receipt> Pending;

        static void Describe(Fields<Ledger>& fields);
    };

    void BecomeReady();
    Task<> Purchase(std::string productId);
    void Pay(const BillingProduct& product);
    bool Store(const Ledger& ledger);
    void Deliver(const BillingPurchase& purchase) const;
    void Refuse(const std::string& productId, const std::string& reason) const;

    Profile& _profile;
    ISimulationSheet& _sheet;
    Ledger _ledger;
    std::map<std::string, double> _prices;
    std::vector<BillingCatalogEntry> _catalog;
    BillingListener _listener;
    // Watched rather than owned: once the listener's scope ends, its handlers are no longer
    // called.
    Lifetime _listenerOwner;
    Subscription _becomingReady;
    bool _isReady = false;
    // True from the start of an accepted purchase until the player answers, so that one prompt is
    // up at a time.
    bool _isAsking = false;
};

} // namespace vallowyn

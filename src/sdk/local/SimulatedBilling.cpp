/*
 * Simulates a store whose purchases survive a restart until the game confirms them. Connecting
 * installs a listener and, a frame later, reports readiness and delivers what is still pending. A
 * purchase asks the player, is written to the ledger and only then reaches the listener;
 * confirming it removes it from the ledger. Refusals reach the listener too, but leave no trace in
 * the ledger. Handlers run inside these steps and may call back into the store, so state is
 * settled before each of them is told.
 */
#include "sdk/local/SimulatedBilling.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/async/FrameLoop.h"
#include "base/async/Waits.h"
#include "base/reflect/Fields.h"
#include "sdk/local/Profile.h"

namespace vallowyn {
namespace {

constexpr const char* LedgerFileName = "purchases.json";

BillingProduct ProductAt(const std::string& id, double price) {
    // A price of 5 is shown as "$5.00", and 0.99 as "$0.99".
    return {id, price, "USD", fmt::format("${:.2f}", price)};
}

SimulationPrompt PurchasePrompt(const BillingProduct& product) {
    return {SimulationKind::Purchase, "Simulated purchase",
            fmt::format("Buy this for {}? This is a simulation: no money is taken.", product.LocalizedPriceText), "Buy",
            "Cancel"};
}

// Calls a copy, because a handler may connect anew. One that throws must not keep other purchases from the game.
template <class Handler, class... Arguments>
void Tell(const Lifetime& owner, Handler handler, const Arguments&... arguments) {
    try {
        // With no handler, or an owner that has ended, the news is dropped. A paid purchase is not
        // lost by this, since it stays pending in the ledger.
        if (handler && owner.IsAlive()) handler(arguments...);
    } catch (...) {
        LogException("The store's listener failed");
    }
}

} // namespace

void SimulatedBilling::Receipt::Describe(Fields<Receipt>& fields) {
    fields.Field("TransactionId", &Receipt::TransactionId)
        .Field("ProductId", &Receipt::ProductId)
        .Field("Price", &Receipt::Price);
}

void SimulatedBilling::Ledger::Describe(Fields<Ledger>& fields) {
    fields.Field("PurchaseCount", &Ledger::PurchaseCount).Field("Pending", &Ledger::Pending);
}

SimulatedBilling::SimulatedBilling(Profile& profile, ISimulationSheet& sheet)
    : _profile(profile), _sheet(sheet), _ledger(profile.ReadRecord<Ledger>(LedgerFileName)) {}

// One simulation serves every environment.
Task<void> SimulatedBilling::InitializeServices(std::string) {
    co_await NextFrame();
}

void SimulatedBilling::Connect(Scope& owner, std::vector<BillingCatalogEntry> catalog, BillingListener listener) {
    _catalog = std::move(catalog);
    _listener = std::move(listener);
    _listenerOwner = owner.WatchScope();
    _isReady = false;
    // Connecting twice within a frame must not announce readiness twice, so the earlier wait is
    // dropped.
    _becomingReady.Cancel();
    _becomingReady = OnNextFrame(*this, [this] { BecomeReady(); });
}

void SimulatedBilling::BecomeReady() {
    // Set before the listener is told, because its Ready handler may look up products at once, and
    // lookups give nothing until this is true.
    _isReady = true;
    Tell(_listenerOwner, _listener.Ready);
    // The loop runs over a copy of the list, so a handler may confirm purchases, and so shrink the
    // ledger, without upsetting it.
    for (const BillingPurchase& purchase : PendingPurchases()) Deliver(purchase);
}

std::optional<BillingProduct> SimulatedBilling::FindProduct(const std::string& productId) const {
    const bool isListed = std::ranges::find(_catalog, productId, &BillingCatalogEntry::Id) != _catalog.end();
    // Products are hidden until the store is ready, even when the catalog already lists them.
    if (!_isReady || !isListed) return std::nullopt;
    const auto price = _prices.find(productId);
    return ProductAt(productId, price == _prices.end() ? DefaultPrice : price->second);
}

void SimulatedBilling::StartPurchase(const std::string& productId) {
    Purchase(productId).Detach();
}

Task<> SimulatedBilling::Purchase(std::string productId) {
    // A purchase is started from the middle of a reward action, which must be over before its outcome arrives.
    const bool isSecond = _isAsking;
    const std::optional<BillingProduct> product = FindProduct(productId);
    // Set before the wait, so a second purchase started in the same frame finds it true and is
    // refused without clearing the first one's flag. An unknown product leaves it as it was.
    _isAsking = isSecond || product.has_value();
    co_await NextFrame();
    if (isSecond || !product) {
        Refuse(productId, isSecond ? "ExistingPurchasePending" : "ProductUnavailable");
        co_return;
    }

    const bool isConfirmed = co_await IsConfirmed(*this, _sheet, PurchasePrompt(*product));
    // Cleared before the outcome is told, so that a handler may start the next purchase straight
    // away.
    _isAsking = false;
    if (isConfirmed) {
        Pay(*product);
    } else {
        Refuse(productId, "UserCancelled");
    }
}

void SimulatedBilling::Pay(const BillingProduct& product) {
    // The time keeps ids apart even when a damaged ledger has lost the count.
    Ledger ledger = _ledger;
    const std::string transactionId =
        fmt::format("simulated-{}-{}", FrameLoop::Current().WallTimeMs(), ++ledger.PurchaseCount);
    ledger.Pending.push_back({transactionId, product.Id, product.LocalizedPrice});
    // The new receipt lives in a copy until it is saved. If saving fails, the real ledger keeps
    // its old count and list, and the player has bought nothing.
    if (!Store(ledger)) {
        Refuse(product.Id, "PaymentDeclined");
        return;
    }
    _ledger = std::move(ledger);

    // A listener that has only just connected gets it with the other pending ones.
    if (_isReady) Deliver({transactionId, product});
}

std::vector<BillingPurchase> SimulatedBilling::PendingPurchases() const {
    std::vector<BillingPurchase> purchases;
    for (const Receipt& receipt : _ledger.Pending) {
        // The price comes from the receipt, not the current list: something bought at 1.99 still
        // shows "$1.99" after its price changes.
        purchases.push_back({receipt.TransactionId, ProductAt(receipt.ProductId, receipt.Price)});
    }
    return purchases;
}

void SimulatedBilling::ConfirmPurchase(const std::string& transactionId) {
    const auto isThatOne = [&](const Receipt& receipt) { return receipt.TransactionId == transactionId; };
    // An id that is unknown or already confirmed removes nothing, and then the file is not
    // rewritten.
    if (std::erase_if(_ledger.Pending, isThatOne) > 0) Store(_ledger);
}

bool SimulatedBilling::Store(const Ledger& ledger) {
    try {
        _profile.Write(LedgerFileName, ToJson(ledger));
        return true;
    } catch (const std::system_error&) {
        LogException("The list of pending purchases could not be saved");
        return false;
    }
}

// The handler of an earlier purchase may have confirmed this one too.
void SimulatedBilling::Deliver(const BillingPurchase& purchase) const {
    const auto found = std::ranges::find(_ledger.Pending, purchase.TransactionId, &Receipt::TransactionId);
    if (found != _ledger.Pending.end()) Tell(_listenerOwner, _listener.Purchased, purchase);
}

void SimulatedBilling::Refuse(const std::string& productId, const std::string& reason) const {
    Tell(_listenerOwner, _listener.PurchaseFailed, productId, reason);
}

} // namespace vallowyn

#include "economy/store/IAPService.h"

#include <utility>

#include "base/async/Waits.h"
#include "base/text/Strings.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "core/config/GameConfig.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

namespace {

constexpr Logger IAPServiceLog("IAPService");

constexpr const char* BillingEnvironment = "production";
constexpr const char* PurchaseChestId = "Chests/Chest1";
constexpr double SaveRetryMilliseconds = 10'000;

// Each server environment has products of its own in the stores: "gems_small.prod".
std::string StoreProductId(const std::string& storeId, const IAPDefinition& product) {
    return (storeId.empty() ? product.Id : storeId) + "." + ToLower(EnumName(GameConfig::Get().GetEnvironment()));
}

} // namespace

IAPService::IAPService(IBilling& billing, IRewardService& rewards, IStoreService& store,
                       ISharedPlayerService& sharedPlayer, IUserDataCache& userDataCache)
    : _billing(billing), _rewards(rewards), _store(store), _sharedPlayer(sharedPlayer), _userDataCache(userDataCache) {}

void IAPService::LoadStaticData(const StaticDataContext& staticData) {
    _products = staticData.GetDefinitions<IAPDefinition>();
    Initialize().Detach();
}

Task<> IAPService::Initialize() {
    if (_isInitialized) co_return;
    co_await _billing.InitializeServices(BillingEnvironment);

    // Another context may have been loaded during the wait, and have got here first.
    if (std::exchange(_isInitialized, true)) co_return;
    BillingListener listener;
    listener.Ready = [this] { _isReady = true; };
    listener.Purchased = [this](const BillingPurchase& purchase) { CompletePurchase(purchase).Detach(); };
    _billing.Connect(*this, BuildCatalog(), std::move(listener));
}

std::vector<BillingCatalogEntry> IAPService::BuildCatalog() const {
    std::vector<BillingCatalogEntry> catalog;
    for (const auto& [id, product] : _products) {
        catalog.push_back({id,
                           product->Type,
                           {{"GooglePlay", StoreProductId(product->GoogleProductId, *product)},
                            {"AppleAppStore", StoreProductId(product->AppleProductId, *product)}}});
    }
    return catalog;
}

void IAPService::PurchaseProduct(const std::string& productId) {
    if (_isReady) _billing.StartPurchase(productId);
}

std::optional<BillingProduct> IAPService::GetProduct(const std::string& productId) const {
    return _isReady && !productId.empty() ? _billing.FindProduct(productId) : std::nullopt;
}

// The save itself says whether a purchase has been delivered. So one whose grant went with an unsaved game is
// delivered again, and one that was saved but never confirmed is not.
Task<> IAPService::CompletePurchase(BillingPurchase purchase) {
    while (true) {
        co_await WaitUntil([this] { return _userDataCache.IsPlayerDataLoaded(); });
        if (!WasDelivered(purchase.TransactionId) && !Deliver(purchase)) co_return;
        if (co_await ForceSave()) break;
        co_await Delay(SaveRetryMilliseconds, FrameTime::Unscaled);
    }
    _billing.ConfirmPurchase(purchase.TransactionId);
}

// The account's record; saves from before it kept one per context, which still counts for that context.
bool IAPService::WasDelivered(const std::string& transactionId) const {
    const auto player = _sharedPlayer.GetPlayer();
    if (player && player->DeliveredTransactionIds && player->DeliveredTransactionIds->contains(transactionId))
        return true;
    return _store.WasTransactionDelivered(transactionId);
}

bool IAPService::Deliver(const BillingPurchase& purchase) {
    // Billing may report a purchase before anything has looked at the store since the start, and the offer must count
    // it.
    _store.RefreshStore(false);
    const auto product = _products.ValueOr(purchase.Product.Id);
    const auto item = product ? _store.GetDeliverableItem(product->StoreItemId) : nullptr;
    if (!item) {
        IAPServiceLog.Warn("No store item belongs to the product {}, so its purchase stays pending.",
                           purchase.Product.Id);
        return false;
    }

    // Tree points stand for real trees, so those bought with money are not raised by the VIP pass.
    _rewards.ProcessRewardAction(RewardContext::InAppPurchase, item->Definition->Reward,
                                 {.ForceRewardBoxFlow = true,
                                  .ChestId = PurchaseChestId,
                                  .DisableVipMultiplierForCurrencyTypes = {CurrencyType::R_TovrelPoints}});
    if (const auto player = _sharedPlayer.GetPlayer()) {
        if (!player->DeliveredTransactionIds) player->DeliveredTransactionIds.emplace();
        player->DeliveredTransactionIds->insert(purchase.TransactionId);
    }
    _store.MarkTransactionDelivered(purchase.TransactionId);
    _store.FinalizePurchase(item->Definition->Id, item->CategoryId, *item, purchase.Product);
    return true;
}

Task<bool> IAPService::ForceSave() {
    const TaskSource<bool> saved;
    _userDataCache.Persist([saved] { saved.SetResult(true); }, [saved](const std::string&) { saved.SetResult(false); },
                           /*force=*/true);
    return saved.GetTask();
}

} // namespace vallowyn

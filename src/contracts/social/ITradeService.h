#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/Task.h"
#include "contracts/backend/TradeModels.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// One donation to a trade.
struct TradeTransactionHistory {
    std::string PlayerId; // the donor
    std::string TradeId;
    TradeItems Items;
    std::int64_t Date = 0;

    static void Describe(Fields<TradeTransactionHistory>& fields);
};

// Published for every donation that this client sees, old ones included.
struct TradeTransactionCreated {
    std::string TradeId;
    std::string PlayerId; // the donor
};

// Lets the members of a community ask each other for merge objects. A read of the database that fails, fails its task.
class ITradeService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, InvalidTradeId, InvalidItems, InsufficientMergeObjects, DonationInProgress,
                         DatabaseUnavailable);

    virtual ~ITradeService() = default;

    // Starts following the trades of the player's group.
    virtual void Initialize() = 0;

    // Those that have not expired.
    virtual Task<std::vector<std::shared_ptr<TradeModel>>> GetTrades() = 0;
    // Only the status of the answer is filled in.
    virtual Task<std::shared_ptr<TradeModel>> GetTrade(std::string id) = 0;
    virtual Task<std::vector<TradeTransactionHistory>> GetTransactionHistoriesByTradeId(std::string tradeId) = 0;

    virtual Task<bool> CanCreateTrade() = 0;
    virtual Task<std::int64_t> GetRemainingTimeInSecondsTillNextTradeRequest() = 0;
    // Every merge object that an active task costs, with the most that any one task asks.
    virtual TradeItems GetRequestableMergeObject() const = 0;
    // Answers the new trade's id.
    virtual Task<ServiceResponse<std::string>> CreateTrade(TradeItems requestedItems) = 0;

    // Donates objects, which leave the boards once the server has taken them.
    virtual Task<ServiceResponse<std::string>> AddTransaction(std::string tradeId, TradeItems items) = 0;

    virtual bool IsNeededInTrade(RewardType type, std::string_view definitionId) const = 0;
};

} // namespace vallowyn

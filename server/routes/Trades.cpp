#include <algorithm>

#include "server/routes/Routes.h"
#include "server/support/Sheets.h"
#include "server/tree/Group.h"
#include "server/tree/Neighbours.h"

namespace vallowyn::server {
namespace {

constexpr std::int32_t MaxQuantity = 999;

// The game leaves a clock that is off by up to a minute as it is, so it may ask that much too early.
constexpr double ToleratedSkewSeconds = 60;

// A number of one merge object, which is what a request or a donation is made of.
struct Goods {
    std::string Object;
    std::int32_t Quantity = 0;
};

// What the content pack says about trading an object.
struct Terms {
    std::int32_t StackSize = MaxQuantity;
    std::int32_t RewardPerItem = 0;
};

// Whether any context of the pack defines the merge object: what is asked for and given is always a real one.
bool IsObjectOfPack(const World& world, const std::string& object) {
    const ContentPack& pack = *world.Setup.Content;
    return std::ranges::any_of(pack.Contexts(), [&](const ContentPack::Context& context) {
        return !FindRow(ParseSheet(pack.Find(context.Id, "MergeObjectDefinition")), object).is_null();
    });
}

Goods ReadGoods(const World& world, const Json& items) {
    RequireWellFormed(items.is_object() && items.size() == 1);
    Goods goods{items.begin().key(), Integer(items, items.begin().key())};

    // The id ends up in a reward string, which has no escaping.
    RequireWellFormed(goods.Object.find_first_of(",:") == std::string::npos);
    RequireWellFormed(goods.Quantity >= 1 && goods.Quantity <= MaxQuantity);
    Require(IsObjectOfPack(world, goods.Object), Refused::Malformed, "UnknownObject");
    return goods;
}

// A sheet may give a number as a text.
double SheetNumber(const Json& row, std::string_view key) {
    Json value = Column(row, key);
    if (value.is_string()) value = Json::parse(value.get<std::string>(), nullptr, false);
    return value.is_number() ? value.get<double>() : 0;
}

Terms TermsFor(const World& world, const std::string& object) {
    const Json definition = FindRow(HomeSheet(world, "MergeObjectDefinition"), object);
    const Json rarity = FindRow(HomeSheet(world, "RarityDefinition"), Column(definition, "rarity_id"));
    const auto amount = [&](std::string_view key) {
        return static_cast<std::int32_t>(std::clamp(SheetNumber(rarity, key), 0.0, 1e6));
    };
    const std::int32_t stackSize = amount("DonationStackSize");
    return {stackSize > 0 ? stackSize : MaxQuantity, amount("DonationReward")};
}

Group OwnGroup(const Call& call) {
    auto group = Group::Of(call.Nodes, call.User);
    if (!group) throw Refusal(Refused::Forbidden, "PlayerNotInGroup");
    return *std::move(group);
}

bool MayAsk(const Call& call, const Group& group) {
    const double interval = SheetNumber(HomeSheet(call, "ConfigurationDefinition"), "TradeExpireDurationInSeconds");
    const Json trades = call.Nodes.Read({"groups", group.Id, "Trades"});
    return std::none_of(trades.begin(), trades.end(), [&](const Json& trade) {
        const double age = (static_cast<double>(call.Now) - Number(trade, "CreatedAt")) / 1000;
        return Member(trade, "PlayerId") == call.User && age < interval - ToleratedSkewSeconds;
    });
}

bool IsNeighbour(const std::string& user) {
    return std::ranges::count(Neighbours, user, &Neighbour::Id) > 0;
}

// The game grants nothing in a trade. It does claim the trade items of its inbox as they arrive.
void Send(World& world, const std::string& user, const char* title, const std::string& what, std::int32_t quantity) {
    if (quantity == 0 || IsNeighbour(user)) return;
    Deliver(world, user,
            {{"Category", "Trade"}, {"Title", title}, {"Reward", "RR:G:" + what + ":" + std::to_string(quantity)}});
}

// A request that is open for donations.
class OpenTrade {
public:
    OpenTrade(World& world, std::string groupId, std::string id)
        : _world(world), _groupId(std::move(groupId)), _id(std::move(id)) {
        const Json trade = world.Nodes.Read({"groups", _groupId, "Trades", _id});
        Require(trade.is_object(), Refused::NotFound, "TradeNotFound");
        Require(Member(trade, "status") == "Active", Refused::Conflict, "TradeFulfilled");
        _asker = Text(trade, "PlayerId");
        _missing = ReadGoods(world, Member(trade, "RequestedItems"));
        _terms = TermsFor(world, _missing.Object);

        // The chat takes no more donations once a stack is full, whatever was asked for.
        _missing.Quantity = std::min(_missing.Quantity, _terms.StackSize);
        for (const Json& donation : world.Nodes.Read({"groups", _groupId, "TransactionHistories"}))
            if (Member(donation, "TradeId") == _id)
                _missing.Quantity -= Integer(Member(donation, "Items"), _missing.Object);
    }

    std::int32_t Missing() const { return _missing.Quantity; }

    // Returns the key of the donation's record.
    std::string Donate(const std::string& donor, const Goods& goods) {
        Require(donor != _asker, Refused::Conflict, "OwnTrade");
        Require(goods.Object == _missing.Object && goods.Quantity <= Missing(), Refused::Conflict, "NotRequested");

        std::string key = _world.NewKey();
        _world.Nodes.Write(
            {"groups", _groupId, "TransactionHistories", key},
            {{"PlayerId", donor}, {"TradeId", _id}, {"Items", {{goods.Object, goods.Quantity}}}, {"Date", _world.Now}});
        _missing.Quantity -= goods.Quantity;
        if (Missing() == 0) _world.Nodes.Write({"groups", _groupId, "Trades", _id, "status"}, "Fulfilled");

        Send(_world, _asker, "A donation has arrived", "MergeObject:" + goods.Object, goods.Quantity);
        Send(_world, donor, "Thank you for donating", "Resource:R_SocialCurrency",
             _terms.RewardPerItem * goods.Quantity);
        return key;
    }

private:
    World& _world;
    std::string _groupId;
    std::string _id;
    std::string _asker;
    Goods _missing;
    Terms _terms;
};

// The neighbours in the group share the request among them.
void LetNeighboursAnswer(World& world, const Group& group, const std::string& tradeId, const std::string& object) {
    std::vector<std::string> donors;
    for (const auto& [id, member] : group.Members.items())
        if (IsNeighbour(id)) donors.push_back(id);
    if (donors.empty()) return;

    OpenTrade trade(world, group.Id, tradeId);
    for (; !donors.empty() && trade.Missing() > 0; donors.pop_back()) {
        const auto left = static_cast<std::int32_t>(donors.size());
        trade.Donate(donors.back(), {object, (trade.Missing() + left - 1) / left});
    }
}

Response CreateTrade(Call& call) {
    const Goods goods = ReadGoods(call, Member(call.Body, "Items"));
    const Group group = OwnGroup(call);
    Require(MayAsk(call, group), Refused::Conflict, "TradeTooSoon");

    const std::string id = call.NewKey();
    call.Nodes.Write({"groups", group.Id, "Trades", id}, {{"Id", id},
                                                          {"PlayerId", call.User},
                                                          {"status", "Active"},
                                                          {"CreatedAt", call.Now},
                                                          {"RequestedItems", {{goods.Object, goods.Quantity}}}});
    LetNeighboursAnswer(call, group, id, goods.Object);
    return Ok(id);
}

Response CanCreateTrade(Call& call) {
    const auto group = Group::Of(call.Nodes, call.User);
    return Ok(group && MayAsk(call, *group));
}

Response Donate(Call& call) {
    const Goods goods = ReadGoods(call, Member(call.Body, "Items"));
    return Ok(OpenTrade(call, OwnGroup(call).Id, Text(call.Body, "TradeId")).Donate(call.User, goods));
}

Response TradesByStatus(Call& call) {
    const Json trades = Select(call.Nodes.Read({"groups", OwnGroup(call).Id, "Trades"}),
                               {{"orderBy", "status"}, {"equalTo", Text(call.Body, "Status")}});
    return Ok(trades.is_null() ? Json::object() : trades);
}

} // namespace

void AddTradeRoutes(Routes& routes) {
    routes.push_back({"POST", "/game/trade", Access::Player, CreateTrade});
    routes.push_back({"GET", "/game/trade/canCreate", Access::Player, CanCreateTrade});
    routes.push_back({"POST", "/game/trade/transaction", Access::Player, Donate});
    routes.push_back({"POST", "/game/trade/status", Access::Player, TradesByStatus});
}

} // namespace vallowyn::server

/*
 * Calls the social endpoints as Ann, Bob and sometimes a third player, then compares the replies,
 * the stored tree and the inboxes with expected results. The fixture first writes the content
 * sheets behind many of the expected numbers and puts Ann and Bob in group g, so changing a sheet
 * value can change several tests. Refused calls are checked by status or body, and some tests also
 * read the data back to show that nothing was stored.
 */
#include "server/ServerFixture.h"

namespace vallowyn::server {
namespace {

using namespace std::chrono_literals;

// Takes arrays and stored nodes alike, because ranging over a JSON object yields its values in key
// order. Null gives an empty array; a row without the key makes at throw.
Json Column(const Json& rows, const char* key) {
    Json column = Json::array();
    for (const Json& row : rows) column.push_back(row.at(key));
    return column;
}

// Ann has a debug row with access and Bob one without, while a player signed up inside a test has
// no row and is in no group.
class Social : public ServerFixture {
protected:
    Social() {
        Pack->SetContext(R"({"Id": "Core", "IsDefaultContext": true})");
        Pack->SetSheet("Core", "ConfigurationDefinition", R"({"TradeExpireDurationInSeconds": "3600"})");
        Pack->SetSheet("Core", "MergeObjectDefinition",
                       R"([{"id": "MO_1", "rarity_id": "RR_Common"}, {"id": "MO_2", "rarity_id": "RR_Common"}])");
        Pack->SetSheet("Core", "DebugAccessDefinition",
                       R"([{"id": "A", "player_id": ")" + Ann.Id +
                           R"(", "has_access": true}, {"id": "B", "player_id": ")" + Bob.Id +
                           R"(", "has_access": false}])");
        Pack->SetSheet("Core", "RarityDefinition",
                       R"([{"Id": "RR_Common", "DonationStackSize": 4, "DonationReward": 7}])");
        Join(Ann, "g", "OriginalFounder");
        Join(Bob, "g");
    }

    Json Score(const Account& who, double amount, int cohortSize) {
        return Post(who, "leaderboards/update",
                    {{"leaderboardId", "b"}, {"amount", amount}, {"cohortSize", cohortSize}, {"name", "Somebody"}});
    }
};

TEST_F(Social, ActivityIdsRiseStrictlyAndTheTokenNamesTheAuthor) {
    Post(Ann, "activity", {{"Content", "one"}});
    // The PlayerId and Id in the body are ignored: the entry is stored under Bob's own id with the
    // next number, not 5.
    Post(Bob, "activity", {{"Content", "two"}, {"PlayerId", Ann.Id}, {"Id", 5}});
    // With the clock a minute back, an id taken from the time alone would fall below the second
    // one.
    Pass(-1min);
    Post(Ann, "activity", {{"Category", "ChatEmote"}, {"Content", "three"}, {"Params", {{"Level", 2}}}});

    const Json log = Node("groups/g/ActivityLog");
    EXPECT_EQ(Column(log, "Id"), (Json{1'800'000'000'000, 1'800'000'000'001, 1'800'000'000'002}));
    EXPECT_EQ(Column(log, "PlayerId"), (Json{Ann.Id, Bob.Id, Ann.Id}));
    EXPECT_EQ(log["1800000000002"]["Params"]["Level"], 2);
}

TEST_F(Social, OneFarewellStillArrivesAfterItsSenderHasLeft) {
    Write(Bob, "groups/g/Members/" + Bob.Id, nullptr);
    // Of the two posts one entry remains, and its content is Bob's id in place of the text he
    // sent.
    for (int time = 0; time < 2; ++time)
        Post(Bob, "activity", {{"Category", "PlayerLeft"}, {"Content", "a last word"}});
    EXPECT_EQ(Column(Node("groups/g/ActivityLog"), "Content"), Json::array({Bob.Id}));
}

TEST_F(Social, DonationsArriveInTheInboxUntilTheTradeIsFulfilled) {
    // The request is for 2 of MO_1. After Bob's first gift 1 is still open, so a gift of 2 is
    // NotRequested, and another gift of 1 completes the trade.
    const std::string id = Post(Ann, "trade", {{"Items", {{"MO_1", 2.0}}}});
    const auto donate = [&](const Account& donor, const char* object, double quantity) {
        return Send(donor, "POST", "/game/trade/transaction", {{"TradeId", id}, {"Items", {{object, quantity}}}});
    };
    EXPECT_EQ(donate(Ann, "MO_1", 1).Body, "OwnTrade");
    EXPECT_EQ(donate(Bob, "MO_2", 1).Body, "NotRequested");
    EXPECT_EQ(donate(SignUp("cat"), "MO_1", 1).Status, 403);
    EXPECT_EQ(donate(Bob, "MO_1", 1).Status, 200);
    EXPECT_EQ(donate(Bob, "MO_1", 2).Body, "NotRequested");
    EXPECT_EQ(Post(Bob, "trade/status", {{"Status", "Active"}})[id]["PlayerId"], Ann.Id);
    EXPECT_EQ(donate(Bob, "MO_1", 1).Status, 200);
    EXPECT_EQ(donate(Bob, "MO_1", 1).Body, "TradeFulfilled");

    // limitToLast 1 returns the last child in key order, and the lower-case status sorts after
    // capitalised keys.
    EXPECT_EQ(Parsed(Read(Ann, "groups/g/Trades/" + id, {{"limitToLast", 1}}))["value"],
              (Json{{"status", "Fulfilled"}}));
    EXPECT_EQ(Column(Node("groups/g/TransactionHistories"), "PlayerId"), Json(2, Bob.Id));
    EXPECT_EQ(Column(Get(Ann, "inbox"), "Reward"), Json(2, "RR:G:MergeObject:MO_1:1"));
    EXPECT_EQ(Column(Get(Ann, "inbox"), "Category"), Json(2, "Trade"));
    EXPECT_EQ(Column(Get(Bob, "inbox"), "Reward"), Json(2, "RR:G:Resource:R_SocialCurrency:7"));
}

TEST_F(Social, TradesAndDonationsNameOnlyObjectsOfThePack) {
    const Json unknown{{"Items", {{"MO_404", 1}}}};
    EXPECT_EQ(Send(Ann, "POST", "/game/trade", unknown).Body, "UnknownObject");
    EXPECT_EQ(Node("groups/g/Trades"), nullptr);

    // A request stored before its object left the pack is given nothing.
    Local->WriteTree("groups/g/Trades/old", R"({"Id": "old", "PlayerId": ")" + Ann.Id +
                                                R"(", "status": "Active", "RequestedItems": {"MO_404": 2}})");
    // MO_1 is in the pack, yet the answer is UnknownObject and not NotRequested, so the object
    // named by the stored request counts too.
    for (const Json& items : {Json{{"MO_404", 1}}, Json{{"MO_1", 1}}})
        EXPECT_EQ(Send(Bob, "POST", "/game/trade/transaction", {{"TradeId", "old"}, {"Items", items}}).Body,
                  "UnknownObject");
    EXPECT_EQ(Node("groups/g/TransactionHistories"), nullptr);
    EXPECT_EQ(Get(Ann, "inbox"), Json::array());
}

TEST_F(Social, APlayerAsksOncePerInterval) {
    const Json request{{"Items", {{"MO_1", 1}}}};
    const std::string first = Post(Ann, "trade", request);
    // The interval is the sheet's 3600 seconds: 58 minutes are too few, and 2 more complete the
    // hour.
    Pass(58min);
    EXPECT_EQ(Send(Ann, "POST", "/game/trade", request).Body, "TradeTooSoon");
    EXPECT_EQ(Get(Ann, "trade/canCreate"), false);
    EXPECT_EQ(Get(Bob, "trade/canCreate"), true);
    Pass(2min);
    EXPECT_GT(Post(Ann, "trade", request).get<std::string>(), first);
}

TEST_F(Social, NeighboursLeaveOnePlaceAndGiveOneStackAtMost) {
    Join(Ann, "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(Write(Bob, "groups/00000000-0000-4000-8000-000000000000/Members/" + Bob.Id, MemberEntry(Bob, "Member")),
              403);

    // Ann asks for 9 but receives 2 + 1 + 1 = 4, the DonationStackSize of RR_Common, and the trade
    // closes as Fulfilled all the same.
    const std::string id = Post(Ann, "trade", {{"Items", {{"MO_1", 9}}}});
    EXPECT_EQ(Node("groups/00000000-0000-4000-8000-000000000000/Trades/" + id + "/status"), "Fulfilled");
    EXPECT_EQ(Column(Get(Ann, "inbox"), "Reward"),
              (Json{"RR:G:MergeObject:MO_1:2", "RR:G:MergeObject:MO_1:1", "RR:G:MergeObject:MO_1:1"}));
}

TEST_F(Social, AnInboxItemOnlyMovesForwardAndOnlyForItsOwner) {
    Json item = Post(Ann, "inbox", {{"Category", "Gift"}, {"Visibility", 2}, {"Reward", "RR:G:Resource:R_A:1"}});
    EXPECT_EQ(item["Visibility"], "Interstitial");
    item["Reward"] = "RR:G:Resource:R_A:1000";
    // Read follows Claimed so that the second update tries to go back; the stored state must stay
    // Claimed. Both updates also carry the raised reward, which must not be stored.
    for (const char* state : {"Claimed", "Read"}) {
        item["State"] = state;
        EXPECT_EQ(Send(Bob, "POST", "/game/inbox/updateItem", item).Status, 404);
        Post(Ann, "inbox/updateItem", item);
    }
    const Json stored = Node("inboxes/" + Ann.Id + "/inboxItems").at(item["Id"].get<std::string>());
    EXPECT_EQ(stored["State"], "Claimed");
    EXPECT_EQ(stored["Reward"], "RR:G:Resource:R_A:1");
}

TEST_F(Social, OnlyADeveloperPostsAnInboxItem) {
    const Json grant{{"Category", "AdminGrant"}, {"Reward", "RR:G:Resource:R_HardCurrency:5000"}};
    for (const Account& player : {Bob, SignUp("cat")}) {
        EXPECT_EQ(Send(player, "POST", "/game/inbox", grant).Status, 403);
        EXPECT_EQ(Get(player, "inbox"), Json::array());
    }
    EXPECT_EQ(Post(Ann, "inbox", grant)["Category"], "AdminGrant");
}

TEST_F(Social, AHeadStartAddsUpWithinTheGroupAndIsClaimedOnce) {
    for (const Account& giver : {Ann, Ann, Bob, SignUp("cat")})
        Put(giver, "lte/contribution", {{"context", "Fair"}, {"amount", 3}});
    // The claim names Bob, but it marks the entry of Ann, who sent it.
    const Json claim{{"context", "Fair"}, {"userId", Bob.Id}};
    EXPECT_EQ(Post(Ann, "lte/claimHeadStartReward", claim), true);
    Put(Ann, "lte/contribution", {{"context", "Fair"}});
    EXPECT_EQ(Post(Ann, "lte/claimHeadStartReward", claim), false);
    EXPECT_EQ(Get(Bob, "lte/contribution/Fair"),
              (Json{{Ann.Id, {{"amount", 6}, {"claimed", true}}}, {Bob.Id, {{"amount", 3}, {"claimed", false}}}}));
}

TEST_F(Social, ScoresAddUpInOneCohortUntilItIsFull) {
    const Json cohort = Score(Ann, 1.5, 2)["cohort"];
    const Json again = Score(Ann, 2, 2);
    EXPECT_EQ(again["cohort"], cohort);
    EXPECT_EQ(again["count"], 3);
    EXPECT_EQ(again["rank"], 2);

    // Ann stands at 1.5 + 2 = 3.5 and Bob draws level. Ann, who got there first, wins the tie, and
    // her update by 0 returns her rank without changing her score.
    const Json tied = Score(Bob, 3.5, 2);
    EXPECT_EQ(tied["cohort"], cohort);
    EXPECT_EQ(tied["rank"], 2);
    EXPECT_EQ(Score(Ann, 0, 2)["rank"], 1);
    EXPECT_NE(Score(SignUp("cat"), 1, 2)["cohort"], cohort);
}

TEST_F(Social, APageAlwaysHoldsTheRowItIsAbout) {
    const std::string board = "leaderboards/leaderboard/b/cohort/" + Score(Ann, 200, 50)["cohort"].get<std::string>();
    // Ann is ranked 4 of seven. A page starts offset rows above its row, so offset 1 gives 4 - 1 =
    // 3 and the ranks 3, 4, 5. Offset 9 is cut to keep rank 4 on a page of two, a count of 0 still
    // returns one row, and a page that would pass rank 7 starts earlier to stay full. Absent
    // players are left out.
    const std::pair<std::string, Json> cases[] = {
        {"/user/" + Ann.Id + "/count/3/offset/1", {3, 4, 5}},
        {"/user/" + Ann.Id + "/count/2/offset/9", {3, 4}},
        {"/user/" + Ann.Id + "/count/0/offset/0", Json::array({4})},
        {"/user/" + Bob.Id + "/count/3/offset/0", Json::array()},
        {"/rank/7/count/3/offset/0", {5, 6, 7}},
        {"/rank/1/count/99/offset/5", {1, 2, 3, 4, 5, 6, 7}},
        {"/users/" + Ann.Id + ",neighbour-fern," + Bob.Id, {2, 4}},
        {"/users/", Json::array()},
    };
    for (const auto& [page, ranks] : cases) EXPECT_EQ(Column(Get(Ann, board + page), "rank"), ranks) << page;
}

} // namespace
} // namespace vallowyn::server

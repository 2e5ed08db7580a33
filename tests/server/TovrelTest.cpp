/*
 * Drives the tree-planting endpoints under /tovrel, from ordering trees to claiming the reward of
 * a completed project. A player first logs in there with the game's sign-in, and the id in that
 * reply authorises later requests through the x-tvl-auth header. Orders themselves go through the
 * game's own endpoint, so the tests also show that both sides see the same trees.
 */
#include "server/ServerFixture.h"

namespace vallowyn::server {
namespace {

class Tovrel : public ServerFixture {
protected:
    Response LogInAs(const Account& who, const std::string& user) {
        return Send(who, "POST", "/tovrel/user/" + user + "/customer/c");
    }

    Json LogIn(const Account& who) { return Parsed(LogInAs(who, who.Id)); }

    // Logs in anew for each request, so a test needs no session of its own. The path is given
    // without the leading /tovrel/.
    Response Ask(const Account& who, const char* method, const std::string& path) {
        return Local->Handle({method, "/tovrel/" + path, {{"x-tvl-auth", LogIn(who)["id"]}}});
    }

    Json Fetch(const Account& who, const std::string& path) { return Payload(Ask(who, "GET", path)); }

    const std::string Inventory = "inventory/customer/c/type/0";
};

TEST_F(Tovrel, OrderedTreesAppearForTheirOwnerAndArePlantedLater) {
    // Bob orders nothing, yet the count he reads rises by Ann's 2 trees, so the figure is shared
    // and not his own.
    const auto planted = [&] {
        const Json items = Fetch(Bob, "impact/customer/c/type/0")["impactItems"];
        EXPECT_GE(items.size(), 2U);
        return std::stoi(items[0]["currentImpact"]["en_US"].get<std::string>());
    };
    const int before = planted();
    const Json ordered = Post(Ann, "tovrel", {{"quantity", 2}});
    ASSERT_EQ(ordered.size(), 2U);
    EXPECT_EQ(Fetch(Ann, Inventory), ordered);
    EXPECT_EQ(Fetch(Bob, Inventory), Json::array());
    EXPECT_EQ(planted(), before + 2);
    EXPECT_EQ(ordered[0]["matchedAt"], 0);

    Pass(std::chrono::hours(1));
    const Json tree = Fetch(Ann, Inventory)[0];
    EXPECT_GT(tree["matchedAt"], 0);
    EXPECT_GT(tree["updatedAt"], ordered[0]["updatedAt"]);

    const std::string detail = Inventory + "/item/" + tree["id"].get<std::string>();
    EXPECT_EQ(Fetch(Ann, "partner/" + Fetch(Ann, detail)["partnerId"].get<std::string>())["name"], "Sample Planters");
    EXPECT_EQ(Ask(Bob, "GET", detail).Status, 404);
}

TEST_F(Tovrel, EveryProjectHasAProfileAndPictures) {
    const Json projects = Fetch(Ann, Inventory + "/active");
    EXPECT_EQ(projects.size(), 3U);
    for (const Json& project : projects) {
        const Json profile = Fetch(Ann, "project/" + project["projectId"].get<std::string>());
        EXPECT_THAT(profile["name"]["en_US"].get<std::string>(), testing::HasSubstr("sample"));
        // Picture addresses start with the request's origin, which is cut off because Send takes a
        // path. No account is needed to load them.
        for (const std::string url : project["images"])
            EXPECT_THAT(Send({}, "GET", url.substr(Request().Origin.size())).Body, testing::StartsWith("<svg"));
    }
}

TEST_F(Tovrel, ACompletedProjectRewardsThoseWhoTookPartOnce) {
    const std::string claim = "user/claimReward/customerInventory/river-bend/allocationIndex/0";
    Post(Ann, "tovrel", {{"quantity", 2}});
    EXPECT_EQ(Ask(Ann, "POST", claim).Body, "NotClaimable");

    // Ann's third tree uses up river-bend's allocation. Bob orders only after that, so his tree
    // goes to amber-hills and his claim on river-bend is refused with 403.
    Post(Ann, "tovrel", {{"quantity", 1}});
    EXPECT_EQ(Post(Bob, "tovrel", {{"quantity", 1}})[0]["customerInventoryId"], "amber-hills");
    const Json allocation = Fetch(Ann, Inventory + "/active")[0]["inventoryAllocations"][0];
    EXPECT_EQ(allocation["inventoryRemaining"], 0);
    EXPECT_EQ(allocation["completedAt"], Now);

    EXPECT_EQ(Ask(Bob, "POST", claim).Status, 403);
    EXPECT_EQ(Payload(Ask(Ann, "POST", claim))["reward"], allocation["completionReward"]);
    EXPECT_EQ(Ask(Ann, "POST", claim).Body, "AlreadyClaimed");
    EXPECT_EQ(LogIn(Ann)["claims"]["river-bend"]["0"]["claimedAt"], Now);
}

// Ids are no secret: groups and leaderboards show them. Only the game's own sign-in opens the platform to a player.
TEST_F(Tovrel, AnotherPlayersIdAloneOpensNothing) {
    Post(Ann, "tovrel", {{"quantity", 3}});
    const std::string claim = "/tovrel/user/claimReward/customerInventory/river-bend/allocationIndex/0";
    // Account holds the id and then the token. A missing token, an id used as a token and an
    // altered token give 401, whereas Bob's valid token gives 403 because the user in the path is
    // Ann.
    const struct {
        Account Who;
        int Status;
    } attempts[] = {{{}, 401}, {{"", Ann.Id}, 401}, {Bob, 403}, {{"", Ann.Token + "x"}, 401}};
    for (const auto& [who, status] : attempts) {
        const Response refused = LogInAs(who, Ann.Id);
        EXPECT_EQ(refused.Status, status) << refused.Body;
        EXPECT_THAT(refused.Body, testing::Not(testing::HasSubstr("claims")));
    }
    // The header needs the id from a platform login: neither a player's id nor the game's own
    // token will do.
    for (const std::string& planter : {Ann.Id, Bob.Id, Bob.Token, std::string()})
        EXPECT_EQ(Local->Handle({"POST", claim, {{"x-tvl-auth", planter}}}).Status, 401) << planter;
    // The first 8 characters, /tovrel/, are dropped because Ask adds them. Ann's claim still
    // succeeds, so the refused attempts did not use it up.
    EXPECT_EQ(Ask(Bob, "POST", claim.substr(8)).Status, 403);
    EXPECT_EQ(Payload(Ask(Ann, "POST", claim.substr(8)))["reward"], "RR:G:Resource:R_HardCurrency:20");
}

} // namespace
} // namespace vallowyn::server

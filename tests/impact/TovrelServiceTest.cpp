#include "impact/trees/TovrelService.h"

#include "impact/platform/TovrelTime.h"
#include "support/game/GameTest.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

class TovrelTest : public GameTest {
protected:
    void StartAndLogIn() {
        Start();
        RunFrames(10);
    }

    TovrelService& Tovrel() { return Game().Tovrel; }
    int Requests() { return Client.Http.Count("/tovrel/*"); }
    TreeList Order(int quantity) { return Await(Tovrel().RequestTrees(quantity, RewardContext::None)).Response; }
};

TEST_F(TovrelTest, TheGameRunsOnWithoutThePlatform) {
    // Injected before the start, so that the sign-in itself is what gets refused.
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/*"});
    Logged.Allow("ApiError");
    StartAndLogIn();
    EXPECT_TRUE(Logged.Saw("Failed to authenticate user with Tovrel Platform: ApiError."));

    EXPECT_EQ(Await(Tovrel().GetInventory(false)).ErrorCode, "NotAuthenticated");
    EXPECT_EQ(Await(Tovrel().RequestTrees(1, RewardContext::None)).ErrorCode, "NotAuthenticated");
    EXPECT_FALSE(Await(Tovrel().HasUnclaimedReward()));
    // The one request is the refused sign-in: without a user the calls above fail at once and send
    // nothing.
    EXPECT_EQ(Requests(), 1);

    // The refusal was used up by the first attempt, so the sign-in that follows the switch
    // succeeds.
    SwitchContext("Event");
    RunFrames(10);
    EXPECT_TRUE(Tovrel().GetUserId());
}

// The trees' screens stay empty without the platform, so the player hears why.
TEST_F(TovrelTest, APlayerWhoseSignInFailsIsToldSo) {
    StartAndLogIn();
    NotedToasts toasts;
    ServiceLocator::Register<IToastSystem>(toasts);
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/*"});
    Logged.Allow("ApiError");
    SwitchContext("Event");
    RunFrames(10);
    EXPECT_THAT(toasts.Shown, testing::ElementsAre("LOC_TOVREL_SIGNIN_FAILED"));
}

TEST_F(TovrelTest, AnOrderedTreeIsNewUntilItIsLookedAtAndAgainOnceItChanges) {
    StartAndLogIn();
    int announcements = 0;
    MessageBroker::Default().Subscribe<UpdateRealTreeNotificationEvent>(Owner, [&] { ++announcements; });
    const TreeList trees = Order(2);
    ASSERT_EQ(trees.size(), 2u);
    // An order is announced once, however many trees it brings.
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(Tovrel().GetNewAndUpdatedTreesCount(), 2);

    // Fetching the detail must not disturb the time that the acknowledgement is compared with.
    const auto tree = Await(Tovrel().GetTreeDetail(trees[0]->Id)).Response;
    EXPECT_FALSE(tree->GetDetail()->Country.empty());
    EXPECT_EQ(tree->LastUpdatedAt, trees[0]->LastUpdatedAt);
    Tovrel().UpdateLastUpdateAcknowledged(tree->Id);

    Save();
    StartAndLogIn();
    // The acknowledgement of one tree has survived the save, which leaves the other as new.
    EXPECT_EQ(Tovrel().GetNewAndUpdatedTreesCount(), 1);

    // An hour is enough both for the kept inventory to expire and for the trees to change, so the
    // acknowledged tree counts again.
    Loop().SkipWallTime(3600);
    Await(Tovrel().GetInventory(false));
    EXPECT_EQ(Tovrel().GetNewAndUpdatedTreesCount(), 2);
}

TEST_F(TovrelTest, ReadsAreKeptForFiveMinutesAndProfilesForGood) {
    StartAndLogIn();
    const std::string treeId = Order(1).at(0)->Id;
    const auto readEverything = [&] {
        const int before = Requests();
        EXPECT_GE(Await(Tovrel().GetGlobalImpact()).Response->ImpactItems.size(), 2u);
        EXPECT_EQ(Await(Tovrel().GetInventory(false)).Response->InventoryItems.size(), 1u);
        EXPECT_TRUE(Await(Tovrel().GetTreeDetail(treeId)).Response->HasDetail());
        const auto project =
            Await(Tovrel().GetProject(Await(Tovrel().GetCustomerInventories()).Response.at(0)->ProjectId));
        EXPECT_FALSE(Await(Tovrel().GetPartner(project.Response->PartnerId)).Response->Name.empty());
        return Requests() - before;
    };

    // Six reads cost five requests, as one is answered from what is already held. After 298
    // seconds nothing is asked again. At 301 the impact, the inventory, the tree and the customer
    // inventories are, but the project and its partner are not.
    EXPECT_EQ(readEverything(), 5);
    Loop().SkipWallTime(298);
    EXPECT_EQ(readEverything(), 0);
    Loop().SkipWallTime(3);
    EXPECT_EQ(readEverything(), 4);
}

TEST_F(TovrelTest, AFailedOrderHidesNoTreeAndAnIdStaysInsideItsPath) {
    StartAndLogIn();
    Order(1);
    for (const char* expected : {"ApiError", "Cannot connect", "HTTP", "NotFound"}) Logged.Allow(expected);
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/*"});
    // Passing true asks the platform even while a kept inventory is still fresh, so this call
    // meets the refusal.
    EXPECT_TRUE(Await(Tovrel().GetInventory(true)).HasError());
    Client.Http.Inject(
        {.Kind = HttpFaultKind::CannedReply, .Path = "/game/tovrel", .Reply = {.Status = 403, .Body = "NotFound"}});
    EXPECT_TRUE(Await(Tovrel().RequestTrees(1, RewardContext::None)).HasError());
    EXPECT_EQ(Await(Tovrel().GetInventory(false)).Response->InventoryItems.size(), 1u);

    std::string url;
    Client.Http.Sent.Subscribe(Owner, [&](const HttpRequest& request) { url = request.Url; });
    const auto project = Await(Tovrel().GetProject("../user/x?y"));
    // The slashes and the question mark are escaped, so the id can neither climb to another path
    // nor begin a query.
    EXPECT_TRUE(url.ends_with("/project/..%2Fuser%2Fx%3Fy")) << url;
    EXPECT_FALSE(project.HasError());
    // A project that is not found is an answer without a value, not an error, so a caller has to
    // check for null.
    EXPECT_EQ(project.Response, nullptr);
}

TEST_F(TovrelTest, AProjectRewardIsClaimedOnceAndCountsAsClaimedWhenItsTimeIsUp) {
    StartAndLogIn();
    // The pointer is copied out of the temporary list, which keeps the tree alive for the
    // reference to its id below.
    const auto tree = Order(1).at(0);
    const std::string& projectId = tree->CustomerInventoryId;
    const int index = tree->CustomerInventoryAllocationIndex;
    EXPECT_TRUE(Tovrel().ParticipatedInAllocation(projectId, index));
    EXPECT_FALSE(Tovrel().ParticipatedInAllocation(projectId, index + 1));

    Client.Http.Inject(
        {.Kind = HttpFaultKind::CannedReply,
         .Path = "/tovrel/user/claimReward/*",
         .Reply = {.Status = 200,
                   .Body = R"({"ResponseCode": 0, "Response": {"reward": "RR:G:Resource:R_Trophy:3"}})"}});
    const auto project = std::make_shared<CustomerInventoryModel>();
    // One more than the index, so that the allocation at that index exists.
    project->Allocations.resize(index + 1,
                                {.CompletedAt = Loop().WallTimeMs(), .CompletionRewardClaimTimeoutHours = 48});
    EXPECT_FALSE(Await(Tovrel().IsRewardClaimed(projectId, index, project)));
    EXPECT_FALSE(Await(Tovrel().ClaimAllocationReward(projectId, index)).HasError());
    EXPECT_EQ(Balance("R_Trophy"), 3);
    EXPECT_TRUE(Await(Tovrel().IsRewardClaimed(projectId, index, project)));

    EXPECT_FALSE(Await(Tovrel().IsRewardClaimed("another", index, project)));
    Loop().SkipWallTime(48 * 3600 + 1);
    // This project's reward was never claimed, yet one second past its 48 hours it reads as
    // claimed.
    EXPECT_TRUE(Await(Tovrel().IsRewardClaimed("another", index, project)));
}

TEST(TovrelTime, ShowsHoursFromTheFirstHourOn) {
    using Time = TovrelPlatform::TimeHelper;
    EXPECT_EQ(Time::GetTimeRemainingStringHours(125), "2m, 5s");
    // Hours are not turned into days, and from the first hour on the seconds are dropped. A
    // negative time is shown as zero.
    EXPECT_EQ(Time::GetTimeRemainingStringHours(24 * 3600 + 120), "24h, 2m");
    EXPECT_EQ(Time::GetTimeRemainingStringHours(-5), "0m, 0s");
}

} // namespace
} // namespace vallowyn

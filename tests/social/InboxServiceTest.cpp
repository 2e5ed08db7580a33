/*
 * Runs the inbox service through sending, claiming and deleting items, and judges a claim by the
 * trophy balance it leaves. Send attaches one R_Trophy to an item, so the balance equals the
 * number of items paid. The tests break requests between game starts, race two claims for one
 * item, move an item through its states, and try a link that isn't for the web.
 */
#include "social/inbox/InboxService.h"

#include "base/reactive/MessageBroker.h"
#include "social/CommunityTest.h"

namespace vallowyn {
namespace {

using InboxErrors = IInboxService::ErrorCodes;

class InboxTest : public CommunityTest {
protected:
    InboxTest() { Start(); }

    // As the developer options send one, which the server takes only from a developer.
    void Send(InboxItemCategory category, InboxItemVisibility visibility = InboxItemVisibility::Inbox) {
        // CreateInboxItem needs the current user to have access, so this row has to be in place
        // before the call.
        Sheet("DebugAccessDefinition", R"([{"id": "Me", "player_id": ")" + UserId() + R"(", "has_access": true}])");
        const RewardString trophy("RR:G:Resource:R_Trophy:1");
        ASSERT_FALSE(Await(Game().Inbox.CreateInboxItem(category, visibility, "Hello", "For you", trophy)).HasError());
        Settle();
    }

    const ObservableList<std::shared_ptr<InboxItemModel>>& Items() {
        return Game().Inbox.GetInbox().Response->InboxItems;
    }
};

TEST_F(InboxTest, AGrantIsPaidExactlyOnceWhateverBefallsItsClaim) {
    // The faults hit the claim in different ways: updateItem is refused, loses its reply or
    // answers with an empty body, or a database read is refused.
    const HttpFault faults[] = {{.Kind = HttpFaultKind::CannedReply,
                                 .Path = "/game/inbox/updateItem",
                                 .Reply = {.Status = 403, .Body = "Refused"}},
                                {.Kind = HttpFaultKind::LostReply, .Path = "/game/inbox/updateItem"},
                                {.Kind = HttpFaultKind::EmptyBody, .Path = "/game/inbox/updateItem"},
                                {.Kind = HttpFaultKind::Refusal, .Path = "/db/read"}};
    Logged.Allow("");
    Settle();

    int sent = 0;
    for (const HttpFault& fault : faults) {
        Client.Http.Inject(fault);
        Send(InboxItemCategory::AdminGrant);
        // Two more starts give an unpaid grant the chance to be paid, and a paid one the chance to
        // be paid again by mistake.
        for (int launch = 0; launch < 2; ++launch) {
            Start();
            Settle();
        }
        ++sent;
        // The balance runs on from fault to fault: after the third it must be 3, where 2 would
        // mean a lost grant and 4 a doubled one.
        EXPECT_EQ(Balance("R_Trophy"), sent);
    }
}

TEST_F(InboxTest, GiftsAndPopUpsWaitForThePlayerAndOnlyMoveForward) {
    int announcements = 0;
    MessageBroker::Default().Subscribe<InterstitialInboxItemReceived>(Owner, [&] { ++announcements; });
    Send(InboxItemCategory::Gift);
    Send(InboxItemCategory::AdminGrant, InboxItemVisibility::Interstitial);
    // Neither item pays on arrival. Shown as an interstitial, even an AdminGrant waits for a
    // claim.
    EXPECT_EQ(Balance("R_Trophy"), 0);
    EXPECT_EQ(announcements, 1);

    InboxService& inbox = Game().Inbox;
    const std::string id = inbox.GetUnreadInterstitialInBoxItems().at(0)->Id;
    // Both claims start before either is awaited, so the second meets one still under way. The
    // third call below meets an item that is already claimed.
    const Task<bool> firstTap = inbox.ClaimAttachment(id, RewardContext::InboxClaim),
                     secondTap = inbox.ClaimAttachment(id, RewardContext::InboxClaim);
    EXPECT_TRUE(Await(firstTap));
    EXPECT_FALSE(Await(secondTap));
    EXPECT_FALSE(Await(inbox.ClaimAttachment(id, RewardContext::InboxClaim)));
    EXPECT_EQ(Balance("R_Trophy"), 1);
    EXPECT_TRUE(inbox.GetUnreadInterstitialInBoxItems().empty());

    // A claimed item can't go back to Read but can go on to Deleted, after which its id is no
    // longer found.
    EXPECT_TRUE(
        Await(inbox.UpdateInboxItemState(id, InboxItemState::Read)).HasError(InboxErrors::InboxItemInvalidState));
    EXPECT_FALSE(Await(inbox.UpdateInboxItemState(id, InboxItemState::Deleted)).HasError());
    EXPECT_TRUE(
        Await(inbox.UpdateInboxItemState(id, InboxItemState::Deleted)).HasError(InboxErrors::InboxItemNotFound));
    Restart();
    Settle();
    // Only the unclaimed gift is left of the two items, so the deletion outlasts the restart.
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(InboxTest, OpensOnlyWebAddresses) {
    Game().Inbox.HandleInterstitialAction({.ActionType = InboxAction::ExternalLink, .Action = "file:///etc/passwd"});
    EXPECT_TRUE(Logged.Saw("is not a web address"));
}

} // namespace
} // namespace vallowyn

/*
 * Checks the group service from the players' side and on the server's tree: founding, joining,
 * leaving, roles, weekly keys and the head start. The test's own player acts through Groups(), the
 * others through As, which awaits the action and then runs frames until the rest have heard of it.
 * Many tests refuse chosen requests or relaunch the game, and then compare what a player's game
 * believes with what the server holds. The two have to agree on which group a player is in.
 */
#include "social/group/GroupService.h"

#include <utility>

#include <fmt/format.h>

#include "contracts/social/SocialDefinitions.h"
#include "progression/player/SharedPlayerService.h"
#include "social/CommunityTest.h"
#include "social/group/ActivityLogService.h"

namespace vallowyn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using GroupErrors = IGroupService::ErrorCodes;
using GroupTest = CommunityTest;

// Gives a player's words as they are and other entries by their category, so that a joining reads
// "PlayerJoined" and order can be checked across both kinds.
std::vector<std::string> ChatOf(GameServices& game) {
    std::vector<std::string> lines;
    for (const auto& entry : game.ActivityLog.GetActivityLog()->LogItems) {
        lines.push_back(entry->Category == ActivityLogCategory::PlayerChat ? entry->Content
                                                                           : EnumName(entry->Category));
    }
    return lines;
}

// Returns the task without waiting. For another player it has to be called inside Do, so that it
// runs in that player's process.
Task<> Say(GameServices& game, std::string text) {
    return game.ActivityLog.LogActivity(ActivityLogCategory::PlayerChat, game.SharedPlayer.GetPlayer(), text, {});
}

TEST_F(GroupTest, ANewPlayerFoundsASoloGroupEvenIfTheFirstAttemptIsRefused) {
    // Set up before Start, because the founding begins with the launch; a skip of 0 strikes the
    // first write.
    Refuse(Client.Http, 0, "/db/write");
    Start();
    Settle();
    const std::string id = Groups().GetGroup()->Id.Value();

    // The relaunch must find the group that the retry founded: the save, the game and the server's
    // record are all compared with the id from before.
    Restart();
    Settle();
    EXPECT_EQ(SavedSection("Shared/group"), R"({"id":")" + id + R"("})");
    EXPECT_TRUE(Groups().GetGroup()->IsSoloGroup());
    EXPECT_EQ(Groups().GetLocalPlayerFromGroup()->Role, PlayerRole::OriginalFounder);
    EXPECT_EQ(Node("players/" + UserId() + "/data/group/id"), JsonValue(id));
}

// A save can name another group than the one the server records as the player's: a save brought in from another game,
// a new save for an old account, one from before a join, one from when the player was held in two groups. Each time
// the player is found again in one group, where their trades are filed and their chat is heard, and none is made.
TEST_F(GroupTest, WhateverGroupTheSaveNamesThePlayerIsInOneGroup) {
    Start();
    Settle();
    const std::string own = Groups().GetGroup()->Id.Value();
    const std::string elsewhere = "11111111-2222-4333-8444-555555555555";
    const std::string strayed = "22222222-3333-4444-8555-666666666666";
    // Puts the id into the live model and relaunches, so that the next load begins from a save
    // that names it.
    const auto loadSaveNaming = [&](const std::string& id) {
        Groups().GetGroup()->Id.Set(id);
        Restart();
        Settle();
    };
    // Looks through the whole tree rather than the expected group, so a membership left behind or
    // a newly made group would show as a second id.
    const auto groupsHoldingThePlayer = [&] {
        std::vector<std::string> ids;
        const JsonValue groups = Node("groups");
        for (const auto& [id, group] : groups.AsObject()) {
            if (group["Members"].Contains(UserId())) ids.push_back(id);
        }
        return ids;
    };

    // No group of this id exists on the server, so the player must come back to their own.
    loadSaveNaming(elsewhere);
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), own);
    EXPECT_THAT(groupsHoldingThePlayer(), ElementsAre(own));

    loadSaveNaming("");
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), own);
    EXPECT_THAT(groupsHoldingThePlayer(), ElementsAre(own));

    // What an earlier founding-again left on the server: a second solo group, named by the record.
    Server.WriteTree("groups/" + strayed + "/Members/" + UserId(),
                     Node("groups/" + own + "/Members/" + UserId()).Dump());
    Server.WriteTree("players/" + UserId() + "/data/group/id", JsonValue(strayed).Dump());
    loadSaveNaming(own);
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), strayed);
    EXPECT_THAT(groupsHoldingThePlayer(), ElementsAre(strayed));
    EXPECT_EQ(Groups().GetLocalPlayerFromGroup()->Role, PlayerRole::OriginalFounder);

    OtherPlayer& bob = AddPlayer();
    As(bob, [](GameServices& game) { return game.Groups.SetGroupName("Hedgerow"); });
    const std::string community = bob.Game().Groups.GetGroup()->Id.Value();
    ASSERT_FALSE(Await(Groups().JoinGroup(community)).HasError());
    // The save now names the group that the player left by joining, while the record names the
    // community and the community holds them, so the community wins.
    loadSaveNaming(strayed);
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), community);
    EXPECT_THAT(groupsHoldingThePlayer(), ElementsAre(community));

    ASSERT_FALSE(Await(Game().Trades.CreateTrade({{"MO_Berry1", 1}})).HasError());
    Settle();
    // The trade has to be filed under the community on the server, and its entry has to come back
    // through the chat, which shows that both follow the group that was found.
    EXPECT_EQ(Node("groups/" + community + "/Trades").Size(), 1u);
    EXPECT_THAT(ChatOf(Game()), Contains("TradeRequest"));
}

// The record still names a community that the player has left when the write of their new group's id was lost: it
// is followed only while it holds the player, so a load never takes them back into the community they left.
TEST_F(GroupTest, ALoadDoesNotTakeAPlayerBackIntoTheCommunityTheyLeft) {
    Start();
    Settle();
    OtherPlayer& bob = AddPlayer();
    As(bob, [](GameServices& game) { return game.Groups.SetGroupName("Hedgerow"); });
    const std::string community = bob.Game().Groups.GetGroup()->Id.Value();
    ASSERT_FALSE(Await(Groups().JoinGroup(community)).HasError());
    Settle();

    Refuse(Client.Http, 1, "/db/write"); // the record of the solo group made on leaving
    // Leaving still reports success although the second write was refused, so the loss shows
    // nowhere but in the record.
    ASSERT_FALSE(Await(Groups().LeaveGroup()).HasError());
    Settle();
    const std::string solo = Groups().GetGroup()->Id.Value();
    // Confirms the starting point: the record must still name the community, or the relaunch would
    // prove nothing.
    ASSERT_EQ(Node("players/" + UserId() + "/data/group/id"), JsonValue(community));

    Restart();
    Settle();
    // Here the save wins over the record, the reverse of the test above, because the community no
    // longer holds the player.
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), solo);
    EXPECT_TRUE(Groups().GetGroup()->IsSoloGroup());
    EXPECT_EQ(Groups().GetLocalPlayerFromGroup()->Role, PlayerRole::OriginalFounder);
    EXPECT_FALSE(Node("groups/" + community + "/Members").Contains(UserId()));
    EXPECT_TRUE(Node("groups/" + community + "/Members").Contains(bob.Game().SharedPlayer.GetPlayer()->UserId));
}

TEST_F(GroupTest, MembersChatAndOneWhoLeavesHearsNoMore) {
    FoundCommunity();
    Await(Groups().SetGroupSlogan("Mind the thorns"));
    // Said before Bob arrives, yet expected in his chat as well: one who joins gets the earlier
    // lines too.
    Await(Say(Game(), "Anyone here?"));
    OtherPlayer& bob = AddPlayer();
    // The same model is kept through joining and leaving. Its contents change in place, so whoever
    // holds it sees the new group.
    const auto bobsGroup = bob.Game().Groups.GetGroup();
    const std::string bobsSoloGroup = bobsGroup->Id.Value();

    // Spaces around the id are dropped: the answer is the bare id.
    EXPECT_EQ(As(bob, [&](GameServices& game) { return game.Groups.JoinGroup(" " + GroupId + " "); }).Response,
              GroupId);
    // Bob was alone in his group, so it is removed from the server once he has joined another.
    EXPECT_TRUE(Node("groups/" + bobsSoloGroup).IsNull());
    EXPECT_EQ(bobsGroup->Slogan.Value(), "Mind the thorns");
    Await(bob.Do([](GameServices& game) { return Say(game, "Me"); }));
    Settle();
    EXPECT_THAT(ChatOf(Game()), ElementsAre("Anyone here?", "PlayerJoined", "Me"));
    EXPECT_EQ(ChatOf(bob.Game()), ChatOf(Game()));

    EXPECT_FALSE(As(bob, [](GameServices& game) { return game.Groups.LeaveGroup(); }).HasError());
    // Both changes come after Bob has left. If he were still subscribed to the old group, the line
    // or the name would reach his model.
    Await(Say(Game(), "Gone"));
    Await(Groups().SetGroupName("Quiet hedgerow"));
    Settle();
    EXPECT_THAT(ChatOf(Game()), Contains("PlayerLeft"));
    EXPECT_TRUE(ChatOf(bob.Game()).empty());
    EXPECT_TRUE(bobsGroup->IsSoloGroup());
    EXPECT_EQ(bobsGroup->Slogan.Value(), "");
    EXPECT_THAT(bobsGroup->Members.Value().Keys(), ElementsAre(bob.Id()));
}

TEST_F(GroupTest, JoiningIsRefusedWithoutChangingAnything) {
    FoundCommunity();
    // Counting starts at 1 because Ann already holds a place, so the loop adds MaxGroupSize - 1
    // members and the group is exactly full.
    for (int place = 1; place < GroupService::MaxGroupSize; ++place) AddMember();
    OtherPlayer& eve = AddPlayer();
    const std::string evesGroup = eve.Game().Groups.GetGroup()->Id.Value();

    const std::pair<std::string, GroupErrors> refusals[] = {
        {GroupId, GroupErrors::GroupFull},
        {evesGroup, GroupErrors::PlayerAlreadyInGroup},
        {"11111111-2222-4333-8444-555555555555", GroupErrors::GroupNotFound},
        {GroupId + "/Members/..", GroupErrors::GroupNotFound},
        {"", GroupErrors::GroupNotFound}};
    for (const auto& [id, error] : refusals) {
        EXPECT_TRUE(As(eve, [&](GameServices& game) { return game.Groups.JoinGroup(id); }).HasError(error)) << id;
        EXPECT_EQ(eve.Game().Groups.GetGroup()->Id.Value(), evesGroup);
    }

    // Joining would mean leaving, and Ann is the founder of a group with other members. She is
    // refused before anything is written to the chat, so no "PlayerLeft" may appear.
    EXPECT_TRUE(Await(Groups().JoinGroup(evesGroup)).HasError(GroupErrors::CannotProceedWithoutAssigningNewFounder));
    Settle();
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), GroupId);
    EXPECT_THAT(ChatOf(Game()), Not(Contains("PlayerLeft")));
}

TEST_F(GroupTest, RolesDecideWhoMayPromoteAndKick) {
    FoundCommunity();
    OtherPlayer& bob = AddMember();
    OtherPlayer& cat = AddMember();
    const auto bobGives = [&](const std::string& target, PlayerRole role) {
        return As(bob, [&](GameServices& game) { return game.Groups.ChangePlayerRole(target, role); });
    };
    const auto bobKicks = [&](const std::string& target) {
        return As(bob, [&](GameServices& game) { return game.Groups.KickGroupMember(target); });
    };
    // As a plain member Bob may neither promote nor kick.
    EXPECT_TRUE(bobGives(cat.Id(), PlayerRole::Moderator).HasError(GroupErrors::PermissionDenied));
    EXPECT_TRUE(bobKicks(cat.Id()).HasError(GroupErrors::PermissionDenied));
    // Even the founder cannot hand out these two roles.
    for (const PlayerRole role : {PlayerRole::OriginalFounder, PlayerRole::Undefined}) {
        EXPECT_TRUE(Await(Groups().ChangePlayerRole(bob.Id(), role)).HasError(GroupErrors::PermissionDenied));
    }

    EXPECT_FALSE(Await(Groups().ChangePlayerRole(bob.Id(), PlayerRole::Moderator)).HasError());
    Settle();
    // As a moderator Bob may not make a founder or touch Ann, who ranks above him, but he may kick
    // a member. Giving a role that is already held is reported as such, not as a lack of
    // permission.
    EXPECT_TRUE(bobGives(cat.Id(), PlayerRole::Founder).HasError(GroupErrors::PermissionDenied));
    EXPECT_TRUE(bobGives(cat.Id(), PlayerRole::Member).HasError(GroupErrors::PlayerAlreadyHasThisRole));
    EXPECT_TRUE(bobGives(UserId(), PlayerRole::Member).HasError(GroupErrors::PermissionDenied));
    EXPECT_TRUE(bobKicks(UserId()).HasError(GroupErrors::PermissionDenied));
    EXPECT_FALSE(bobKicks(cat.Id()).HasError());
    // Kicking takes the player off the member list but gives them no other group. Until they
    // leave, their game finds no entry for them; leaving puts them in a group of their own.
    EXPECT_EQ(cat.Game().Groups.GetLocalPlayerFromGroup(), nullptr);
    EXPECT_FALSE(As(cat, [](GameServices& game) { return game.Groups.LeaveGroup(); }).HasError());
    EXPECT_TRUE(cat.Game().Groups.GetLocalPlayerFromGroup());

    // With Bob as a founder Ann may go, which the earlier test refuses while nobody else has that
    // role.
    EXPECT_FALSE(Await(Groups().ChangePlayerRole(bob.Id(), PlayerRole::Founder)).HasError());
    EXPECT_FALSE(Await(Groups().LeaveGroup()).HasError());
    EXPECT_THAT(Node("groups/" + GroupId + "/Members").AsObject().Keys(), ElementsAre(bob.Id()));
}

TEST_F(GroupTest, LeavingBeforeTheMembersHaveLoadedDestroysNothing) {
    FoundCommunity();
    AddMember();
    Restart();
    // No Settle comes after the restart, so the request is made before the member list has
    // arrived. It must be refused as it would be with the list known, and both members must remain
    // on the server.
    EXPECT_TRUE(Await(Groups().LeaveGroup()).HasError(GroupErrors::CannotProceedWithoutAssigningNewFounder));
    EXPECT_EQ(Node("groups/" + GroupId + "/Members").Size(), 2u);
}

TEST_F(GroupTest, WhicheverRequestIsRefusedTheCommunityStandsAndThePlayerHasAGroup) {
    FoundCommunity();
    OtherPlayer& bob = AddPlayer();
    GroupService& bobs = bob.Game().Groups;

    // Each round refuses the write and the read that come after `skip` others, so the refusals
    // move one request further along. The loop ends when a round leaves a refusal unspent, which
    // means that the requests have run out.
    for (int skip = 0; !bob.Client().Http.HasFaultsLeft(); ++skip) {
        SCOPED_TRACE(skip);
        Refuse(bob.Client().Http, skip, "/db/write");
        Refuse(bob.Client().Http, skip, "/db/read");
        const bool hasJoined = !As(bob, [&](GameServices&) { return bobs.JoinGroup(GroupId); }).HasError();
        // The answer and the server must agree: a join that reports an error may not leave Bob
        // among the members.
        EXPECT_EQ(Node("groups/" + GroupId + "/Members").Contains(bob.Id()), hasJoined);

        const bool hasLeft = !As(bob, [&](GameServices&) { return bobs.LeaveGroup(); }).HasError();
        // If the join failed, the leave concerns his own group and the community still does not
        // hold him. If he joined and the leave failed, he must still be in it.
        EXPECT_EQ(Node("groups/" + GroupId + "/Members").Contains(bob.Id()), hasJoined && !hasLeft);
        EXPECT_EQ(Node("groups/" + GroupId + "/Name"), JsonValue("Hedgerow"));
        EXPECT_TRUE(bobs.IsInGroup());
        // Up to a skip of 15 the refusals are cleared, spent or not, so that a round with few
        // requests does not end the loop early. Rounds 0 to 16 therefore run in any case.
        if (skip < 16) bob.Client().Http.ClearFaults();
        // Brings Bob out of the community where the leave above was refused, so that the next
        // round can join again.
        As(bob, [&](GameServices&) { return bobs.LeaveGroup(); });
    }
}

TEST_F(GroupTest, WeeklyKeysAddUpAndAResetLeavesARewardToThoseWhoEarnedAny) {
    constexpr std::int64_t now = StartTimeMs / 1000;
    // The event ended ten seconds before the test's start time, so its week is over. The doubled
    // braces are how fmt writes a single one.
    Sheet("SocialEventDefinition", fmt::format(R"([{{"id": "Week2", "starts_at": {}, "ends_at": {},
        "tiered_reward_id": "WeeklyChest"}}])",
                                               now - 2000, now - 10));
    FoundCommunity();
    OtherPlayer& bob = AddMember();
    OtherPlayer& cat = AddMember();
    // Not awaited, so it overlaps with the next call. Both must count: 2 + 3 from Ann and 4 from
    // Bob make 9.
    Groups().AddWeeklyData(WeeklyContent::Keys, 2).Detach();
    Await(Groups().AddWeeklyData(WeeklyContent::Keys, 3));
    As(bob, [](GameServices& game) { return game.Groups.AddWeeklyData(WeeklyContent::Keys, 4); });
    EXPECT_EQ(Groups().GetTotalWeeklyContent(WeeklyContent::Keys).Response, 9);

    const auto week = std::make_shared<SocialEventDefinition>();
    week->Id = "Week2";
    week->TieredRewardId = "WeeklyChest";
    EXPECT_FALSE(Await(Groups().ResetPlayerStats(week, "WeeklyChest")).HasError());
    // A key of the new week. The second reset for the same event must leave it alone, so the total
    // is 1 and not 0.
    Await(Groups().AddWeeklyData(WeeklyContent::Keys, 1));
    Await(Groups().ResetPlayerStats(week, "WeeklyChest"));
    Settle();
    EXPECT_EQ(Groups().GetTotalWeeklyContent(WeeklyContent::Keys).Response, 1);
    // Bob's unclaimed count is the group's total of 9, not the 4 that he added himself. The member
    // who added none is left without a reward.
    EXPECT_EQ(bob.Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierCount, 9);
    EXPECT_EQ(cat.Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierId, "");

    As(bob, [](GameServices& game) { return game.Groups.ClearUnclaimedWeeklyTieredData(); });
    // Read from Ann's model, to show that Bob's clearing has reached the other members.
    EXPECT_EQ(Groups().GetGroup()->Members.Value().at(bob.Id())->UnclaimedWeeklyTierId, "");
}

TEST_F(GroupTest, AHeadStartIsOpenFromTheFirstContributionToItsClaim) {
    FoundCommunity();
    const auto isClaimed = [&] { return Await(Groups().IsHeadStartRewardClaimed("Event", {})).Response; };
    // Before the first contribution there is nothing to claim, and this reads as claimed.
    EXPECT_TRUE(isClaimed());

    Grant("RR:G:GroupContribution:Event:3");
    Settle();
    EXPECT_EQ(Await(Groups().GetCurrentHeadStartProgress("Event")).Response.at(UserId()).Amount, 3);
    EXPECT_FALSE(isClaimed());

    // One claim is refused. It must not count as made, so the same call succeeds the second time,
    // and after that the reward reads as claimed.
    Refuse(Client.Http, 0, "/game/lte/*");
    EXPECT_TRUE(Await(Groups().ClaimHeadStartReward("Event", UserId())).HasError());
    EXPECT_TRUE(Await(Groups().ClaimHeadStartReward("Event", UserId())).Response);
    EXPECT_TRUE(isClaimed());
}

} // namespace
} // namespace vallowyn

#include <fmt/format.h>

#include "economy/resources/ResourceService.h"
#include "economy/rewards/RewardService.h"
#include "merge/board/MergeService.h"
#include "progression/player/SharedPlayerService.h"
#include "social/CommunityTest.h"
#include "social/group/ActivityLogService.h"
#include "social/group/GroupService.h"
#include "social/trade/TradeService.h"

namespace vallowyn {
namespace {

struct Mishap {
    const char* Name;
    HttpFaultKind Kind;
    bool StrikesAnn = true; // else Bob
};

void PrintTo(const Mishap& mishap, std::ostream* out) {
    *out << mishap.Name;
}

int Berries(GameServices& game) {
    return game.Merge.GetMergeObjectBalance("MO_Berry1");
}

// Two players go through a community's whole life while one request of one of them goes wrong, a different one on
// each round. Whatever goes wrong, nothing is paid twice or lost once both have played on, and nobody's group is gone.
class CommunityFaultSweep : public CommunityTest, public testing::WithParamInterface<Mishap> {
protected:
    // Ann founds a community, and Bob, who holds a berry, joins it. They chat, Bob gives Ann the berry that she asks
    // for, Ann makes him a moderator, and in the end she kicks him out and he leaves.
    void PlayTogether(OtherPlayer& ann, OtherPlayer& bob) {
        const auto say = [](OtherPlayer& player, std::string text) {
            Await(player.Do([&](GameServices& game) {
                return game.ActivityLog.LogActivity(ActivityLogCategory::PlayerChat, game.SharedPlayer.GetPlayer(),
                                                    text, {});
            }));
            Settle();
        };
        Renamed = !As(ann, [](GameServices& game) { return game.Groups.SetGroupName("Hedgerow"); }).HasError();
        As(bob, [&](GameServices& game) { return game.Groups.JoinGroup(AnnsGroup); });
        say(ann, "Anyone here?");
        say(bob, "Me");

        const std::string trade =
            As(ann, [](GameServices& game) { return game.Trades.CreateTrade({{"MO_Berry1", 1}}); }).Response;
        As(bob, [&](GameServices& game) { return game.Trades.AddTransaction(trade, {{"MO_Berry1", 1}}); });
        As(ann, [&](GameServices& game) { return game.Groups.ChangePlayerRole(bob.Id(), PlayerRole::Moderator); });
        As(ann, [&](GameServices& game) { return game.Groups.KickGroupMember(bob.Id()); });
        As(bob, [](GameServices& game) { return game.Groups.LeaveGroup(); });
    }

    void ExpectNothingLostOrDoubled(OtherPlayer& ann, OtherPlayer& bob) {
        const bool hasDonated = !Node("groups/" + AnnsGroup + "/TransactionHistories").IsNull();
        EXPECT_EQ(Berries(ann.Game()), hasDonated ? 1 : 0);
        EXPECT_EQ(Berries(bob.Game()), hasDonated ? 0 : 1);
        EXPECT_EQ(bob.Game().Resources.GetResourceQuantity("R_SocialCurrency").Response, hasDonated ? 1 : 0);
    }

    // Ann never leaves, and Bob is always somewhere.
    void ExpectEveryGroupStands(OtherPlayer& ann, OtherPlayer& bob) {
        EXPECT_EQ(ann.Game().Groups.GetGroup()->Id.Value(), AnnsGroup);
        EXPECT_TRUE(Node("groups/" + AnnsGroup + "/Members").Contains(ann.Id()));
        if (Renamed) EXPECT_EQ(Node("groups/" + AnnsGroup + "/Name"), JsonValue("Hedgerow"));

        const std::string bobsGroup = bob.Game().Groups.GetGroup()->Id.Value();
        ASSERT_FALSE(bobsGroup.empty());
        if (bobsGroup != AnnsGroup) EXPECT_TRUE(Node("groups/" + bobsGroup + "/Members").Contains(bob.Id()));
    }

    std::string AnnsGroup;
    bool Renamed = false;
};

TEST_P(CommunityFaultSweep, NothingIsPaidTwiceOrLostAndNoGroupIsDestroyed) {
    Logged.Allow("");
    int request = 0;
    for (bool hasStruck = true; hasStruck && !HasFailure(); ++request) {
        SCOPED_TRACE(fmt::format("with request {} of {} going wrong", request, GetParam().StrikesAnn ? "Ann" : "Bob"));
        OtherPlayer& ann = AddPlayer();
        OtherPlayer& bob = AddPlayer();
        bob.Do([](GameServices& game) {
            game.Rewards.ProcessRewardAction(RewardContext::None, RewardString("RR:G:MergeObject:MO_Berry1:1"));
        });
        for (OtherPlayer* player : {&ann, &bob}) player->Do([](GameServices& game) { game.Trades.Initialize(); });
        Settle();
        AnnsGroup = ann.Game().Groups.GetGroup()->Id.Value();

        InProcessHttp& http = (GetParam().StrikesAnn ? ann : bob).Client().Http;
        http.Inject({.Kind = GetParam().Kind, .Skip = request, .Reply = {.Status = 403, .Body = "Refused"}});
        PlayTogether(ann, bob);
        hasStruck = !http.HasFaultsLeft();
        http.ClearFaults();

        // What was turned down the first time, such as the claim of a donation, is done on the next launch.
        ann.Restart();
        bob.Restart();
        Settle();
        ExpectNothingLostOrDoubled(ann, bob);
        ExpectEveryGroupStands(ann, bob);
        DropPlayers();
    }
    EXPECT_GE(request, 10);
}

INSTANTIATE_TEST_SUITE_P(EachRequest, CommunityFaultSweep,
                         testing::Values(Mishap{"AnnRefused", HttpFaultKind::CannedReply},
                                         Mishap{"BobRefused", HttpFaultKind::CannedReply, false},
                                         Mishap{"AnnLosesAReply", HttpFaultKind::LostReply},
                                         Mishap{"BobLosesAReply", HttpFaultKind::LostReply, false}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace vallowyn

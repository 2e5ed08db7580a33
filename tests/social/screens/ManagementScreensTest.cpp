/*
 * Drives the community screens from the view models down to the group service: the member list,
 * the forms for leaving, removing and changing a role, and the social scene. Most tests start from
 * one community of three and read the outcome back through view model properties. A form opened by
 * a view model lands on Forms.Stack together with its state, and several tests open the next view
 * model from that recorded state, so the hand-over is covered too. Requests made by a form are
 * answered during Settle: a check before it sees the request pending, a check after it sees the
 * result.
 */
#include "contracts/progression/Feature.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/FormType.h"
#include "engine/text/Markup.h"
#include "progression/player/PermissionService.h"
#include "progression/player/SharedPlayerService.h"
#include "social/group/GroupService.h"
#include "social/screens/CommunityScreensTest.h"
#include "social/screens/LeaveSocialCommunityViewModel.h"
#include "social/screens/ManagePlayerRoleViewModel.h"
#include "social/screens/RemoveGroupMemberViewModel.h"
#include "social/screens/SocialGroupDetailViewModel.h"
#include "social/screens/SocialLayerViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using Row = SocialGroupMemberListItemViewModel;

// Ann's community with Bob and Cat in it, each of whom has brought in some leaves this week.
class CommunityManagement : public CommunityScreensTest {
protected:
    // Bob and Cat must have joined before the leaves are added, so that all three amounts count
    // towards the same community. Ann's go through her own service, the others' through As, in the
    // game of the player concerned. The closing Settle lets a test begin with nothing pending.
    void StartWithMembers(int annsLeaves, int bobsLeaves, int catsLeaves) {
        StartScreens();
        Bob = &AddMember();
        Cat = &AddMember();
        Await(Groups().AddWeeklyData(WeeklyContent::Resource, annsLeaves));
        for (auto [player, leaves] : {std::pair{Bob, bobsLeaves}, std::pair{Cat, catsLeaves}}) {
            As(*player,
               [leaves](GameServices& game) { return game.Groups.AddWeeklyData(WeeklyContent::Resource, leaves); });
        }
        Settle();
    }

    // Hands over the shared group itself and not a copy, which is why a detail that is already
    // open can follow later changes.
    std::shared_ptr<SocialGroupDetailViewModel> OpenDetail() {
        return Open<SocialGroupDetailViewModel>(SocialGroupDetailState{.Group = Groups().GetGroup()});
    }

    // Keeps the order of the list, so comparing the result also checks the ranking.
    static std::vector<std::string> Names(const SocialGroupDetailViewModel& detail) {
        std::vector<std::string> names;
        for (const auto& row : detail.MembersObservableList.Items()) names.push_back(row->PlayerName.Value());
        return names;
    }

    // Whether each row's change-role and remove buttons can be used, in the order of the list.
    static std::vector<std::pair<bool, bool>> Buttons(const SocialGroupDetailViewModel& detail) {
        std::vector<std::pair<bool, bool>> buttons;
        for (const auto& row : detail.MembersObservableList.Items())
            buttons.emplace_back(row->EnableChangeRoleButton.Value(), row->EnableRemoveButton.Value());
        return buttons;
    }

    // Reads the name from the player's own game, so a match shows that it reached the community's
    // list unchanged.
    std::string NameOf(OtherPlayer& player) { return player.Game().SharedPlayer.GetPlayer()->Name.Value(); }

    // Both stay null until StartWithMembers has run. A test that calls StartScreens itself must
    // not use them.
    OtherPlayer* Bob = nullptr;
    OtherPlayer* Cat = nullptr;
};

// Only exactly one key takes the singular, so zero reads "0 Keys". A resource count carries no
// unit. Both formatters are static and need no running game.
TEST(CommunityMemberRows, CountKeysAsKeysAndEverythingElseAsANumber) {
    EXPECT_EQ(Row::WeeklyCount(WeeklyContent::Keys, 1), "1 Key");
    EXPECT_EQ(Row::WeeklyCount(WeeklyContent::Keys, 2), "2 Keys");
    EXPECT_EQ(Row::WeeklyCount(WeeklyContent::Keys, 0), "0 Keys");
    EXPECT_EQ(Row::WeeklyCount(WeeklyContent::Resource, 5), "5");
    EXPECT_EQ(Row::RoleLabel(PlayerRole::OriginalFounder), "Original Founder");
    EXPECT_EQ(Row::RoleLabel(PlayerRole::Moderator), "Moderator");
}

TEST_F(CommunityManagement, TheDetailRanksTheMembersAndFollowsThemWhileOpen) {
    // Most leaves come first: 120, 50 and 0 put Bob before Ann before Cat, although Ann founded
    // the community and Bob joined later. The total is 50 + 120 + 0 = 170.
    StartWithMembers(50, 120, 0);
    const auto detail = OpenDetail();
    EXPECT_EQ(detail->GroupName.Value(), "Hedgerow");
    EXPECT_EQ(detail->GroupMembersCapacity.Value(), "3/4");
    EXPECT_EQ(detail->TotalWeeklyResources.Value(), "170");
    EXPECT_EQ(detail->TotalWeeklyTasks.Value(), "0");
    EXPECT_FALSE(detail->IsMemberRoleOnly.Value());
    EXPECT_THAT(Names(*detail), ElementsAre(NameOf(*Bob), Game().SharedPlayer.GetPlayer()->Name.Value(), NameOf(*Cat)));
    const auto& rows = detail->MembersObservableList.Items();
    EXPECT_EQ(rows[0]->Rank.Value(), "1");
    EXPECT_EQ(rows[0]->WeeklyResources.Value(), "120");
    EXPECT_TRUE(rows[0]->IsMemberOnly.Value());
    EXPECT_EQ(rows[1]->PlayerRoleLabel.Value(), "Original Founder");
    // The original founder may change anyone's role but her own, and remove anyone but herself.
    EXPECT_THAT(Buttons(*detail), ElementsAre(std::pair{true, true}, std::pair{false, false}, std::pair{true, true}));

    // Cat goes from 0 to 200 and passes Bob's 120, and the total grows from 170 to 370. The detail
    // is neither reopened nor settled, so it has to follow the change by itself. The list is read
    // again because the order of its rows has changed.
    As(*Cat, [](GameServices& game) { return game.Groups.AddWeeklyData(WeeklyContent::Resource, 200); });
    EXPECT_EQ(detail->MembersObservableList.Items()[0]->PlayerName.Value(), NameOf(*Cat));
    EXPECT_EQ(detail->TotalWeeklyResources.Value(), "370");
}

TEST_F(CommunityManagement, EachRoleSeesOnlyTheButtonsItMayUse) {
    StartWithMembers(30, 20, 10);
    // The promotion has to succeed first, because the rows below take Bob's role from the group.
    ASSERT_FALSE(Await(Groups().ChangePlayerRole(Bob->Id(), PlayerRole::Moderator)).HasError());
    Settle();

    // Ann, Bob and Cat in this order, as Bob the moderator and Cat the member see them.
    const auto rowsFor = [&](OtherPlayer& viewer) {
        std::vector<std::pair<bool, bool>> buttons;
        const std::string viewerId = viewer.Id();
        const PlayerRole role = Groups().GetGroup()->Members.Value().ValueOr(viewerId)->Role;
        // A fixed order instead of the ranking, so each expected pair belongs to a known player.
        for (const std::string& userId : {UserId(), Bob->Id(), Cat->Id()}) {
            const auto row = MakeViewModelFrom<Row>(
                Row::Data{.TargetGroupMemberModel = Groups().GetGroup()->Members.Value().ValueOr(userId),
                          .RankNumber = 1,
                          .TargetGroupMemberUserId = userId,
                          .PlayerUserId = viewerId,
                          .PlayerRole = role});
            buttons.emplace_back(row->EnableChangeRoleButton.Value(), row->EnableRemoveButton.Value());
            // These rows belong to no list, so each is disposed here as soon as its buttons have
            // been read.
            row->Dispose();
        }
        return buttons;
    };
    EXPECT_THAT(rowsFor(*Bob), ElementsAre(std::pair{false, true}, std::pair{true, false}, std::pair{true, true}));
    // A plain member gets neither button on any row, not even on her own.
    EXPECT_THAT(rowsFor(*Cat), ElementsAre(std::pair{false, false}, std::pair{false, false}, std::pair{false, false}));
}

TEST_F(CommunityManagement, AMemberSeesNoManagementAndLeavingClearsTheChatAndGoesBack) {
    // The roles are turned round here: Bob names the community and Ann joins it, so her own
    // screens show what a plain member gets.
    StartScreens(false);
    OtherPlayer& bob = AddPlayer();
    As(bob, [](GameServices& game) { return game.Groups.SetGroupName("Brambles"); });
    // Everything below depends on this membership, so a refused join stops the test here.
    ASSERT_FALSE(Await(Groups().JoinGroup(bob.Game().Groups.GetGroup()->Id.Value())).HasError());
    Settle();

    const auto detail = OpenDetail();
    EXPECT_TRUE(detail->IsMemberRoleOnly.Value());
    EXPECT_THAT(Buttons(*detail), ElementsAre(std::pair{false, false}, std::pair{false, false}));

    // This click only opens the leave form. The request to leave is sent by that form's own
    // button.
    detail->LeaveButtonClicked();
    ASSERT_EQ(Forms.Stack.size(), 1U);
    const auto leave = Open<LeaveSocialCommunityViewModel>(Forms.Stack[0].second);
    EXPECT_EQ(leave->GroupName.Value(), "Brambles");
    leave->LeaveButtonClicked();
    // The leave form goes back at once, without waiting for the answer. The detail behind it waits
    // until the service has agreed, hence the check on either side of Settle.
    EXPECT_TRUE(leave->ShouldGoBack.Value());
    EXPECT_FALSE(detail->ShouldGoBack.Value());
    Settle();
    EXPECT_TRUE(detail->ShouldGoBack.Value());
    EXPECT_EQ(ChatClears, 2); // the service's own, on founding the new solo group, and the form's
    // Leaving never ends with no group at all: the player lands in a solo group of her own.
    EXPECT_TRUE(Groups().GetGroup()->IsSoloGroup());
}

TEST_F(CommunityManagement, AFailedLeaveKeepsTheDetailOpenAndClosingItDropsTheAnswer) {
    // Ann is the original founder and others are still in the community, so the service refuses to
    // let her go until she has named a new founder.
    StartWithMembers(0, 0, 0);
    const auto detail = OpenDetail();
    detail->LeaveButtonClicked();
    const auto leave = Open<LeaveSocialCommunityViewModel>(Forms.Stack[0].second);
    leave->LeaveButtonClicked();
    Settle();
    EXPECT_EQ(LastDialog(), "Error: Unable to leave group. \nError Code: CannotProceedWithoutAssigningNewFounder");
    EXPECT_FALSE(detail->ShouldGoBack.Value());

    // Closed before the answer: nothing is shown, and nothing touches the freed form.
    Dialogs.Shown.clear();
    leave->LeaveButtonClicked();
    // The order matters: the detail is disposed after the request and before Settle, while the
    // answer is still on its way. The dialogs were cleared beforehand, so an empty list proves
    // that this second refusal was not shown.
    detail->Dispose();
    Settle();
    EXPECT_TRUE(Dialogs.Shown.empty());
}

// A form opened without its record, or with one that the community has left behind, closes before it shows anything
// and says why; it never reaches for what is not there.
TEST_F(CommunityManagement, AFormWithoutItsRecordOrWithAStaleOneClosesAndSaysWhy) {
    StartWithMembers(0, 0, 0);
    Logged.Allow("closes:");
    // Taken before Cat leaves, because afterwards the lookup finds nothing, as the assertion below
    // confirms. This is the stale record that two of the cases use.
    const auto cat = Groups().GetGroup()->Members.Value().ValueOr(Cat->Id());
    As(*Cat, [](GameServices& game) { return game.Groups.LeaveGroup(); });
    Settle();
    ASSERT_FALSE(Groups().GetGroup()->Members.Value().ValueOr(Cat->Id()));

    // Holds the form by its base type, so that one loop can check three kinds of form.
    struct Case {
        std::shared_ptr<UiViewModel> Form;
        std::string Why;
    };
    // Each form appears twice, first without any state and then with a record that no longer fits.
    // A newly made GroupModel serves as a community the player does not belong to.
    const Case cases[] = {
        {Open<SocialGroupDetailViewModel>(), "SocialGroupDetailViewModel closes: it was opened without a community"},
        {Open<SocialGroupDetailViewModel>(SocialGroupDetailState{.Group = std::make_shared<GroupModel>()}),
         "SocialGroupDetailViewModel closes: the player is no longer in that community"},
        {Open<RemoveGroupMemberViewModel>(),
         "RemoveGroupMemberViewModel closes: it was opened without a member of the community"},
        {Open<RemoveGroupMemberViewModel>(
             RemoveGroupMemberState{.GroupMemberModel = cat, .GroupMemberUserId = Cat->Id()}),
         "RemoveGroupMemberViewModel closes: that player is no longer in the community"},
        {Open<ManagePlayerRoleViewModel>(),
         "ManagePlayerRoleViewModel closes: it was opened without a member of the community"},
        {Open<ManagePlayerRoleViewModel>(ManagePlayerRoleState{.GroupMemberModel = cat,
                                                               .GroupMemberUserId = Cat->Id(),
                                                               .InitiatingMemberRole = PlayerRole::OriginalFounder}),
         "ManagePlayerRoleViewModel closes: that player is no longer in the community"},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(test.Form->ShouldClose.Value()) << test.Why;
        EXPECT_TRUE(Logged.Saw(test.Why)) << test.Why;
        // A form that has asked to close is still disposed by its holder.
        test.Form->Dispose();
    }

    // With a member who is still there, the same form opens as ever.
    const auto bob = Open<RemoveGroupMemberViewModel>(RemoveGroupMemberState{
        .GroupMemberModel = Groups().GetGroup()->Members.Value().ValueOr(Bob->Id()), .GroupMemberUserId = Bob->Id()});
    // Guards against a check so strict that it would close the form for valid members as well.
    EXPECT_FALSE(bob->ShouldClose.Value());
    EXPECT_EQ(bob->PlayerName.Value(), NameOf(*Bob));
}

TEST_F(CommunityManagement, TheRoleFormOffersFounderOnlyToThoseWhoMayMakeOne) {
    StartWithMembers(0, 0, 0);
    const auto member = Groups().GetGroup()->Members.Value().ValueOr(Bob->Id());
    // The form takes the initiator's role from its state, so three roles can be tried although Ann
    // stays the original founder throughout.
    const auto openFor = [&](PlayerRole initiator) {
        return Open<ManagePlayerRoleViewModel>(ManagePlayerRoleState{
            .GroupMemberModel = member, .GroupMemberUserId = Bob->Id(), .InitiatingMemberRole = initiator});
    };
    for (const PlayerRole initiator : {PlayerRole::OriginalFounder, PlayerRole::Founder, PlayerRole::Moderator}) {
        const auto form = openFor(initiator);
        // Compares with the service's own permission instead of a fixed list, so the form and the
        // service cannot drift apart unnoticed.
        EXPECT_EQ(form->IsFounderOptionEnabled.Value(),
                  Groups().DoesRoleHavePermission(initiator, GroupAction::PromoteToFounder))
            << EnumName(initiator);
        form->Dispose();
    }

    const auto form = openFor(PlayerRole::OriginalFounder);
    EXPECT_EQ(form->PlayerName.Value(), NameOf(*Bob));
    // The form opens with the member's present role selected.
    EXPECT_TRUE(form->IsMemberSelected.Value());
    EXPECT_FALSE(form->IsFounderSelected.Value());

    // Saving the role that the member has already still asks the service, which refuses.
    form->SelectMemberOption();
    EXPECT_EQ(form->SelectedRole(), PlayerRole::Member);
    form->SaveChanges();
    Settle();
    EXPECT_EQ(Dialogs.Shown.back().Title, "Error");
    EXPECT_THAT(Dialogs.Shown.back().Content, testing::HasSubstr("PlayerAlreadyHasThisRole"));
    // The dialog shows markup, so the name is expected in its escaped form. A raw name with
    // special characters would not match.
    EXPECT_THAT(Dialogs.Shown.back().Content, testing::HasSubstr(EscapeMarkup(NameOf(*Bob))));
    // A refusal leaves the form open, and the same form is used for the second attempt below.
    EXPECT_FALSE(form->ShouldGoBack.Value());

    // The manager option stands for PlayerRole::Moderator, as the last check shows. Choosing it
    // clears the member option.
    form->SelectManagerOption();
    EXPECT_TRUE(form->IsManagerSelected.Value());
    EXPECT_FALSE(form->IsMemberSelected.Value());
    form->SaveChanges();
    Settle();
    EXPECT_TRUE(form->ShouldGoBack.Value());
    EXPECT_EQ(LastDialog(), "Success: You have successfully changed " + EscapeMarkup(NameOf(*Bob)) + "'s role!");
    EXPECT_EQ(Groups().GetGroup()->Members.Value().ValueOr(Bob->Id())->Role, PlayerRole::Moderator);
}

TEST_F(CommunityManagement, RemovingAMemberGoesBackAndARefusalSaysWhy) {
    StartWithMembers(0, 0, 0);
    const auto detail = OpenDetail();
    const auto& rows = detail->MembersObservableList.Items();
    // Searched by name, because all three have brought in 0 leaves and the ranking gives no
    // telling position.
    const auto bobsRow =
        std::ranges::find_if(rows, [&](const auto& row) { return row->PlayerName.Value() == NameOf(*Bob); });
    // Must stop the test on failure, since the iterator is dereferenced next.
    ASSERT_NE(bobsRow, rows.end());
    (*bobsRow)->TogglePlayerOptionsTooltip();
    EXPECT_TRUE((*bobsRow)->IsPlayerOptionsTooltipOpen.Value());
    (*bobsRow)->RemoveGroupMemberButton();
    ASSERT_EQ(Forms.Stack.back().first, FormType::RemoveGroupMemberForm);

    const auto remove = Open<RemoveGroupMemberViewModel>(Forms.Stack.back().second);
    EXPECT_EQ(remove->PlayerName.Value(), NameOf(*Bob));
    remove->RemoveGroupMember();
    Settle();
    EXPECT_TRUE(remove->ShouldGoBack.Value());
    EXPECT_FALSE(Groups().GetGroup()->Members.Value().contains(Bob->Id()));
    // The detail stayed open behind the form and follows the removal, from "3/4" to "2/4".
    EXPECT_EQ(detail->GroupMembersCapacity.Value(), "2/4");

    // The service decides: nobody removes the original founder, not even she herself.
    const auto ann = Groups().GetGroup()->Members.Value().ValueOr(UserId());
    // Opened directly, because the remove button on Ann's own row is disabled. Only this way does
    // the request reach the service.
    const auto refused = Open<RemoveGroupMemberViewModel>(
        RemoveGroupMemberState{.GroupMemberModel = ann, .GroupMemberUserId = UserId()});
    refused->RemoveGroupMember();
    Settle();
    EXPECT_EQ(LastDialog(),
              "Error: Unable to remove group member " + EscapeMarkup(ann->Name) + ". \nError Code: PermissionDenied");
    EXPECT_FALSE(refused->ShouldGoBack.Value());
}

TEST_F(CommunityManagement, TheSocialSceneShowsTheCommunityAndOpensItsForms) {
    StartWithMembers(0, 0, 0);
    const auto scene = Open<SocialLayerViewModel>();
    EXPECT_EQ(scene->CommunityName.Value(), "Hedgerow");
    EXPECT_TRUE(scene->HasCommunity.Value());
    EXPECT_EQ(scene->MemberCount.Value(), "3/4");
    EXPECT_EQ(scene->PlayerRoleLabel.Value(), "Original Founder");

    scene->OpenGroupDetails();
    ASSERT_EQ(Forms.Stack.size(), 1U);
    EXPECT_EQ(Forms.Stack[0].first, FormType::SocialGroupDetailForm);
    // Compares pointers: the detail form must receive the very group that the service holds.
    EXPECT_EQ(std::any_cast<const SocialGroupDetailState&>(Forms.Stack[0].second).Group, Groups().GetGroup());
    scene->OpenChat();
    scene->OpenWeeklyDetails();
    EXPECT_EQ(Forms.Stack.back().first, FormType::WeeklyContentDetailsForm);
    // Details, chat and weekly details have each added one form, and none has replaced another.
    EXPECT_EQ(Forms.Stack.size(), 3U);

    scene->ReturnToIsland();
    EXPECT_TRUE(Forms.Stack.empty());
    EXPECT_EQ(Scenes.Scene, GameScene::IdleLayer);

    As(*Bob, [](GameServices& game) { return game.Groups.LeaveGroup(); });
    // The scene is still open and has to follow Bob's leaving without a Settle.
    EXPECT_EQ(scene->MemberCount.Value(), "2/4");
}

// A community comes a level before trading does; until then its scene offers no way to ask for goods.
TEST_F(CommunityManagement, TheSocialSceneOpensTradesOnlyOnceTradingIsGranted) {
    // Set before the game starts. The feature is enabled here but not yet granted to the player,
    // and the first scene shows that enabling alone is not enough.
    Sheet("FeatureDefinition", R"([{"id": "F_Trade", "feature": "SocialTrade", "enabled": true}])");
    StartWithMembers(0, 0, 0);
    const auto scene = Open<SocialLayerViewModel>();
    EXPECT_FALSE(scene->CanTrade.Value());
    // Called although CanTrade is false: the handler has to refuse by itself and not rely on the
    // view hiding its button.
    scene->OpenTrades();
    EXPECT_TRUE(Forms.Stack.empty());

    Game().Permissions.AddPermission(Feature::SocialTrade);
    // Opened after the grant. Whether the earlier scene would follow is not checked here.
    const auto later = Open<SocialLayerViewModel>();
    EXPECT_TRUE(later->CanTrade.Value());
    later->OpenTrades();
    ASSERT_EQ(Forms.Stack.size(), 1U);
    EXPECT_EQ(Forms.Stack[0].first, FormType::SocialTradeRequestForm);
}

} // namespace
} // namespace vallowyn

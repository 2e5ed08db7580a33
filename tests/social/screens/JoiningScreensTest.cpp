/*
 * Tests how a player founds, joins, leaves and shares a community through its screens, with other
 * players' games on the same server. A test starts solo or as the founder of Hedgerow, opens a
 * form, presses its buttons and lets the services settle. The outcome is then read from the group
 * itself and from what the fakes noted: dialogs, scenes, clipboard, shared texts and telemetry.
 * Names may contain markup, so they are expected unchanged in the group but escaped in dialogs.
 */
#include "backend/links/DeeplinkService.h"
#include "contracts/backend/IDeeplinkService.h"
#include "contracts/backend/IDynamicLinkAPI.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/FormType.h"
#include "core/lookup/LocalizationService.h"
#include "engine/text/Markup.h"
#include "social/group/GroupService.h"
#include "social/screens/CommunityInvite.h"
#include "social/screens/CommunityScreensTest.h"
#include "social/screens/DevelopCommunitySettingsViewModel.h"
#include "social/screens/JoinCommunityViewModel.h"
#include "social/screens/SocialInviteFriendsViewModel.h"
#include "social/screens/StartSocialCommunityViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

using CommunityJoining = CommunityScreensTest;
using StartForm = StartSocialCommunityViewModel;

// The tree lies outside the range of a single UTF-16 unit and takes two. One tree is therefore 2
// units and too short, two are 4 and long enough, and the long row passes 20 units with far fewer
// than 20 trees. Counting bytes would accept the single tree, and counting characters would refuse
// the pair.
TEST(CommunityNames, CountUtf16UnitsFromThreeToTwenty) {
    const std::pair<std::string, bool> names[] = {
        {"", false},   {"Oa", false}, {"Oak", true},  {std::string(20, 'o'), true},     {std::string(21, 'o'), false},
        {"ééé", true}, {"🌳", false}, {"🌳🌳", true}, {"🌳🌳🌳🌳🌳🌳🌳🌳🌳🌳🌳", false}};
    for (const auto& [name, valid] : names) EXPECT_EQ(StartForm::IsValidCommunityName(name), valid) << name;
}

TEST_F(CommunityJoining, FoundingNamesTheSoloGroupAndShowsTheNameAsWritten) {
    StartScreens(false);
    const std::string groupId = Groups().GetGroup()->Id.Value();
    const auto form = Open<StartForm>(StartForm::State{.GroupId = groupId});
    EXPECT_FALSE(form->IsCommunityNameValid.Value());

    form->CommunityName.Set("Oa");
    // A name that is too short is stopped in the form: no dialog, no rename, and no telemetry
    // either, as the single event counted at the end shows.
    form->StartCommunityConfirmButtonClick();
    Settle();
    EXPECT_TRUE(Groups().GetGroup()->IsSoloGroup());
    EXPECT_TRUE(Dialogs.Shown.empty());

    form->CommunityName.Set("<b>Oaks</b>");
    EXPECT_TRUE(form->IsCommunityNameValid.Value());
    form->StartCommunityConfirmButtonClick();
    Settle();
    // The group keeps the name exactly as typed, and escaping is left to the dialog that shows it.
    EXPECT_EQ(Groups().GetGroup()->Name.Value(), "<b>Oaks</b>");
    EXPECT_TRUE(form->ShouldClose.Value());
    EXPECT_EQ(LastDialog(), "Success: You have successfully created the group: " + EscapeMarkup("<b>Oaks</b>") +
                                "! \n Good luck planting trees and inviting friends!");
    ASSERT_EQ(Telemetry.Events.size(), 1U);
    EXPECT_EQ(Telemetry.Events[0].Name, "SocialCommunityNameChanged");
    EXPECT_THAT(Telemetry.Events[0].Payload.Keys(), ElementsAre("GroupID", "PreviousName", "NewName"));
}

TEST_F(CommunityJoining, AFailedRenameKeepsTheFormAndTheNameForAnotherTry) {
    StartScreens(false);
    OtherPlayer& bob = AddPlayer();
    As(bob, [](GameServices& game) { return game.Groups.SetGroupName("Brambles"); });
    const std::string bobsGroup = bob.Game().Groups.GetGroup()->Id.Value();
    // By joining Bob's group the player becomes a member who did not found it, which is why the
    // server refuses the rename with PermissionDenied.
    ASSERT_FALSE(Await(Groups().JoinGroup(bobsGroup)).HasError());
    Settle();

    Logged.Allow("Error in setting group name: PermissionDenied");
    const auto form = Open<StartForm>(StartForm::State{.OriginalGroupName = "Brambles", .GroupId = bobsGroup});
    form->CommunityName.Set("Thorns");
    form->StartCommunityConfirmButtonClick();
    Settle();
    EXPECT_EQ(LastDialog(), "Error: You have been unable to create a group. \nError Code: PermissionDenied");
    EXPECT_FALSE(form->ShouldClose.Value());
    EXPECT_EQ(form->CommunityName.Value(), "Thorns");
    EXPECT_EQ(Groups().GetGroup()->Name.Value(), "Brambles");
    ASSERT_EQ(Telemetry.Events.size(), 1U);
    // A failed rename is reported as well, with the same keys and an Error added at the end.
    EXPECT_THAT(Telemetry.Events[0].Payload.Keys(), ElementsAre("GroupID", "PreviousName", "NewName", "Error"));
}

// The link's name is somebody else's writing: it is shown as it stands, never read as markup.
TEST_F(CommunityJoining, AnInvitationIsJoinedAndThenTheSocialSceneIsReloaded) {
    StartScreens(false);
    OtherPlayer& bob = AddPlayer();
    As(bob, [](GameServices& game) { return game.Groups.SetGroupName("<i>Brambles"); });
    const std::string bobsGroup = bob.Game().Groups.GetGroup()->Id.Value();

    const auto nameless = Open<JoinCommunityViewModel>(JoinCommunityState{.CommunityId = bobsGroup});
    // An invitation without a name falls back to a general one, and a solo group is not shown as
    // the active community.
    EXPECT_EQ(nameless->CommunityNameToJoin.Value(), "New Group");
    EXPECT_TRUE(nameless->PlayerInSoloGroup.Value());
    EXPECT_EQ(nameless->ActiveCommunityName.Value(), "");
    nameless->Dispose();

    const auto form =
        Open<JoinCommunityViewModel>(JoinCommunityState{.CommunityId = bobsGroup, .CommunityName = "<i>Brambles"});
    form->JoinGroupAction();
    Settle();
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), bobsGroup);
    // The italics around the name are the dialog's own markup, while the tag inside the name is
    // escaped so that it shows as text.
    EXPECT_EQ(LastDialog(), "Success!: You joined the group \n<i>" + EscapeMarkup("<i>Brambles") + "</i>\n!");
    // Loading begins as soon as the join succeeds, but the social scene is loaded again only after
    // the player has pressed Ok.
    EXPECT_EQ(Scenes.Scene, GameScene::Loading);
    Answer(DialogButtons::Ok);
    EXPECT_EQ(Scenes.Scene, GameScene::SocialLayer);
}

// Whatever the refusal, the form closes, and the link with it.
TEST_F(CommunityJoining, ARefusedInvitationClosesTheFormAndOffersWhatCanBeDoneInstead) {
    StartScreens();
    OtherPlayer& bob = AddPlayer();
    const std::string bobsGroup = bob.Game().Groups.GetGroup()->Id.Value();
    const std::string unknown = "11111111-2222-4333-8444-555555555555";
    const auto join = [&](const std::string& id) {
        // Earlier dialogs are cleared first, so the text returned can only come from this attempt.
        Dialogs.Shown.clear();
        const auto form = Open<JoinCommunityViewModel>(JoinCommunityState{.CommunityId = id, .CommunityName = "<i>B"});
        form->JoinGroupAction();
        Settle();
        EXPECT_TRUE(form->ShouldClose.Value()) << id;
        form->Dispose();
        return LastDialog();
    };

    const std::string shown = EscapeMarkup("<i>B");
    EXPECT_EQ(join(GroupId), "Error: You are already in the group <b>" + shown + "</b>");
    EXPECT_EQ(join(unknown), "Error: Unfortunately, the group <b>" + shown +
                                 "</b> is inactive. Do you want to start a new Community?");
    EXPECT_EQ(Dialogs.Shown.back().Buttons, DialogButtons::Cancel | DialogButtons::CreateNewGroup);
    Answer(DialogButtons::CreateNewGroup);
    ASSERT_EQ(Forms.Stack.size(), 1U);
    EXPECT_EQ(Forms.Stack[0].first, FormType::StartSocialCommunityForm);
    // The cast gives a reference into the form stack's own entry and throws if the state is of
    // another type. The state must carry the current group's name and id, since the new form
    // renames that group.
    const auto& start = std::any_cast<const StartSocialCommunityState&>(Forms.Stack[0].second);
    EXPECT_EQ(start.OriginalGroupName, "Hedgerow");
    EXPECT_EQ(start.GroupId, GroupId);

    // Ann founded hers, and with Bob in it she is its only founder: she must name another before she goes.
    AddMember();
    EXPECT_EQ(join(bobsGroup), "Error: " + Game().Localization.Get("LOC_COMMUNITY_JOIN_ONLYFOUNDER", "Hedgerow",
                                                                   "CannotProceedWithoutAssigningNewFounder"));
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), GroupId);
}

TEST_F(CommunityJoining, ClosingTheFormClearsTheLinkAndDropsTheAnswerOfAJoinUnderWay) {
    StartScreens(false);
    OtherPlayer& bob = AddPlayer();
    As(bob, [](GameServices& game) { return game.Groups.SetGroupName("Brambles"); });
    const std::string bobsGroup = bob.Game().Groups.GetGroup()->Id.Value();
    // The link is made active first, so that there is something for the form's Close to clear.
    Game().Links.HandleDynamicLink("/JoinGroup/Brambles/" + bobsGroup + "/2");
    ASSERT_TRUE(Game().Deeplinks.HasActiveDynamicLink().Response);

    const auto form = Open<JoinCommunityViewModel>(JoinCommunityState{.CommunityId = bobsGroup});
    form->JoinGroupAction();
    // The form closes before anything has settled, so the answer to the join arrives with no form
    // left to show it.
    form->Close();
    form->Dispose();
    Settle();
    EXPECT_FALSE(Game().Deeplinks.HasActiveDynamicLink().Response);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), bobsGroup); // the join itself is the service's, and goes on
}

TEST_F(CommunityJoining, InviteLinksGoToTheClipboardAndTheShareSheet) {
    StartScreens();
    const std::string link = Groups().GetGroupInviteLink(GroupId, "Hedgerow").Response;
    // The clipboard gets the bare link, while the share sheet gets the same link after a line of
    // text.
    const std::string shared = std::string(CommunityInvite::ShareText) + link;

    Open<SocialInviteFriendsViewModel>()->Invite();
    Settle();
    EXPECT_EQ(Clipboard.Text, link);
    const auto settings = Open<DevelopCommunitySettingsViewModel>();
    EXPECT_EQ(settings->CommunityName.Value(), "Hedgerow");
    settings->SendInviteLink();
    Settle();
    EXPECT_THAT(ShareSheet.Shared, ElementsAre(shared, shared));
    // The clipboard already holds this link from the first invitation, so it is emptied to prove
    // that the copy below writes it anew.
    Clipboard.Text.clear();
    settings->CopyGroupId();
    EXPECT_EQ(Clipboard.Text, link);
    EXPECT_EQ(LastDialog(),
              "Copied: Copied an invite link to your clipboard. \n\n<i>" + EscapeMarkup(link) + "</i>\n\n");

    // Without a group there is no link, and nothing is copied or shared.
    Groups().GetGroup()->Id.Set("");
    Clipboard.Text.clear();
    Dialogs.Shown.clear();
    Open<SocialInviteFriendsViewModel>()->Invite();
    settings->SendInviteLink();
    settings->CopyGroupId();
    Settle();
    // Three dialogs stand for three refusals, one for each action tried. The list of shared texts
    // keeps the two from before.
    ASSERT_EQ(Dialogs.Shown.size(), 3U);
    for (const auto& dialog : Dialogs.Shown)
        EXPECT_EQ(dialog.Title + ": " + dialog.Content, "Error: Group ID is invalid");
    EXPECT_EQ(Clipboard.Text, "");
    EXPECT_EQ(ShareSheet.Shared.size(), 2U);
}

TEST_F(CommunityJoining, TheSettingsJoinAndLeaveByIdAndOfferToTryAgain) {
    StartScreens();
    OtherPlayer& bob = AddMember();
    OtherPlayer& cat = AddPlayer();
    const std::string catsGroup = cat.Game().Groups.GetGroup()->Id.Value();
    const auto settings = Open<DevelopCommunitySettingsViewModel>();

    // No id has been entered yet, so the form refuses at once and there is nothing to wait for.
    settings->JoinGroup();
    EXPECT_EQ(LastDialog(), "Error: Group ID is invalid");

    // Ann is the only founder of hers, with Bob in it: both ways out are refused until she names another.
    settings->JoinGroupId.Set(catsGroup);
    settings->JoinGroup();
    Settle();
    EXPECT_EQ(LastDialog(), "Error: Error Joining group \n<i>" + catsGroup +
                                "</i>\n with code: CannotProceedWithoutAssigningNewFounder");
    EXPECT_EQ(Dialogs.Shown.back().Buttons, DialogButtons::Cancel | DialogButtons::TryAgain);
    Answer(DialogButtons::TryAgain);
    // The three dialogs are the missing id, the refused join and the refusal of the second try, so
    // TryAgain really did send the join again.
    EXPECT_EQ(Dialogs.Shown.size(), 3U);
    settings->LeaveGroup();
    Settle();
    EXPECT_EQ(LastDialog(), "Error: Error Leaving group with code: CannotProceedWithoutAssigningNewFounder");
    // The chat log is cleared after a leave that succeeds, not when one is merely asked for, so a
    // refused leave must not cost the player the log.
    EXPECT_EQ(ChatClears, 0);

    // With Bob as a second founder the community keeps one when Ann goes, so the same leave is now
    // allowed.
    ASSERT_FALSE(Await(Groups().ChangePlayerRole(bob.Id(), PlayerRole::Founder)).HasError());
    settings->LeaveGroup();
    Settle();
    EXPECT_EQ(LastDialog(), "Success!: Left the group, Reloading scene... Press Ok to continue");
    EXPECT_EQ(ChatClears, 1);
    EXPECT_TRUE(Groups().GetGroup()->IsSoloGroup());
    EXPECT_EQ(settings->CommunityName.Value(), "");

    // The id entered earlier is still in the form, and from a solo group the join that was refused
    // before goes through.
    settings->JoinGroup();
    Settle();
    EXPECT_EQ(LastDialog(), "Success!: Joined group \n<i>" + catsGroup + "</i>\n! Press OK to reload social layer");
    Answer(DialogButtons::Ok);
    EXPECT_EQ(Scenes.Scene, GameScene::SocialLayer);
    EXPECT_EQ(Groups().GetGroup()->Id.Value(), catsGroup);
}

} // namespace
} // namespace vallowyn

/*
 * Drives the chat form against a running game: players in processes of their own join, speak, send
 * emotes and leave, and the tests read what the form's labels and view model then show. What they
 * do goes through their own game services to the shared server, comes back into Ann's activity log
 * and becomes children of the form's message list. The tests start the game first, then call
 * UseScreens, which needs it running, and open the form last. Frames are run before the list is
 * read, as entries need them to arrive.
 */
#include <gmock/gmock.h>

#include "contracts/progression/Feature.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/FormType.h"
#include "core/time/TimeHelper.h"
#include "engine/canvas/Label.h"
#include "engine/controls/TextField.h"
#include "engine/templates/TemplateLibrary.h"
#include "progression/player/PermissionService.h"
#include "progression/player/SharedPlayerService.h"
#include "social/ChatScreenTest.h"
#include "social/group/ActivityLogService.h"
#include "social/group/GroupService.h"
#include "social/screens/ChatItems.h"
#include "social/screens/SocialChatViewModel.h"
#include "social/screens/SocialTradeRequestViewModel.h"
#include "social/trade/TradeService.h"
#include "ui/mvvm/View.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class ChatFeedTest : public ChatScreenTest {
protected:
    // Reads the form that Chat points at, so OpenChat must come first, and a test that opens a
    // second form has to fetch the view model again.
    SocialChatViewModel& ChatViewModel() {
        return *dynamic_cast<SocialChatViewModel*>(Chat->GetComponent<ViewBase>()->DataContext().get());
    }

    // Gives the text set on the label, while ShownText gives the characters left after
    // typesetting.
    std::string TextOf(GameObject& label) { return label.GetComponent<Label>()->Text(); }

    // Bob's name is markup, which must show as he typed it.
    OtherPlayer& AddBob() {
        OtherPlayer& bob = AddPlayer();
        bob.Do([](GameServices& game) { game.SharedPlayer.GetPlayer()->Name.Set("<i>Bob</i>"); });
        return bob;
    }
};

TEST_F(ChatFeedTest, EachEntryShowsOnceOldestFirstAndAPlayersWordsAsWritten) {
    FoundCommunity();
    UseScreens();
    OtherPlayer& bob = AddBob();
    As(bob, [&](GameServices& game) { return game.Groups.JoinGroup(GroupId); });
    Say(bob, "<b>first</b>");
    Say(bob, "second");

    OpenChat();
    EXPECT_THAT(ChatItems(), ElementsAre("<i>Bob</i> has joined the group!", "<b>first</b>", "second"));
    // Child 0 is the status line about joining, so child 1 is Bob's first message.
    EXPECT_EQ(ShownText(Named("Speaker", Named("ChatMessages").Children()[1])), "<i>Bob</i>");
    // The entry's id is the moment it was stored, in milliseconds; the chat shows the second.
    const auto& entries = Game().ActivityLog.GetActivityLog()->LogItems.Items();
    EXPECT_EQ(TextOf(Named("Sent", Named("ChatMessages").Children()[2])),
              "Time Sent: " + TimeHelper::FormatDateString(entries.back()->Id / 1000));

    // Hidden, the chat goes on taking the feed; shown again, it repeats nothing.
    Chat->SetActive(false);
    Say(bob, "third");
    Chat->SetActive(true);
    Settle();
    EXPECT_THAT(ChatItems(), ElementsAre("<i>Bob</i> has joined the group!", "<b>first</b>", "second", "third"));

    // One who has left is named by their id.
    const std::string bobId = bob.Id();
    // The id was copied beforehand, and the entry is read from Ann's log, since Bob's own game has
    // moved on to another group.
    As(bob, [](GameServices& game) { return game.Groups.LeaveGroup(); });
    const auto latest = Game().ActivityLog.GetActivityLog()->LatestLogItem.Value();
    // Makes sure that the newest entry is Bob's leaving before its wording is compared.
    ASSERT_EQ(latest->PlayerId, bobId);
    EXPECT_EQ(ChatItems().back(), bobId + " has left the group");
}

TEST_F(ChatFeedTest, JoiningAGroupEmptiesTheListAndShowsTheNewFeedOnceOldestFirst) {
    Start();
    UseScreens();
    Settle();
    OtherPlayer& bob = AddBob();
    As(bob, [](GameServices& game) { return game.Groups.SetGroupName("Meadow"); });
    Say(bob, "one");
    Say(bob, "two");
    OpenChat();
    // Taken before the join, to show that Ann's own group had put nothing in the list; the check
    // itself waits until the end.
    const auto ownEntries = ChatItems();

    const std::string meadow = bob.Game().Groups.GetGroup()->Id.Value();
    ASSERT_FALSE(Await(Groups().JoinGroup(meadow)).HasError());
    Settle();
    const std::string ann = Game().SharedPlayer.GetPlayer()->Name.Value();
    // Both lines were written before Ann joined, so the new feed brings its history and then her
    // own arrival.
    EXPECT_THAT(ChatItems(), ElementsAre("one", "two", ann + " has joined the group!"));
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ownEntries.empty()) << ownEntries.front();
}

TEST_F(ChatFeedTest, ABlankLineIsNotSentAndEmotesShowTheirSenderAndPictureOrTheDefault) {
    FoundCommunity();
    UseScreens();
    OpenChat();
    SocialChatViewModel& chat = ChatViewModel();

    // Three spaces count as blank: the dialog stays open. A real line closes it and empties the
    // field for the next one.
    chat.OpenWriteDialog();
    chat.WriteDialogText.Set("   ");
    chat.SendWriteDialog();
    EXPECT_TRUE(chat.ShowWriteDialog.Value());
    chat.WriteDialogText.Set("Hello");
    chat.SendWriteDialog();
    EXPECT_FALSE(chat.ShowWriteDialog.Value());
    EXPECT_EQ(chat.WriteDialogText.Value(), "");

    chat.OpenEmoji();
    ASSERT_FALSE(chat.Emotes.Items().empty());
    chat.Emotes.Items().back()->ClickButton(); // the last by name: "Wave"
    EXPECT_FALSE(chat.ShowEmojiWindow.Value());
    OtherPlayer& bob = AddMember();
    Await(bob.Do([](GameServices& game) {
        // No picture goes by the name "Shrug", so this entry falls back to the default icon
        // expected below, while "Wave" has its own.
        return game.ActivityLog.LogActivity(ActivityLogCategory::ChatEmote, game.SharedPlayer.GetPlayer(), "Shrug", {});
    }));
    Settle();
    const std::vector<std::string> items = ChatItems();
    // Bob's joining adds a status between Ann's emote and his, so his is looked up from the back.
    // The check on the size keeps the indexing below within the list.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], "Hello");
    EXPECT_EQ(items[1], "UI/Chat/Emotes/Wave");
    EXPECT_EQ(items.back(), "UI/R4 UI Assets/Icons/icon-chat-emoji");

    // An emote is signed like a line: the player's own stands on their side in their colour, another's under its
    // sender's name.
    const auto entries = Named("ChatMessages").Children();
    // ChatItems gives one string per child, so entry 1 here is the "Wave" of items[1]. The cast to
    // a reference throws if that entry is no emote.
    const auto& own = dynamic_cast<ChatEmoteViewModel&>(*entries[1]->GetComponent<ViewBase>()->DataContext());
    EXPECT_TRUE(Named("OwnSide", entries[1]).IsActive());
    EXPECT_FALSE(Named("OthersSide", entries[1]).IsActive());
    EXPECT_EQ(own.ChatMessageColourHex.Value(), "#00FFFF");
    EXPECT_EQ(ShownText(Named("Speaker", entries.back())), bob.Game().SharedPlayer.GetPlayer()->Name.Value());
    EXPECT_TRUE(Named("OthersSide", entries.back()).IsActive());
    EXPECT_TRUE(TextOf(Named("Sent", entries.back())).starts_with("Time Sent: "));
}

TEST_F(ChatFeedTest, TheWritingPanelMovesWhileItsFieldHasTheKeyboard) {
    FoundCommunity();
    UseScreens();
    OpenChat();
    SocialChatViewModel& chat = ChatViewModel();
    chat.OpenWriteDialog();
    Settle();
    TextField& field = *Named("WriteField").GetComponent<TextField>();
    Input& input = TheEngine.GetInput();

    field.Focus();
    // No frame runs between the focus change and the check: the view model has to follow within
    // the call itself.
    EXPECT_TRUE(chat.MoveWriteDialog.Value());
    input.SetFocus(nullptr);
    EXPECT_FALSE(chat.MoveWriteDialog.Value());
    // Closing the panel while the player writes takes the keyboard away as well.
    field.Focus();
    // Opening the emotes closes the writing panel. Frames are run before the focus is checked,
    // unlike above.
    chat.OpenEmoji();
    Settle();
    EXPECT_FALSE(chat.MoveWriteDialog.Value());
    EXPECT_EQ(input.Focus(), nullptr);
}

TEST_F(ChatFeedTest, TheTradeButtonFollowsThePermissionAndTheWait) {
    // The pie costs five berries, the same object and amount that the trade further down asks for.
    Sheet("TaskChainDefinition", R"({"Pie": [{"id": "Pie1", "complete_cost": "RR:R:MergeObject:MO_Berry1:5"}]})");
    // Trading comes with the third level.
    Sheet("FeatureDefinition", R"([{"id": "F_Trade", "feature": "SocialTrade", "enabled": true}])");
    Sheet("PermissionGroupDefinition", R"([{"id": "PG_Trade", "features": "F_Trade"}])");
    // The level is found through the sheets: level 3 rewards PG_Trade, which holds F_Trade, which
    // is SocialTrade. That 3 fills the {0} of the tooltip.
    Sheet("PlayerLevelsDefinition", R"([{"level": 1, "xp_required": 10}, {"level": 2, "xp_required": 20},
        {"level": 3, "xp_required": 30, "rewards": "RR:G:PermissionGroup:PG_Trade:1"}])");
    Sheet("LocalizationDefinition",
          R"({"Texts": [{"Id": "LOC_CHAT_TRADE_OPENS_AT", "Content": "Trading opens at level {0}."}]})");
    FoundCommunity();
    UseScreens();
    Game().Permissions.RemovePermission(Feature::SocialTrade);
    OpenChat();
    EXPECT_TRUE(ChatViewModel().DisableTradeFeature.Value());
    EXPECT_EQ(ChatViewModel().TradeRequestTooltipDescription.Value(), "Trading opens at level 3.");
    // The locked form goes before the permission is granted, and the second one is opened with the
    // permission in place.
    Chat->Destroy();

    Game().Permissions.AddPermission(Feature::SocialTrade);
    OpenChat();
    SocialChatViewModel& chat = ChatViewModel();
    EXPECT_FALSE(chat.DisableTradeFeature.Value());
    ASSERT_TRUE(chat.AbleToTrade.Value());
    chat.OpenTrade();
    // Stops the test here if no form was opened, since back() needs an entry.
    ASSERT_EQ(Forms.Stack.size(), 1u);
    EXPECT_EQ(Forms.Stack.back().first, FormType::SocialTradeRequestForm);

    // The form's callback refreshes the button once the request is made.
    ASSERT_FALSE(Await(Game().Trades.CreateTrade({{"MO_Berry1", 5}})).HasError());
    std::any_cast<SocialTradeRequestState>(Forms.Stack.back().second).OnTradeInitiatedCallback();
    // Emptied so that the last check can tell that OpenTrade opens nothing during the wait.
    Forms.Stack.clear();
    Settle();
    EXPECT_FALSE(chat.AbleToTrade.Value());
    EXPECT_THAT(chat.TradeRequestTooltipDescription.Value(), testing::StartsWith("You can trade again in: <b>"));
    chat.OpenTrade();
    EXPECT_TRUE(Forms.Stack.empty());
}

TEST_F(ChatFeedTest, ClosingTheChatBeforeTheFeedHasLoadedIsClean) {
    FoundCommunity();
    UseScreens();
    OtherPlayer& bob = AddMember();
    Say(bob, "hi");
    // Instantiated directly, because OpenChat would settle and let the feed load. A single frame
    // runs before the form is destroyed.
    GameObject& chat = TheEngine.GetTemplates().Get("Forms/SocialChatForm").Instantiate();
    RunFrames(1);
    chat.Destroy();
    Settle();
    // A line that arrives after the form has gone would reach whatever the form had left
    // subscribed; Ann's log must still take it.
    Say(bob, "still there?");
    EXPECT_EQ(Game().ActivityLog.GetActivityLog()->LatestLogItem.Value()->Content, "still there?");
}

} // namespace
} // namespace vallowyn

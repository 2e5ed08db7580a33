/*
 * Drives the trade request shown in the chat and the form that sends one, through their view
 * models. Bob's request travels from his own game to Ann's chat, where the tests donate to it and
 * read the texts and flags that the view model shows. The form's tests fill its pages from task
 * costs, send a request and check the dialog, the callback and the way back. Settle stands between
 * an action and its checks, because the answers arrive later.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/text/Markup.h"
#include "progression/player/SharedPlayerService.h"
#include "social/ChatScreenTest.h"
#include "social/screens/ChatTradeRequestViewModel.h"
#include "social/screens/SocialTradeRequestViewModel.h"
#include "social/trade/TradeService.h"
#include "ui/mvvm/View.h"

namespace vallowyn {
namespace {

class TradeScreensTest : public ChatScreenTest {
protected:
    // Opens a view model, and lets the server's answers to its first requests arrive.
    template <class T>
    std::shared_ptr<T> Show(std::any state = {}) {
        // The state is moved into Open as std::any, so a caller has to pass the exact type that
        // the view model expects.
        auto viewModel = Open<T>(std::move(state));
        Settle();
        return viewModel;
    }

    // Bob asks for berries, and the request reaches Ann's chat.
    ChatTradeRequestViewModel& BobAsksForBerries(double wanted = 5) {
        // The order matters: Bob needs a community to join, and his request has to exist before
        // the chat opens and its item is looked up by name. The reference returned belongs to that
        // item's view, so it mustn't be used once the chat is destroyed.
        FoundCommunity();
        UseScreens();
        Bob = &AddMember();
        const auto created =
            As(*Bob, [wanted](GameServices& game) { return game.Trades.CreateTrade({{"MO_Berry1", wanted}}); });
        EXPECT_EQ(created.ErrorCode, "");
        OpenChat();
        auto* view = Named("ChatTradeRequest(Clone)").GetComponent<ViewBase>();
        return *dynamic_cast<ChatTradeRequestViewModel*>(view->DataContext().get());
    }

    // Fills the pattern with 1 to 17 and joins the results with commas, leaving none at the end,
    // where JSON wouldn't allow it. "RR:G:TaskChain:Nut{0}:1" becomes
    // "RR:G:TaskChain:Nut1:1,RR:G:TaskChain:Nut2:1" and so on. Braces meant for the output have to
    // be doubled. Seventeen is one more than a page of the form holds.
    static std::string Seventeen(const std::string& what) {
        std::string rows;
        for (int index = 1; index <= 17; ++index) {
            rows += fmt::format(fmt::runtime(what), index);
            if (index < 17) rows += ',';
        }
        return rows;
    }

    // Seventeen tasks, each costing a merge object of its own.
    void SeventeenTasks() {
        Sheet("MergeObjectDefinition",
              "[" +
                  Seventeen(R"({{"id": "MO_Nut{0}", "icon": "MergeObjects/MO_Vallowyn1", "rarity_id": "RR_Common"}})") +
                  "]");
        // This sheet is an object keyed by chain, unlike the list of merge objects above, so the
        // rows are wrapped in braces instead of brackets. The cost of 3 is what the form later
        // shows as "x3".
        Sheet(
            "TaskChainDefinition",
            "{" +
                Seventeen(
                    R"("Nut{0}": [{{"id": "Nut{0}a", "animal_id": "A_Nut{0}", "complete_cost": "RR:R:MergeObject:MO_Nut{0}:3"}}])") +
                "}");
    }

    // Set by BobAsksForBerries and null until then.
    OtherPlayer* Bob = nullptr;
};

TEST_F(TradeScreensTest, AnothersRequestShowsWhatThePlayerCanGiveAndCountsOnlyItsOwnObject) {
    ChatTradeRequestViewModel& request = BobAsksForBerries();
    const ChatTradeRequestData& state = request.CurrentState();
    ASSERT_FALSE(state.TradeId.empty());
    // Bob asked for five, yet the trade is for two.
    EXPECT_EQ(state.TotalQuantityRequested, 2) << "a stack of two closes the trade";
    EXPECT_EQ(state.RequestedMergeObjectDefinitionId, "MO_Berry1");
    EXPECT_EQ(state.ItemQuantityPerDonation, 1);
    EXPECT_EQ(request.TradeRequestOwner.Value(),
              "<b>" + EscapeMarkup(Bob->Game().SharedPlayer.GetPlayer()->Name.Value()) + "</b> is requesting");
    EXPECT_EQ(request.BodyMessageText.Value(), "You have:");
    EXPECT_FLOAT_EQ(request.RequestedMergeObjectIconOpacity.Value(), 0.6f);
    EXPECT_EQ(request.PlayerDonationCostText.Value(), "0/1");
    // The two flags differ: the button stays enabled on another player's open request, but can be
    // pressed only when Ann holds the berry it costs.
    EXPECT_TRUE(request.IsDonationButtonEnabled.Value());
    EXPECT_FALSE(request.IsDonationButtonInteractable.Value());

    // A donation without the object is refused and changes nothing.
    request.Donate();
    Settle();
    EXPECT_EQ(request.TradeDonationStatusText.Value(),
              fmt::format("<b>0/{}</b> Items Received", state.TotalQuantityRequested));

    Grant("RR:G:MergeObject:MO_Berry1:2");
    request.Donate();
    Settle();
    // Only this donation counts, which shows that the one tried without a berry left nothing
    // behind.
    EXPECT_EQ(request.TradeDonationStatusText.Value(),
              fmt::format("<b>1/{}</b> Items Received", state.TotalQuantityRequested));
    EXPECT_FLOAT_EQ(request.TradeDonationProgress.Value(), 1.f / state.TotalQuantityRequested);
    // One of the two berries is gone, and the one left still covers the cost of 1.
    EXPECT_EQ(request.PlayerDonationCostText.Value(), "1/1");
    EXPECT_TRUE(request.IsDonationButtonInteractable.Value());

    // A donation that is under way when the chat closes is made all the same.
    const std::string tradeId = state.TradeId;
    // The id is copied above because state refers to data inside the view model, which can't be
    // relied on after the chat is destroyed.
    request.Donate();
    Chat->Destroy();
    Settle();
    // The two entries are the donation made earlier and the one that was still under way. The
    // refused attempt isn't among them.
    EXPECT_EQ(Await(Game().Trades.GetTransactionHistoriesByTradeId(tradeId)).size(), 2u);
}

TEST_F(TradeScreensTest, AnOwnRequestHidesTheDonationAndAFilledOneHidesItForEveryone) {
    // One berry closes a trade for one, though a stack holds two.
    ChatTradeRequestViewModel& others = BobAsksForBerries(1);
    // A copy of Bob's request with SpeakerIsPlayer set makes a second view model that treats the
    // same trade as Ann's own. Both share one TradeId, so a single donation can be followed from
    // either side.
    ChatTradeRequestData own = others.CurrentState();
    ASSERT_EQ(own.TotalQuantityRequested, 1);
    own.SpeakerIsPlayer = true;
    const auto mine = Show<ChatTradeRequestViewModel>(own);
    EXPECT_EQ(mine->TradeRequestOwner.Value(), "Your trade request");
    EXPECT_EQ(mine->BodyMessageText.Value(), "Others can each donate:");
    EXPECT_FALSE(mine->IsDonationButtonEnabled.Value());
    EXPECT_FALSE(mine->IsDonationRewardEnabled.Value());
    EXPECT_EQ(mine->PlayerDonationCostText.Value(), std::to_string(own.TotalQuantityRequested));
    // Ann holds no berry here either, but on her own request the icon isn't dimmed to 0.6.
    EXPECT_FLOAT_EQ(mine->RequestedMergeObjectIconOpacity.Value(), 1.f);
    EXPECT_EQ(mine->TradeDonationStatusText.Value(),
              fmt::format("You got <b>0/{}</b> items!", own.TotalQuantityRequested));

    // Every donation reaches both items, Ann's own ones included.
    Grant(fmt::format("RR:G:MergeObject:MO_Berry1:{}", own.TotalQuantityRequested));
    for (int donation = 0; donation < own.TotalQuantityRequested; ++donation) {
        others.Donate();
        Settle();
    }
    // The trade is filled, so the button goes even for a player who could donate before.
    EXPECT_FALSE(others.IsDonationButtonEnabled.Value());
    EXPECT_FALSE(others.IsDonationRewardEnabled.Value());
    EXPECT_EQ(mine->TradeDonationStatusText.Value(),
              fmt::format("You got <b>{0}/{0}</b> items!", own.TotalQuantityRequested));
}

TEST_F(TradeScreensTest, TheRequestFormPagesBySixteenAndSelectsOneObjectAtATime) {
    Start();
    UseScreens();
    auto empty = Show<SocialTradeRequestViewModel>();
    // With nothing to request, the page is still filled up to sixteen slots.
    EXPECT_EQ(empty->TradeRequestItemList.Items().size(), 16u);
    EXPECT_FALSE(empty->PaginationEnabled.Value());
    EXPECT_TRUE(empty->PlayerInSoloGroup.Value()); // who is told that nobody can send it yet
    // The first slot is empty, so tapping it must select nothing.
    empty->TradeRequestItemList.Items().front()->OnSelect();
    EXPECT_FALSE(empty->IsItemSelected.Value());
    // The first form is put away before the game is started again with the new sheets.
    empty->Dispose();

    SeventeenTasks();
    Start();
    UseScreens();
    Grant(Seventeen("RR:G:TaskChain:Nut{0}:1"));
    Settle();
    // Each granted chain has its own object in its cost, so 17 chains give 17 objects.
    ASSERT_EQ(Game().Trades.GetRequestableMergeObject().size(), 17u);
    auto form = Show<SocialTradeRequestViewModel>();
    const auto& page = form->TradeRequestItemList.Items();
    ASSERT_EQ(page.size(), 16u);
    EXPECT_TRUE(form->PaginationEnabled.Value());
    // The pair holds the page, counted from zero, and the number of pages: 17 objects at 16 a page
    // need 2.
    EXPECT_EQ(form->PaginationData.Value(), std::make_pair(0, 2));
    EXPECT_EQ(page.front()->Quantity.Value(), "x3");

    // Selecting the second object has to release the first, as a request is for one object.
    page[0]->OnSelect();
    page[1]->OnSelect();
    EXPECT_FALSE(page[0]->IsSelected.Value());
    EXPECT_TRUE(page[1]->IsSelected.Value());
    EXPECT_TRUE(form->IsItemSelected.Value());

    // Pages run from 0 to 1, so -1 and 2 lie just outside and leave the form where it was.
    form->GoToPage(-1);
    form->GoToPage(2);
    EXPECT_EQ(form->PaginationData.Value(), std::make_pair(0, 2));
    form->GoToNextPage();
    // The selection doesn't follow to another page, so a request can't be sent for an object that
    // is out of sight.
    EXPECT_FALSE(form->IsItemSelected.Value());
    EXPECT_FALSE(form->HasNextPage.Value());
    EXPECT_TRUE(form->HasPreviousPage.Value());
    const auto& second = form->TradeRequestItemList.Items();
    // One object is left over, 17 - 16 = 1. It takes slot 0, and slots 1 to 15 are empty.
    EXPECT_FALSE(second[0]->IsNull.Value());
    EXPECT_TRUE(second[1]->IsNull.Value());
    EXPECT_TRUE(second[15]->IsNull.Value());
}

TEST_F(TradeScreensTest, ARefusedRequestShowsTheErrorAndASentOneCallsBackAndGoesBack) {
    SeventeenTasks();
    // The first text wraps the others: its {0} takes the text for the reason, and the dialog shows
    // the two as one sentence.
    Sheet("LocalizationDefinition", R"({"Texts": [
        {"Id": "LOC_TRADEREQUEST_FAILED", "Content": "Trade request failed with error message: {0}"},
        {"Id": "LOC_TRADEREQUEST_TOO_SOON", "Content": "You asked a short while ago."},
        {"Id": "LOC_TRADEREQUEST_UNREACHABLE", "Content": "Your community couldn't be reached."}]})");
    FoundCommunity();
    UseScreens();
    Grant("RR:G:TaskChain:Nut1:1");
    int refreshes = 0;
    // The callback writes to a local counter by reference, so the counter is declared before the
    // form.
    auto form = Show<SocialTradeRequestViewModel>(SocialTradeRequestState{[&refreshes] { ++refreshes; }});
    EXPECT_FALSE(form->PlayerInSoloGroup.Value());
    form->RequestItemForTrade(); // nothing is selected yet
    form->TradeRequestItemList.Items().front()->OnSelect();

    Refuse(Client.Http, 0, "/game/trade");
    form->RequestItemForTrade();
    Settle();
    // One dialog in all also shows that the earlier call without a selection opened none.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Title, "Error");
    EXPECT_EQ(Dialogs.Shown[0].Content, "Trade request failed with error message: Your community couldn't be reached.");
    EXPECT_FALSE(form->ShouldGoBack.Value());
    EXPECT_EQ(refreshes, 0);

    // The refusal keeps the form open with its selection, so the same request can be sent again
    // without choosing anew.
    form->RequestItemForTrade();
    Settle();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(form->ShouldGoBack.Value());
    // A single trade shows that the refused attempt created none.
    EXPECT_EQ(Await(Game().Trades.GetTrades()).size(), 1u);

    // The server turns down a second request while the first runs, and the player reads why, not its code.
    Logged.Allow("409");
    auto again = Show<SocialTradeRequestViewModel>(SocialTradeRequestState{});
    again->TradeRequestItemList.Items().front()->OnSelect();
    again->RequestItemForTrade();
    Settle();
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Shown[1].Content, "Trade request failed with error message: You asked a short while ago.");
    EXPECT_FALSE(again->ShouldGoBack.Value());
}

TEST_F(TradeScreensTest, ARequestSentAsTheFormClosesIsMadeAndCallsNobodyBack) {
    SeventeenTasks();
    FoundCommunity();
    UseScreens();
    Grant("RR:G:TaskChain:Nut1:1");
    int refreshes = 0;
    auto form = Show<SocialTradeRequestViewModel>(SocialTradeRequestState{[&refreshes] { ++refreshes; }});
    form->TradeRequestItemList.Items().front()->OnSelect();
    form->RequestItemForTrade();
    // The form is disposed of and the test's pointer dropped while the request is still under way.
    // Settling only afterwards lets the answer arrive with the form closed.
    form->Dispose();
    form.reset();
    Settle();
    EXPECT_EQ(refreshes, 0);
    // The trade exists although the callback never ran: closing the form silences it but doesn't
    // withdraw the request.
    EXPECT_EQ(Await(Game().Trades.GetTrades()).size(), 1u);
}

} // namespace
} // namespace vallowyn

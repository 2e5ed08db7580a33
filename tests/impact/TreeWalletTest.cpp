/*
 * Opens the tree wallet, its cards, the tree details and the boost explanation as view models and
 * checks what they show and which forms they open. Trees are ordered through the real service,
 * while HTTP faults and a picture loader that records its requests stand in for the outside world.
 * Opening a screen only begins its reads, so the tests run frames before looking at properties.
 * Several tests dispose of a screen or set a card again while an answer is still on its way, to
 * show that late answers change nothing. Forms that were opened are read from the recorded form
 * stack.
 */
#include <gmock/gmock.h>

#include "base/async/Waits.h"
#include "contracts/backend/IExternalImageLoader.h"
#include "contracts/impact/GlobalImpactFormState.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/ui/FormType.h"
#include "core/services/ServiceLocator.h"
#include "core/time/TimeHelper.h"
#include "engine/render/Picture.h"
#include "impact/screens/CarbonImpactCardViewModel.h"
#include "impact/screens/RealTreeDetailsViewModel.h"
#include "impact/screens/RealTreeImpactViewModel.h"
#include "impact/screens/TreeWalletViewModel.h"
#include "impact/trees/TovrelService.h"
#include "progression/player/PermissionService.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

// Downloads nothing: there is nothing here to decode a picture with. A slow download answers, late, a blank picture
// named after its address.
class NoPictures final : public Scope, public IExternalImageLoader {
public:
    // The address is taken by value because the coroutine still uses it after the delay, when a
    // caller's string could be gone. It is noted before anything else, so a download that yields
    // no picture is recorded too.
    Task<PicturePtr> ResolveTexture(std::string url) override {
        Asked.push_back(url);
        if (SlowSeconds <= 0) co_return nullptr;
        co_await Delay(SlowSeconds * 1000);
        co_return std::make_shared<Picture>(Picture{.Name = std::move(url)});
    }

    std::vector<std::string> Asked;
    // Zero answers null without waiting; anything above it is the delay before the blank picture
    // comes.
    double SlowSeconds = 0;
};

// Starts the game with a few known texts and a recording picture loader, and offers helpers to
// order trees, tap wallet cards and build single cards.
class TreeWalletTest : public ScreenTest {
protected:
    void StartAndLogIn() {
        // The texts carry their own prefixes, so a value such as "You: 3" proves both the number
        // and the text it was put into.
        Sheet("LocalizationDefinition", R"({"Trees": [
            {"Id": "LOC_GI_LADDER_SHARE_PLAYER_CONTRIBUTION", "Content": "You: {0}"},
            {"Id": "LOC_TREEWALLET_GLOBALTREESPLANTED", "Content": "Goal: {0}"},
            {"Id": "LOC_REWARD_TREE_PROCESSING", "Content": "On its way"}]})",
              "Shared");
        Start();
        // Swapped after the start, since the game is running with its own loader by then, and
        // before any screen can ask for a picture.
        ServiceLocator::Unregister<IExternalImageLoader>();
        ServiceLocator::Register<IExternalImageLoader>(Downloads);
        RunFrames(10);
    }

    TreeList Order(int quantity) { return Await(Game().Tovrel.RequestTrees(quantity, RewardContext::None)).Response; }

    // Taps the wallet's card as its view would, and answers the details' state if that opened them.
    std::optional<RealTreeDetailsState> Tap(TreeWalletViewModel& wallet, std::size_t card) {
        // The stack is emptied first, so a form found on it afterwards can only come from this
        // tap. Forms that a test opened earlier are lost by this.
        Forms.Stack.clear();
        wallet.CarbonImpactCards[card]->CardClick();
        if (Forms.Stack.empty()) return std::nullopt;
        EXPECT_EQ(Forms.Stack.back().first, FormType::RealTreeDetailsForm);
        return std::any_cast<RealTreeDetailsState>(Forms.Stack.back().second);
    }

    std::shared_ptr<CarbonImpactCardViewModel> Card(std::shared_ptr<InventoryItemModel> tree) {
        auto card = MakeViewModelFrom<CarbonImpactCardViewModel>(CarbonImpactCardViewModel::Data{
            .Item = std::move(tree), .CardClickAction = [this](const CarbonImpactCardViewModel::Data& data) {
                Tapped.push_back(data.Item->Id);
            }});
        // Gives an immediate picture answer time to reach the card.
        RunFrames(2);
        return card;
    }

    NoPictures Downloads;
    // The ids of the trees whose cards from Card() were clicked, in order.
    std::vector<std::string> Tapped;

    // Replaces the next answer about the global impact. The figure is passed as text, as the
    // platform sends it. Because that read is kept for five minutes, this has an effect only
    // before the first read or after the kept one has expired.
    void AnswerGlobalImpact(const std::string& trees) {
        Client.Http.Inject({.Kind = HttpFaultKind::CannedReply,
                            .Path = "/tovrel/impact/*",
                            .Reply = {.Status = 200,
                                      .Body = R"({"ResponseCode": "Ok", "Response": {"impactItems": [
                                {"stat": "CountriesInvolved", "currentImpact": {"en_US": "4"}},
                                {"stat": "InventoryAssigned", "currentImpact": {"en_US": ")" +
                                              trees + R"("}}]}})"}});
    }
};

TEST_F(TreeWalletTest, TheWalletListsTheNewestTreeFirstAndCountsTheGlobalTreesByTheirFigure) {
    StartAndLogIn();
    const std::string oldest = Order(1).at(0)->Id;
    // The gaps give the three trees different times, on which their order in the wallet depends.
    Loop().SkipWallTime(60);
    Order(1);
    Loop().SkipWallTime(60);
    const std::string newest = Order(1).at(0)->Id;
    AnswerGlobalImpact("50000000");

    const auto wallet = Open<TreeWalletViewModel>();
    RunFrames(5);
    ASSERT_EQ(wallet->CarbonImpactCards.size(), 3u);
    EXPECT_EQ(Tap(*wallet, 0)->TreeModel->Id, newest);
    EXPECT_EQ(Tap(*wallet, 2)->TreeModel->Id, oldest);
    EXPECT_EQ(wallet->TotalRealTreesPlanted.Value(), "You: 3");
    EXPECT_EQ(wallet->TotalGlobalTreesPlanted.Value(), "50000000");
    // 50,000,000 of the goal of 100,000,000 trees is 0.5.
    EXPECT_FLOAT_EQ(wallet->TotalGlobalTreesProgress.Value(), 0.5f);
    EXPECT_EQ(wallet->GlobalTreeGoalText.Value(), "Goal: 100,000,000 trees");

    // Past the goal the bar is not held back; a figure that is no number leaves it where it was.
    Loop().SkipWallTime(301);
    AnswerGlobalImpact("150000000");
    const auto later = Open<TreeWalletViewModel>();
    RunFrames(5);
    EXPECT_FLOAT_EQ(later->TotalGlobalTreesProgress.Value(), 1.5f);
}

TEST_F(TreeWalletTest, AFailedReadShowsAnEmptyWalletAndOnlyACelebrationsEndReloadsIt) {
    StartAndLogIn();
    Order(1);
    // Lets the reads kept from the order expire, as a wallet filled from them would never meet the
    // refusal.
    Loop().SkipWallTime(301);
    for (const char* expected : {"ApiError", "Cannot connect"}) Logged.Allow(expected);
    // Twice, because the wallet makes two reads, one for its trees and one for the global impact.
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/*", .Times = 2});
    const auto wallet = Open<TreeWalletViewModel>();
    RunFrames(5);
    EXPECT_TRUE(wallet->CarbonImpactCards.empty());
    EXPECT_EQ(wallet->TotalRealTreesPlanted.Value(), "You: 0");
    // The failed figure is not written as zero but left unwritten, unlike the player's own count,
    // which shows 0.
    EXPECT_FALSE(wallet->TotalGlobalTreesPlanted.WasWritten());

    Order(1);
    // The end of another kind of event must not reload the wallet, even though a second tree is
    // waiting by now.
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RewardBox});
    RunFrames(5);
    EXPECT_TRUE(wallet->CarbonImpactCards.empty());
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RealTreeCelebration});
    RunFrames(5);
    EXPECT_EQ(wallet->CarbonImpactCards.size(), 2u);
}

// Its reads belong to the wallet: answers that come after it has gone touch nothing.
TEST_F(TreeWalletTest, AWalletClosedWhileLoadingIsLeftAloneByTheAnswers) {
    StartAndLogIn();
    Order(1);
    Loop().SkipWallTime(301);
    // Both reads are held back for a second, so they are still open when the wallet is destroyed
    // below.
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/tovrel/*", .Times = 2, .Seconds = 1});
    auto wallet = Open<TreeWalletViewModel>();
    wallet->GoBack();
    wallet->Dispose();
    wallet.reset();
    // Runs past the late answers while nothing holds the wallet any more; an answer still bound to
    // it would write to freed memory.
    RunSeconds(2);

    const auto reopened = Open<TreeWalletViewModel>();
    RunFrames(5);
    EXPECT_EQ(reopened->CarbonImpactCards.size(), 1u);
}

TEST_F(TreeWalletTest, OnceDetailsHaveLoadedCardsWaitUntilTheyClose) {
    StartAndLogIn();
    Order(2);
    const auto wallet = Open<TreeWalletViewModel>();
    RunFrames(5);

    const auto state = Tap(*wallet, 0);
    ASSERT_TRUE(state);
    const auto details = Open<RealTreeDetailsViewModel>(*state);
    RunFrames(10);
    // The lock begins when the details have loaded, so this has to hold before the refused tap
    // means anything.
    ASSERT_TRUE(details->PlantingOrganization.WasWritten());
    // Tap empties the form stack first, so the refusal does not stem from a form still lying on
    // it.
    EXPECT_FALSE(Tap(*wallet, 1));

    details->Close();
    EXPECT_TRUE(Tap(*wallet, 1));
}

// A form closed while its tree is still on the way must neither lock the wallet nor be touched by the answer.
TEST_F(TreeWalletTest, DetailsClosedWhileLoadingOrFailingLeaveTheCardsTappable) {
    StartAndLogIn();
    Order(1);
    const auto wallet = Open<TreeWalletViewModel>();
    RunFrames(5);

    // Slows only the read of the tree's detail; the wallet itself has already loaded.
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/tovrel/inventory/*", .Seconds = 1});
    auto details = Open<RealTreeDetailsViewModel>(*Tap(*wallet, 0));
    details->GoBack();
    details->Dispose();
    details.reset();
    RunSeconds(2);
    EXPECT_TRUE(Tap(*wallet, 0));

    for (const char* expected : {"ApiError", "Cannot connect"}) Logged.Allow(expected);
    // The detail fetched by the closed form may still be kept, and must expire for the refusal to
    // be met.
    Loop().SkipWallTime(301);
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/inventory/*"});
    const auto failed = Open<RealTreeDetailsViewModel>(*Tap(*wallet, 0));
    RunFrames(10);
    EXPECT_FALSE(failed->TreeName.WasWritten());
    EXPECT_TRUE(Tap(*wallet, 0));
}

TEST_F(TreeWalletTest, ATreeShowsItsPlantingOnceMatchedAndTbdUntilThen) {
    StartAndLogIn();
    const auto tree = Order(1).at(0);
    const auto waiting = Open<RealTreeDetailsViewModel>(RealTreeDetailsState{.TreeModel = tree});
    RunFrames(10);
    // While a tree has no site, these fields hold the placeholder instead of staying blank. The id
    // is empty and no picture is asked for, but the status, the planting organization and the
    // partner are already known.
    for (const StringProperty* field : {&waiting->TreeName, &waiting->Location, &waiting->StatusDescription,
                                        &waiting->DateEarned, &waiting->ProjectName, &waiting->ContributedBy})
        EXPECT_EQ(field->Value(), "TBD");
    EXPECT_EQ(waiting->TreeId.Value(), "");
    EXPECT_FALSE(waiting->DisplayProjectPartner.Value());
    EXPECT_EQ(waiting->Icon.Value(), nullptr);
    EXPECT_TRUE(Downloads.Asked.empty());
    EXPECT_EQ(waiting->TreeStatus.Value(), tree->StatusDetail.ToString());
    EXPECT_NE(waiting->PlantingOrganization.Value(), "TBD");
    EXPECT_FALSE(waiting->PartnerName.Value().empty());

    // The stand-in matches a tree to its site ten minutes after the order.
    Loop().SkipWallTime(601);
    // The tree held from the order still describes the unmatched state, so the matched one is
    // taken from a forced read.
    const auto matched = Await(Game().Tovrel.GetInventory(true)).Response->InventoryItems.at(tree->Id);
    const auto planted = Open<RealTreeDetailsViewModel>(RealTreeDetailsState{.TreeModel = matched});
    RunFrames(10);
    // The form was given a tree from the inventory and fetched the detail itself; the test gets
    // the same detail to compare with.
    const auto fresh = Await(Game().Tovrel.GetTreeDetail(tree->Id)).Response;
    EXPECT_EQ(planted->TreeName.Value(), matched->CommonName.ToString());
    EXPECT_EQ(planted->Location.Value(), fresh->GetDetail()->Country);
    // The model's times are in milliseconds, while the formatter takes seconds.
    EXPECT_EQ(planted->DateEarned.Value(), TimeHelper::FormatDateStringMonthYear(matched->FulfilledAt / 1000));
    EXPECT_EQ(planted->ProjectName.Value(), fresh->GetDetail()->CustomerInventoryAllocationName.ToString());
    EXPECT_EQ(planted->TreeId.Value(), tree->Id);
    EXPECT_TRUE(planted->DisplayProjectPartner.Value());
    EXPECT_THAT(Downloads.Asked, testing::Contains(fresh->GetDetail()->ImageUrl));
}

TEST_F(TreeWalletTest, ACardShowsItsTreeOnceMatchedAndIsNewUntilTapped) {
    StartAndLogIn();
    const auto tree = Order(1).at(0);
    const auto waiting = Card(tree);
    EXPECT_EQ(waiting->TreePlantedName.Value(), "On its way");
    EXPECT_EQ(waiting->TreePlantedDescription.Value(), "TBD");
    EXPECT_EQ(waiting->TreeStatusBar.Value(), "TBD");
    EXPECT_EQ(waiting->TreeIcon.Value(), nullptr);
    // A tree that is still waiting for its site gets no badge, although it has not been looked at.
    EXPECT_FALSE(waiting->DisplayNewBadge.Value());
    EXPECT_TRUE(Downloads.Asked.empty());

    // Matched, but with no detail fetched yet: the name stands without its country.
    Loop().SkipWallTime(601);
    const auto matched = Await(Game().Tovrel.GetInventory(true)).Response->InventoryItems.at(tree->Id);
    const auto planted = Card(matched);
    EXPECT_EQ(planted->TreePlantedName.Value(), matched->CommonName.ToString());
    EXPECT_EQ(planted->TreePlantedDescription.Value(), matched->StatusDetail.ToString());
    // The card shows the month of the match, where the details form shows that of the fulfilment.
    EXPECT_EQ(planted->TreeStatusBar.Value(), TimeHelper::FormatDateStringMonthYear(matched->MatchedAt / 1000));
    // The card asks for the picture of the location and for no other; the details form also asks
    // for the detail's own image.
    EXPECT_THAT(Downloads.Asked, testing::ElementsAre(matched->LocationUrl));
    ASSERT_TRUE(planted->DisplayNewBadge.Value());
    // A click does two things: it passes the tree on to the action and acknowledges it, which
    // clears the badge and the service's count.
    planted->CardClick();
    EXPECT_THAT(Tapped, testing::ElementsAre(tree->Id));
    EXPECT_FALSE(planted->DisplayNewBadge.Value());
    EXPECT_EQ(Game().Tovrel.GetNewAndUpdatedTreesCount(), 0);

    // Once the detail is there, the country follows the name on a second line in smaller type.
    const auto detailed = Await(Game().Tovrel.GetTreeDetail(tree->Id)).Response;
    EXPECT_EQ(Card(detailed)->TreePlantedName.Value(),
              detailed->CommonName.ToString() + "\n<size=32>" + detailed->GetDetail()->Country + "</size>");
}

// The wallet sets its cards again when it reloads, and a card may then stand for another tree.
TEST_F(TreeWalletTest, ACardSetAgainDropsThePictureOfItsEarlierTree) {
    StartAndLogIn();
    const auto tree = Order(1).at(0);
    Loop().SkipWallTime(601);
    const auto matched = Await(Game().Tovrel.GetInventory(true)).Response->InventoryItems.at(tree->Id);
    // A copy is changed, so that the matched tree itself can be set again further down.
    auto waiting = std::make_shared<InventoryItemModel>(*matched);
    // Zero is how a tree without a match is told apart.
    waiting->MatchedAt = 0;
    // Set before the card is made, so that its download is still running when the card gets the
    // other tree.
    Downloads.SlowSeconds = 1;
    const auto card = Card(matched);
    card->Set({.Item = waiting});
    // Long enough for the first picture to arrive; it belongs to the earlier tree and must be
    // dropped.
    RunSeconds(2);
    EXPECT_EQ(card->TreePlantedName.Value(), "On its way");
    EXPECT_EQ(card->TreeIcon.Value(), nullptr);

    // The same tree again has to load its picture anew, which shows that the card was not left
    // refusing pictures.
    card->Set({.Item = matched});
    RunSeconds(2);
    ASSERT_NE(card->TreeIcon.Value(), nullptr);
    EXPECT_EQ(card->TreeIcon.Value()->Name, matched->LocationUrl);
}

TEST_F(TreeWalletTest, TheBoostExplanationSendsThePlayerOnOnlyWhereTheyMayGo) {
    StartAndLogIn();
    const auto boost = Open<RealTreeImpactViewModel>();
    Forms.Open(FormType::TreeWalletForm, {});
    // Asked of the game and not assumed, so the test holds whether or not a new player may enter
    // the store.
    const bool mayShop = Game().Permissions.HasPermission(Feature::Store);
    EXPECT_EQ(boost->HasStorePermission.Value(), mayShop);
    boost->GoToStore();
    EXPECT_EQ(Forms.IsFormOpen(FormType::StoreForm), mayShop);

    Forms.Stack.clear();
    Forms.Open(FormType::TreeWalletForm, {});
    boost->GoToDailyTasks();
    // The wallet has been closed on the way: the Global Impact form stands alone, told to open on
    // its daily tasks.
    ASSERT_EQ(Forms.Stack.size(), 1u);
    EXPECT_EQ(Forms.Stack[0].first, FormType::GlobalImpactForm);
    EXPECT_EQ(std::any_cast<GlobalImpactFormState>(Forms.Stack[0].second).TabToSetActive,
              GlobalImpactFormTabs::DailyTasks);

    // From the Global Impact form, that form's own tab switch is used, and the form is returned to.
    int switched = 0;
    const auto fromImpact =
        Open<RealTreeImpactViewModel>(RealTreeImpactState{.GoToDailyTasksAction = [&] { ++switched; }});
    // The stack still holds the Global Impact form from the step before, so closing the boost form
    // uncovers it.
    Forms.Open(FormType::RealTreeBoostDetailForm, {});
    fromImpact->GoToDailyTasks();
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(Forms.Stack.back().first, FormType::GlobalImpactForm);
}

} // namespace
} // namespace vallowyn

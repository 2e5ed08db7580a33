#include <gmock/gmock.h>

#include "contracts/backend/IExternalImageLoader.h"
#include "contracts/impact/GlobalImpactFormState.h"
#include "contracts/impact/ITovrelService.h"
#include "core/services/ServiceLocator.h"
#include "core/time/TimeHelper.h"
#include "impact/screens/RealTreeDetailsViewModel.h"
#include "impact/screens/RealTreeImpactViewModel.h"
#include "impact/screens/TreeWalletViewModel.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

// Downloads no picture: there is nothing here to decode one with.
class NoPictures final : public Scope, public IExternalImageLoader {
public:
    Task<PicturePtr> ResolveTexture(std::string url) override {
        Asked.push_back(std::move(url));
        co_return nullptr;
    }

    std::vector<std::string> Asked;
};

class TreeWalletTest : public ScreenTest {
protected:
    void StartAndLogIn() {
        Sheet("LocalizationDefinition", R"({"Trees": [
            {"Id": "LOC_GI_LADDER_SHARE_PLAYER_CONTRIBUTION", "Content": "You: {0}"},
            {"Id": "LOC_TREEWALLET_GLOBALTREESPLANTED", "Content": "Goal: {0}"}]})",
              "Shared");
        Start();
        ServiceLocator::Unregister<IExternalImageLoader>();
        ServiceLocator::Register<IExternalImageLoader>(Downloads);
        RunFrames(10);
    }

    TreeList Order(int quantity) { return Await(Game().Tovrel.RequestTrees(quantity, RewardContext::None)).Response; }

    // Taps the wallet's card as its view would, and answers the details' state if that opened them.
    std::optional<RealTreeDetailsState> Tap(TreeWalletViewModel& wallet, std::size_t card) {
        Forms.Stack.clear();
        wallet.CarbonImpactCards[card]->CardClick();
        if (Forms.Stack.empty()) return std::nullopt;
        EXPECT_EQ(Forms.Stack.back().first, FormType::RealTreeDetailsForm);
        return std::any_cast<RealTreeDetailsState>(Forms.Stack.back().second);
    }

    NoPictures Downloads;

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
    Loop().SkipWallTime(301);
    for (const char* expected : {"ApiError", "Cannot connect"}) Logged.Allow(expected);
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/*", .Times = 2});
    const auto wallet = Open<TreeWalletViewModel>();
    RunFrames(5);
    EXPECT_TRUE(wallet->CarbonImpactCards.empty());
    EXPECT_EQ(wallet->TotalRealTreesPlanted.Value(), "You: 0");
    EXPECT_FALSE(wallet->TotalGlobalTreesPlanted.WasWritten());

    Order(1);
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RewardBox});
    RunFrames(5);
    EXPECT_TRUE(wallet->CarbonImpactCards.empty());
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RealTreeCelebration});
    RunFrames(5);
    EXPECT_EQ(wallet->CarbonImpactCards.size(), 2u);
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
    ASSERT_TRUE(details->PlantingOrganization.WasWritten());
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

    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/tovrel/inventory/*", .Seconds = 1});
    auto details = Open<RealTreeDetailsViewModel>(*Tap(*wallet, 0));
    details->GoBack();
    details->Dispose();
    details.reset();
    RunSeconds(2);
    EXPECT_TRUE(Tap(*wallet, 0));

    for (const char* expected : {"ApiError", "Cannot connect"}) Logged.Allow(expected);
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
    const auto matched = Await(Game().Tovrel.GetInventory(true)).Response->InventoryItems.at(tree->Id);
    const auto planted = Open<RealTreeDetailsViewModel>(RealTreeDetailsState{.TreeModel = matched});
    RunFrames(10);
    const auto fresh = Await(Game().Tovrel.GetTreeDetail(tree->Id)).Response;
    EXPECT_EQ(planted->TreeName.Value(), matched->CommonName.ToString());
    EXPECT_EQ(planted->Location.Value(), fresh->GetDetail()->Country);
    EXPECT_EQ(planted->DateEarned.Value(), TimeHelper::FormatDateStringMonthYear(matched->FulfilledAt / 1000));
    EXPECT_EQ(planted->ProjectName.Value(), fresh->GetDetail()->CustomerInventoryAllocationName.ToString());
    EXPECT_EQ(planted->TreeId.Value(), tree->Id);
    EXPECT_TRUE(planted->DisplayProjectPartner.Value());
    EXPECT_THAT(Downloads.Asked, testing::Contains(fresh->GetDetail()->ImageUrl));
}

TEST_F(TreeWalletTest, TheBoostExplanationSendsThePlayerOnOnlyWhereTheyMayGo) {
    StartAndLogIn();
    const auto boost = Open<RealTreeImpactViewModel>();
    Forms.Open(FormType::TreeWalletForm, {});
    const bool mayShop = Game().Permissions.HasPermission(Feature::Store);
    EXPECT_EQ(boost->HasStorePermission.Value(), mayShop);
    boost->GoToStore();
    EXPECT_EQ(Forms.IsFormOpen(FormType::StoreForm), mayShop);

    Forms.Stack.clear();
    Forms.Open(FormType::TreeWalletForm, {});
    boost->GoToDailyTasks();
    ASSERT_EQ(Forms.Stack.size(), 1u);
    EXPECT_EQ(Forms.Stack[0].first, FormType::GlobalImpactForm);
    EXPECT_EQ(std::any_cast<GlobalImpactFormState>(Forms.Stack[0].second).TabToSetActive,
              GlobalImpactFormTabs::DailyTasks);

    // From the Global Impact form, that form's own tab switch is used, and the form is returned to.
    int switched = 0;
    const auto fromImpact =
        Open<RealTreeImpactViewModel>(RealTreeImpactState{.GoToDailyTasksAction = [&] { ++switched; }});
    Forms.Open(FormType::RealTreeBoostDetailForm, {});
    fromImpact->GoToDailyTasks();
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(Forms.Stack.back().first, FormType::GlobalImpactForm);
}

} // namespace
} // namespace vallowyn

#include "animals/AnimalService.h"
#include "contracts/island/IOfflineAccumulationService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/OfflineFormStates.h"
#include "contracts/ui/RewardAnimationEvent.h"
#include "economy/resources/ResourceService.h"
#include "economy/vip/VIPService.h"
#include "island/clock/OfflineAccumulationService.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"
#include "island_view/IslandViewTest.h"
#include "island_view/offline/OfflineAccumulationViewModel.h"
#include "island_view/offline/OfflineWatchViewModel.h"
#include "progression/player/PermissionService.h"

namespace vallowyn {
namespace {

// A coin bush pays 10 leaves a minute and collects by itself; doubling the payout costs a gem per 100 seconds away.
class OfflineReturn : public IslandViewTest {
protected:
    OfflineReturn() {
        Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600,
            "offline_accumulation_max_idle_currency_amount": 5000,
            "offline_accumulation_hard_currency_formula": "OfflineTimeInSeconds / 100"})");
        SheetCoinBush(true);
        Sheet("FeatureDefinition", R"([{"id": "F_Offline", "feature": "OfflineAccumulation", "enabled": true},
            {"id": "F_Store", "feature": "Store", "enabled": true}])");
    }

    void SetUp() override {
        StartGame();
        Game().Plantables.CreatePlantable("P_Coin", "N_Test");
        Game().Animals.GrantXP("A_Fox", 1, RewardContext::None);
        Game().Permissions.AddPermission(Feature::OfflineAccumulation);
        Watch = Open<OfflineWatchViewModel>();
        RunUntil([this] { return !Watch->IsChecking(); });
    }

    // The player leaves for so long and comes back; the game regains its focus as often as asked.
    void ReturnAfter(double seconds, int regains = 1) {
        Save();
        Loop().SkipWallTime(seconds);
        for (int regain = 0; regain < regains; ++regain) MessageBroker::Default().Publish(AppFocusChangedEvent{true});
        RunUntil([this] { return !Watch->IsChecking(); });
    }

    // The pop-up that the queue's turn opened.
    std::shared_ptr<OfflineAccumulationViewModel> PopUp() {
        auto opened = std::ranges::find(Forms.Stack, FormType::OfflineAccumulationForm, &NotedForms::Opened::Type);
        if (opened == Forms.Stack.end()) throw std::runtime_error("The pop-up was not opened");
        return Open<OfflineAccumulationViewModel>(opened->State);
    }

    long Count(UIEventType type) const { return std::ranges::count(Finished, type); }

    std::shared_ptr<OfflineWatchViewModel> Watch;
};

TEST_F(OfflineReturn, TwoHoursAwayOfferTheirLeavesWhichAreClaimedOnceAndSaved) {
    ReturnAfter(7200);
    EXPECT_EQ(std::ranges::count(Requested, UIEventType::OfflineAccumulation), 1);
    const auto popUp = PopUp();
    EXPECT_EQ(popUp->AwayFor.Value(), "You were away for 2h");
    EXPECT_EQ(popUp->IdleCurrencyAmount.Value(), "1.2K");
    EXPECT_EQ(popUp->HardCurrencyAmount.Value(), "72");
    EXPECT_TRUE(popUp->ShowBoostButton.Value());
    EXPECT_FALSE(popUp->CanAffordBoost.Value());

    popUp->ClaimClicked();
    popUp->ClaimClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), 1200);
    EXPECT_EQ(Count(UIEventType::OfflineAccumulation), 1);
    EXPECT_TRUE(popUp->ShouldGoBack.Value());
    RunUntil([this] { return SavedSection("Shared/resources").value_or("").find("1200") != std::string::npos; });
    EXPECT_FALSE(Watch->IsPopUpPending());
}

TEST_F(OfflineReturn, ADoubleClaimAsksWhatThePlayerCanAffordOnTheTap) {
    Game().Permissions.AddPermission(Feature::Store);
    ReturnAfter(7200);
    const auto popUp = PopUp();
    popUp->ClaimDoubleClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), 0);
    EXPECT_TRUE(Forms.IsFormOpen(FormType::DiamondTopUpForm)) << "without gems, the top-up opens over the pop-up";
    EXPECT_EQ(Count(UIEventType::OfflineAccumulation), 0);

    Grant("RR:G:Resource:R_HardCurrency:100");
    popUp->ClaimDoubleClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), 2400);
    EXPECT_EQ(Balance("R_HardCurrency"), 28);
    EXPECT_EQ(Count(UIEventType::OfflineAccumulation), 1);
}

// The bush stood still the whole time: the pop-up says how long the player was away, and offers no doubling of
// nothing, neither on its button nor by a tap that charges for it.
TEST_F(OfflineReturn, AReturnThatGatheredNothingOffersNothingToDouble) {
    Grant("RR:G:Resource:R_HardCurrency:100");
    for (const auto& generator : Game().Generators.GetGenerators()) Game().Generators.SetPause(generator->Guid, true);
    ReturnAfter(7200);
    const auto popUp = PopUp();
    EXPECT_EQ(popUp->AwayFor.Value(), "You were away for 2h");
    EXPECT_FALSE(popUp->HasForestCurrency.Value());
    EXPECT_FALSE(popUp->ShowBoostButton.Value());

    popUp->ClaimDoubleClicked();
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
    EXPECT_EQ(Balance("R_IdleCurrency"), 0);
}

TEST_F(OfflineReturn, APayoutThatWaitsForItsPopUpIsNeitherPaidSilentlyNorSettledTwice) {
    ReturnAfter(7200, 2);
    EXPECT_EQ(std::ranges::count(Requested, UIEventType::OfflineAccumulation), 1);

    ReturnAfter(60); // too short to offer anything, and settled silently were it not for the waiting pop-up
    EXPECT_EQ(Balance("R_IdleCurrency"), 0);

    PopUp()->ClaimClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), 1200) << "two hours, once; the minute since waits for its own claim";
}

TEST_F(OfflineReturn, AShortAbsenceIsSettledSilentlyAndAPopUpClosedUnclaimedStillEndsItsTurn) {
    ReturnAfter(300);
    EXPECT_TRUE(Requested.empty());
    EXPECT_EQ(Game().OfflineAccumulation.GetOfflineTime("Core"), 300);
    EXPECT_EQ(Balance("R_IdleCurrency"), 0) << "the bush keeps what it made, for the player to collect";

    ReturnAfter(3600);
    PopUp()->Dispose();
    EXPECT_EQ(Count(UIEventType::OfflineAccumulation), 1);
}

// Under the pass the leaves are raised by a quarter, to whole leaves, and the balance holds 1,000 of them.
class OfflineReturnUnderThePass : public OfflineReturn {
protected:
    OfflineReturnUnderThePass() {
        Sheet("ResourceDefinition", R"([
            {"id": "R_IdleCurrency", "maximum_qty": 1000, "tags": "Idle,Currency,Core",
             "vip_grant_multiplier_percentage": 1.25},
            {"id": "R_MergeCurrency", "maximum_qty": 1000000, "tags": "Merge,Currency,Core"},
            {"id": "R_AnimalCurrency", "maximum_qty": 1000000, "tags": "Animal,Currency,Core"},
            {"id": "R_HardCurrency", "maximum_qty": 1000000, "tags": "Hard,Currency,Core"}])");
    }

    void SetUp() override {
        OfflineReturn::SetUp();
        ASSERT_FALSE(Game().Vip.ActivateVIP(7).HasError());
        Grant("RR:G:Resource:R_HardCurrency:100");
        MessageBroker::Default().Subscribe<RewardAnimationEvent>(Owner, [this](const RewardAnimationEvent& event) {
            for (const Reward& reward : event.Rewards) Noticed.push_back(reward.Quantity);
        });
    }

    std::vector<double> Noticed;
};

// Seven minutes gather 70 leaves, which the pass makes 88: the doubling adds twice that, not the 175 that raising 140
// would give, and its notice says so.
TEST_F(OfflineReturnUnderThePass, TheDoubledClaimAddsTwiceWhatThePopUpShows) {
    ReturnAfter(420);
    const auto popUp = PopUp();
    EXPECT_EQ(popUp->IdleCurrencyAmount.Value(), "88");
    ASSERT_TRUE(popUp->ShowBoostButton.Value());
    popUp->ClaimDoubleClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), 176);
    EXPECT_EQ(Balance("R_HardCurrency"), 96);
    EXPECT_EQ(Noticed, std::vector<double>{176});
}

// Near the maximum the pop-up shows what still fits, which is what the claim and its notice add, and it offers no
// doubling that would add less than twice that.
struct NearTheMaximum {
    const char* Name;
    double Before;
    const char* Shown;
    bool Doubles;
    double After;
};

class OfflineReturnNearTheMaximum : public OfflineReturnUnderThePass,
                                    public testing::WithParamInterface<NearTheMaximum> {};

TEST_P(OfflineReturnNearTheMaximum, ThePopUpShowsWhatFitsAndOffersNoDoublingThatWouldNot) {
    const NearTheMaximum& test = GetParam();
    Game().Resources.AddResource("R_IdleCurrency", test.Before, RewardContext::Debug,
                                 {.DisableVipMultiplierForCurrencyTypes = {CurrencyType::R_IdleCurrency}});
    ReturnAfter(420);
    const auto popUp = PopUp();
    EXPECT_EQ(popUp->IdleCurrencyAmount.Value(), test.Shown);
    EXPECT_EQ(popUp->ShowBoostButton.Value(), test.Doubles);
    if (test.Doubles) {
        popUp->ClaimDoubleClicked();
    } else {
        popUp->ClaimClicked();
    }
    EXPECT_EQ(Balance("R_IdleCurrency"), test.After);
    EXPECT_EQ(Noticed, std::vector<double>{test.After - test.Before});
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflineReturnNearTheMaximum,
                         testing::Values(NearTheMaximum{"TheDoublingFits", 824, "88", true, 1000},
                                         NearTheMaximum{"OnlyOneClaimFits", 825, "88", false, 913},
                                         NearTheMaximum{"NotEvenOne", 950, "50", false, 1000}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OfflineReturn, WithoutThePermissionAReturnTicksNothing) {
    Game().Permissions.RemovePermission(Feature::OfflineAccumulation);
    ReturnAfter(7200);
    EXPECT_TRUE(Requested.empty());
    EXPECT_EQ(Game().OfflineAccumulation.GetOfflineTime("Core"), 0);
}

} // namespace
} // namespace vallowyn

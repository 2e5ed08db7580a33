/*
 * Takes the pass screen through a purchase for real money: the price comes from the local billing,
 * the store pays out the reward, and the time left on the pass decides whether the screen sells
 * another. The tests open the screen without a pass, with a few days left, and with too many left
 * for seven more. Time has to run after a press, because billing does not answer at once.
 */
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/IVIPService.h"
#include "core/time/TimeHelper.h"
#include "economy/screens/VIPPassViewModel.h"
#include "economy/store/IAPService.h"
#include "economy/vip/VIPService.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

// A pass of seven days, at most thirty, for real money, with a box at once and tree points raised by half.
class VIPPass : public ScreenTest {
protected:
    VIPPass() {
        Sheet("VIPConfigurationDefinition", R"({"default_length_in_days": 7, "maximum_length_in_days": 30,
                                                "instant_reward_box": "RR:G:RewardBox:RB_Vip:1"})");
        // The sheets refer to each other: the product vip names the item Pass, the cost of Pass
        // asks for the product vip, and its reward is seven days. A renamed id has to change in
        // each of them.
        Sheet("IAPDefinition", R"([{"id": "vip", "store_item_id": "Pass"}])");
        Sheet("StoreCategoryDefinition", R"([{"id": "SC_VIP", "content_style": "VIP", "content_type": "VIP"}])");
        Sheet("StoreItemsDefinition",
              R"({"SC_VIP": [{"id": "Pass", "cost": "RR:R:IAP:vip:1", "reward": "RR:G:VIP:VIP:7"}]})");
        Sheet("RewardBoxThemeDefinition", R"([{"id": "T_Gold", "open_icon_small": "🎁"}])");
        Sheet("RewardBoxDefinition", R"([{"id": "RB_Vip", "name": "LOC_RB_VIP", "theme_id": "T_Gold"}])");
        Sheet("ResourceDefinition", R"([
            {"id": "R_IdleCurrency", "maximum_qty": 1000000, "tags": "Idle,Currency,Core"},
            {"id": "R_SocialCurrency", "maximum_qty": 1000000},
            {"id": "R_MergeCurrency", "maximum_qty": 1000000, "tags": "Merge,Currency,Core"},
            {"id": "R_AnimalCurrency", "maximum_qty": 1000000, "tags": "Animal,Currency,Core"},
            {"id": "R_HardCurrency", "maximum_qty": 1000000, "tags": "Hard,Currency,Core"},
            {"id": "R_Trophy", "maximum_qty": 1000000},
            {"id": "R_SocialKey", "maximum_qty": 1000000},
            {"id": "R_TovrelPoints", "maximum_qty": 1000000, "tags": "Tovrel", "vip_grant_multiplier_percentage": 1.5}])");
        Sheet("FeatureDefinition", R"([{"id": "F_Money", "feature": "StoreAllowIAPPurchases",
                                        "initially_available": true, "enabled": true}])");
        // Other keys have no text here and show as themselves, which is why a test can expect
        // LOC_VIP_FASTERTREEPLANTING_COPY.
        Sheet("LocalizationDefinition", R"({"Vip": [{"Id": "LOC_VIP_TIMER_COPY", "Content": "Another {0}"},
                                                    {"Id": "LOC_BUTTON_PURCHASED", "Content": "Purchased"}]})");
        Client.Local.Billing.SetPrice("vip", 4.99);
        Client.Local.Sheets.SetUnattendedAnswer(true);
    }

    void Start() {
        ScreenTest::Start();
        // Waits until the product is known, as the screen's price depends on it.
        RunUntil([this] { return Game().Purchases.GetProduct("vip").has_value(); });
    }
};

TEST_F(VIPPass, APlayerWithoutThePassSeesItsPriceAndWhatItBrings) {
    Start();
    const auto pass = Open<VIPPassViewModel>();
    EXPECT_TRUE(pass->CanPurchaseVipPass.Value());
    EXPECT_EQ(pass->VipPassCost.Value(), "$4.99");
    EXPECT_EQ(pass->VipTimerText.Value(), "LOC_VIP_FASTERTREEPLANTING_COPY");
    ASSERT_TRUE(pass->BoxReward.Value());
    EXPECT_EQ(pass->BoxReward.Value()->RewardIcon.Value(), "🎁");
    EXPECT_TRUE(pass->HasRealTreeMultiplier.Value());
    EXPECT_EQ(pass->RealTreeMultiplierValue.Value(), "1.5");

    // Buying waits for billing, and the store's report closes the screen.
    pass->PurchaseVipPassButtonPressed();
    EXPECT_FALSE(pass->ShouldGoBack.Value());
    RunSeconds(2);
    EXPECT_TRUE(pass->ShouldGoBack.Value());
    EXPECT_TRUE(Game().Vip.GetVIP()->IsVIPActive());
}

TEST_F(VIPPass, AnActivePassShowsItsTimeLeftAndAFullOneCannotBeBought) {
    Start();
    ASSERT_FALSE(Game().Vip.ActivateVIP(2).HasError());
    // Sets the expiry by hand to get hours as well: 2 days and 5 hours are 190800 seconds. Seven
    // more days would make 9 days and 5 hours, well under thirty, so the pass stays on sale.
    Game().Vip.GetVIP()->ExpiresAt.Set(TimeHelper::CurrentUTCTimeInSeconds() + 2 * 86400 + 5 * 3600);
    const auto pass = Open<VIPPassViewModel>();
    EXPECT_EQ(pass->VipTimerText.Value(), "Another 2d, 5h");
    EXPECT_TRUE(pass->CanPurchaseVipPass.Value());

    // Activating an active pass extends it: 2 days 5 hours and 21 days make 23 days 5 hours, and
    // another seven would reach 30 days 5 hours. The 5 hours matter, since 23 and 7 alone make
    // exactly thirty.
    ASSERT_FALSE(Game().Vip.ActivateVIP(21).HasError());
    const auto full = Open<VIPPassViewModel>();
    EXPECT_FALSE(full->CanPurchaseVipPass.Value()) << "seven more days would pass the thirty";
    EXPECT_EQ(full->VipPassCost.Value(), "Purchased");
    full->PurchaseVipPassButtonPressed();
    // The same two seconds in which the purchase of the first test went through, so a late one
    // would be noticed.
    RunSeconds(2);
    EXPECT_FALSE(full->ShouldGoBack.Value());
}

TEST_F(VIPPass, TreePointsWithoutAMultiplierShowNoBadge) {
    // Takes the place of the fixture's sheet and so has to come before Start. R_TovrelPoints keeps
    // its tag but has no multiplier, and the text falls back to 0.
    Sheet("ResourceDefinition", R"([{"id": "R_HardCurrency", "maximum_qty": 1000000, "tags": "Hard,Currency,Core"},
                                    {"id": "R_TovrelPoints", "maximum_qty": 1000000, "tags": "Tovrel"}])");
    Start();
    const auto pass = Open<VIPPassViewModel>();
    EXPECT_FALSE(pass->HasRealTreeMultiplier.Value());
    EXPECT_EQ(pass->RealTreeMultiplierValue.Value(), "0");
}

} // namespace
} // namespace vallowyn

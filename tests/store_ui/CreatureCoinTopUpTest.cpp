/*
 * Checks the form that sells missing coins for gems, one for one, and where it sends a player who
 * has too few gems. TopUp keeps the form on Forms.Stack until it asks to go back, so the size of
 * the stack inside the callback tells whether the form had already gone.
 */
#include "contracts/economy/ResourceModel.h"
#include "contracts/ui/FormType.h"
#include "store_ui/StoreFormTest.h"
#include "store_ui/topup/CreatureCoinTopUpViewModel.h"

namespace vallowyn {
namespace {

class CreatureCoinTopUp : public StoreFormTest {
protected:
    std::shared_ptr<CreatureCoinTopUpViewModel> TopUp(int needed) {
        auto form = Open<CreatureCoinTopUpViewModel>(CreatureCoinTopUpState{
            .CreatureCoinsNeeded = needed, .OnPurchaseCallback = [this] { Called.push_back(Forms.Stack.size()); }});
        Forms.Stack.emplace_back(FormType::CreatureCoinTopUpForm, std::any());
        // Removes whatever lies on top, so this form must be the topmost one when it goes back.
        form->ShouldGoBack.Subscribe(*form, [this](bool back) {
            if (back) Forms.Stack.pop_back();
        });
        return form;
    }

    std::vector<std::size_t> Called; // how many forms were open when the callback ran
};

// Exactly enough gems are green and buy the coins, and the callback runs once the form has gone back.
TEST_F(CreatureCoinTopUp, ExactlyEnoughGemsBuyTheMissingCoinsOneForOne) {
    Start();
    Grant("RR:G:Resource:R_HardCurrency:12,RR:G:Resource:R_AnimalCurrency:3");
    const auto form = TopUp(12);
    EXPECT_EQ(form->CurrencyCost.Value(), "12");
    EXPECT_EQ(form->HardCurrencyCostFontColor.Value(), "#60C736");
    EXPECT_EQ(form->HardCurrencyIcon.Value(), "💎");
    const auto& card = form->ResourceStoreCard.Value();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->CardTitle.Value(), "12");
    EXPECT_EQ(card->CardIconPath.Value(), "🐾");
    EXPECT_FALSE(card->ShowPurchaseButton.Value());

    form->PurchaseButtonClicked();
    // All 12 gems are spent, and the 3 coins already held become 15.
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    EXPECT_EQ(Balance("R_AnimalCurrency"), 15);
    EXPECT_THAT(Called, testing::ElementsAre(0u));
    // The price stays 12 while the balance is now 0, so the colour changes at once.
    EXPECT_EQ(form->HardCurrencyCostFontColor.Value(), "#EE3B4C");
}

TEST_F(CreatureCoinTopUp, OneGemShortOpensTheGemTopUpInstead) {
    Start();
    Grant("RR:G:Resource:R_HardCurrency:11");
    const auto form = TopUp(12);
    EXPECT_EQ(form->HardCurrencyCostFontColor.Value(), "#EE3B4C");
    form->PurchaseButtonClicked();
    EXPECT_EQ(Forms.Stack.back().first, FormType::DiamondTopUpForm);
    // A purchase that falls short takes nothing: there is no part payment with the 11 gems.
    EXPECT_EQ(Balance("R_HardCurrency"), 11);
    EXPECT_EQ(Balance("R_AnimalCurrency"), 0);
    EXPECT_TRUE(Called.empty());
}

TEST_F(CreatureCoinTopUp, WithoutTheStoreAShortPlayerIsSentNowhere) {
    // Enabled but never granted, so the store stays closed to this player. Neither button may then
    // open another form.
    Sheet("FeatureDefinition", R"([{"id": "F_Store", "feature": "Store", "enabled": true}])");
    Start();
    const auto form = TopUp(5);
    EXPECT_FALSE(form->HasMorePacks.Value());
    form->MorePacksClicked();
    form->PurchaseButtonClicked();
    EXPECT_EQ(Forms.Stack.back().first, FormType::CreatureCoinTopUpForm);
    EXPECT_TRUE(Called.empty());
}

} // namespace
} // namespace vallowyn

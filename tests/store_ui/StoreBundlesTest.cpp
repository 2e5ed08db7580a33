/*
 * Checks the store's bundle section: its pager, what a bundle's page shows, and how a purchase
 * runs from the question to the cooldown or the refusal. The tests take the section from an opened
 * store, or build one that holds chosen items, and act on its bundles directly. Gems, the purchase
 * counter, and the stacks of dialogs and forms are shared through the fixture, so the order of
 * grants, presses and answers matters. The last test needs no game and calls the layout functions
 * with plain numbers.
 */
#include "store_ui/store/StoreBundles.h"

#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "economy/store/StoreService.h"
#include "store_ui/StoreFormTest.h"
#include "store_ui/store/StoreBindings.h"
#include "store_ui/store/StoreViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class StoreBundles : public StoreFormTest {
protected:
    // Opens a new store on each call and takes the section from it, so a test that needs one
    // section throughout should keep the result.
    std::shared_ptr<BundleSpecialsViewModel> Section() {
        _store = Open<StoreViewModel>(StoreFormState{});
        return _store->BundleSpecials.Value();
    }

    // Builds the section without a store and lets through only the items whose ids are listed. The
    // filter holds its own copy of the list, so it does not depend on the argument's lifetime.
    std::shared_ptr<BundleSpecialsViewModel> SectionOf(std::vector<std::string> shown) {
        return MakeViewModelFrom<BundleSpecialsViewModel>(
            BundleSpecialsViewModel::Data{.Model = Category("SC_Bundles"),
                                          .CategoryId = "SC_Bundles",
                                          .IsStoreItemCostValid = [shown](const StoreItemModel& item) {
                                              return std::ranges::count(shown, item.Definition->Id) > 0;
                                          }});
    }

    static std::vector<bool> Dots(const BundleSpecialsViewModel& section) {
        std::vector<bool> dots;
        for (const auto& dot : section.Pagination) dots.push_back(dot->IsSelected.Value());
        return dots;
    }

private:
    // Holds the store that the section came from for as long as the test runs.
    std::shared_ptr<StoreViewModel> _store;
};

// The pager wraps from the last page to the first, but not from the first back to the last.
TEST_F(StoreBundles, ThePagerWrapsForwardOnlyAndItsDotsFollowIt) {
    Start();
    const auto section = Section();
    ASSERT_TRUE(section);
    ASSERT_EQ(section->BundleSpecials.size(), 3u);
    // Page indices start at 0, so three bundles end at 2.
    EXPECT_EQ(section->MaxPageIndex.Value(), 2);
    EXPECT_FALSE(section->IsPreviousPageAvailable.Value());
    EXPECT_THAT(Dots(*section), ElementsAre(true, false, false));

    // On the first page this does nothing; the index neither wraps nor falls below 0.
    section->GoToPreviousPage();
    EXPECT_EQ(section->SelectedBundleIndex.Value(), 0);
    section->Pagination[2]->OnClicked();
    EXPECT_EQ(section->SelectedBundleIndex.Value(), 2);
    EXPECT_FALSE(section->IsNextPageAvailable.Value());
    EXPECT_THAT(Dots(*section), ElementsAre(false, false, true));
    // The step works although IsNextPageAvailable is false here: the flag tells whether a page
    // follows, while the call goes from 2 back to 0.
    section->GoToNextPage();
    EXPECT_EQ(section->SelectedBundleIndex.Value(), 0);
    EXPECT_TRUE(section->IsNextPageAvailable.Value());

    const auto single = SectionOf({"Gift"});
    EXPECT_FALSE(single->IsNextPageAvailable.Value() || single->IsPreviousPageAvailable.Value());
    EXPECT_THAT(Dots(*single), ElementsAre(true));
}

// Seven rewards show in five slots, with the tree points apart and the trees not at all.
TEST_F(StoreBundles, APageShowsItsFirstFiveRewardsAndTheTreePointsApart) {
    Start();
    const auto basket = Section()->BundleSpecials[0];
    EXPECT_EQ(basket->BundleTitle.Value(), "LOC_BASKET");
    // The count covers all the rewards, also those that get no slot.
    EXPECT_EQ(basket->BundleItemCount.Value(), 7);
    EXPECT_TRUE(basket->HasRealTreePoints.Value());
    EXPECT_EQ(basket->RealTreePointsQuantity.Value(), "3");
    std::vector<std::string> icons;
    for (const auto* slot :
         {&basket->BundleItem1, &basket->BundleItem2, &basket->BundleItem3, &basket->BundleItem4, &basket->BundleItem5})
        icons.push_back(slot->Value() ? slot->Value()->IconPath.Value() : "none");
    EXPECT_THAT(icons, ElementsAre("💎", "🌱", "🌿", "🐾", "🧰"));
    EXPECT_EQ(basket->PurchaseCost.Value(), "40");
    EXPECT_EQ(basket->PacksLeft.Value(), "2 left");
    EXPECT_FALSE(basket->CanAfford.Value());
    // Exactly the price is enough, and the page that is already open takes up the new balance.
    Grant("RR:G:Resource:R_HardCurrency:40");
    EXPECT_TRUE(basket->CanAfford.Value());

    // A slot opens what it stands for.
    basket->BundleItem2.Value()->OnRewardClicked();
    // The newest form is at the back of the stack; the cast throws if its state is of another
    // type.
    EXPECT_EQ(std::any_cast<MergeObjectChainState>(Forms.Stack.back().second).MergeObjectDefinitionId, "MO_Seed1");
    basket->BundleItem5.Value()->OnRewardBoxClicked();
    EXPECT_EQ(std::any_cast<RewardContentsState>(Forms.Stack.back().second).RewardString.ToString(),
              "RR:G:RewardBox:RB_Wood:1");
}

TEST_F(StoreBundles, ABundleIsBoughtAfterAQuestionAndThenWaitsOutItsCooldown) {
    Start();
    Grant("RR:G:Resource:R_HardCurrency:40");
    const auto section = Section();
    const auto basket = section->BundleSpecials[0];
    EXPECT_EQ(basket->PurchaseCost.Value(), "40");
    EXPECT_EQ(basket->PurchaseCostIconPath.Value(), "💎") << "the price says what it is paid in";
    basket->Purchase();
    // Purchase only asks; nothing is paid until the answer, and a refusal leaves the 40 gems as
    // they were.
    Answer(DialogButtons::Cancel);
    EXPECT_EQ(Balance("R_HardCurrency"), 40);

    basket->Purchase();
    EXPECT_EQ(Dialogs.Shown.back().Title, "LOC_STORE_CONFIRMPURCHASE_TITLE");
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(Purchases, 1);
    // The price takes all 40 gems, and the 10 are those that the basket itself contains.
    EXPECT_EQ(Balance("R_HardCurrency"), 10);
    EXPECT_FALSE(basket->CanAfford.Value());
    // While the cooldown runs, the price's place shows the date of the next purchase, taken here
    // from the item's own model instead of a fixed text.
    EXPECT_EQ(basket->PurchaseCost.Value(),
              TimeHelper::FormatDateString(Game().Store.GetStoreItemModel("Basket")->GetNextPurchaseableAt()));
    EXPECT_EQ(basket->PurchaseCostIconPath.Value(), "") << "a date is no price";
    EXPECT_EQ(basket->PacksLeft.Value(), "1 left");
    // 110 gems would pay the price of 40 more than twice, so only the cooldown can keep CanAfford
    // false.
    Grant("RR:G:Resource:R_HardCurrency:100");
    EXPECT_FALSE(basket->CanAfford.Value()) << "the cooldown holds, whatever the balance";
}

TEST_F(StoreBundles, AFreeBundleIsNeverAffordableAndARefusalShowsItsReason) {
    Start();
    const auto section = Section();
    const auto gift = section->BundleSpecials[1];
    EXPECT_EQ(gift->PurchaseCost.Value(), "FREE");
    EXPECT_EQ(gift->PurchaseCostIconPath.Value(), "");
    EXPECT_FALSE(gift->CanAfford.Value());
    EXPECT_EQ(gift->PacksLeft.Value(), "1 left");

    const auto crate = section->BundleSpecials[2];
    crate->Purchase();
    Answer(DialogButtons::Confirm);
    // The one dialog left after the answer is the refusal, with the reason as its content.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown.back().Title, "That didn't work");
    EXPECT_EQ(Dialogs.Shown.back().Content, "ItemCostNotMet");
    EXPECT_EQ(Purchases, 0);
}

TEST(StoreBundleLayout, ChoosesThePanelAndHeightForTheNumberOfRewards) {
    // Five rewards get the last of three panels, index 2, and two get the first. A single reward
    // has no panel, which is an empty optional and not index 0.
    EXPECT_EQ(StoreBundleLayoutBinding::PanelFor(5, 3), 2);
    EXPECT_EQ(StoreBundleLayoutBinding::PanelFor(2, 3), 0);
    EXPECT_EQ(StoreBundleLayoutBinding::PanelFor(1, 3), std::nullopt);
    // Five and six rewards both need two rows of three, and two rows of 200 make 400.
    EXPECT_EQ(BundleContentFitterBinding::PreferredHeightFor(5, 3, 200), 400);
    EXPECT_EQ(BundleContentFitterBinding::PreferredHeightFor(6, 3, 200), 400);

    using Frame = BundleItemBinding::Frame;
    // The amount is fixed at 1, as the cases differ in type and id only.
    const auto frameOf = [](RewardType type, const char* id) {
        return BundleItemBinding::FrameFor(Reward(RewardAction::Grant, type, id, 1));
    };
    EXPECT_EQ(frameOf(RewardType::Resource, "R_HardCurrency"), Frame::Diamond);
    EXPECT_EQ(frameOf(RewardType::Resource, "R_TovrelPoints"), Frame::RealTree);
    EXPECT_EQ(frameOf(RewardType::Tovrel, "T_Oak"), Frame::RealTree);
    EXPECT_EQ(frameOf(RewardType::MergeObject, "MO_Seed1"), Frame::MergeObject);
    // The type alone does not decide: gems and tree points are resources with a frame, leaves are
    // one without.
    EXPECT_EQ(frameOf(RewardType::Resource, "R_IdleCurrency"), std::nullopt);
}

} // namespace
} // namespace vallowyn

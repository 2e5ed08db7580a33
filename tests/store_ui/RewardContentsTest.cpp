/*
 * Checks how a reward string becomes tiles, how a box's contents are shown and claimed, and how a
 * pool's odds are listed. The fixture hands over its own sheets and starts the game; the tests
 * then build view models from data or state objects, read their bound values and press their
 * buttons. What a press leads to is seen in two places: the forms on the client's stack, with the
 * state they were given, and the counters raised by the claim callbacks. The stack is kept
 * throughout a test, so what was opened earlier still counts in later expectations.
 */
#include <cmath>
#include <limits>

#include "base/io/Files.h"
#include "contracts/economy/kinds/EconomyKinds.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/rewards/RewardType.h"
#include "economy/resources/ResourceService.h"
#include "store_ui/StoreUiTest.h"
#include "store_ui/contents/RewardContentsViewModel.h"
#include "store_ui/contents/RewardDropTableViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// A shop box of leaves, seeds and cards of two animals, and a pool box whose odds are by rarity.
class RewardContentsTest : public StoreUiTest {
protected:
    // The sheets come before Start, so that the game begins with these definitions. Ids tie them
    // together: a box names its items, an item names its reward, and a theme lends the box its
    // icons, so a renamed id has to change in each sheet that uses it.
    RewardContentsTest() {
        Sheet("RarityDefinition", R"([{"id": "RR_Common", "name": "LOC_RR_COMMON", "donation_stack_size": 2},
                                      {"id": "RR_Special", "name": "LOC_RR_SPECIAL", "donation_stack_size": 2}])");
        Sheet("RewardBoxThemeDefinition", R"([{"id": "T_Wood", "open_icon_small": "🎁", "open_icon_large": "📦",
                                               "closed_icon_large": "🧰"}])");
        // The ranges are chosen to tell the cases apart: leaves have a real range, gems have equal
        // ends, and the two animals have ranges that do not overlap, 1 to 2 and 3 to 5.
        // BI_SpecialCard has a rarity where the other cards have an animal.
        Sheet("RewardBoxItemDefinition", R"([
            {"id": "BI_Leaves", "reward_type": "Resource", "reward_id": "R_IdleCurrency", "drop_chance": 1,
             "min_count": 10, "max_count": 20},
            {"id": "BI_Gems", "reward_type": "Resource", "reward_id": "R_HardCurrency", "drop_chance": 1,
             "min_count": 10, "max_count": 10},
            {"id": "BI_Fox", "reward_type": "AnimalCard", "reward_id": "A_Fox", "drop_chance": 1,
             "min_count": 1, "max_count": 2},
            {"id": "BI_Seeds", "reward_type": "MergeObject", "reward_id": "MO_Seed1", "drop_chance": 1,
             "min_count": 1, "max_count": 1},
            {"id": "BI_Owl", "reward_type": "AnimalCard", "reward_id": "A_Owl", "drop_chance": 1,
             "min_count": 3, "max_count": 5},
            {"id": "BI_Pool", "reward_type": "RewardPool", "reward_id": "RP_Cards-RW_Split-100", "drop_chance": 1,
             "min_count": 1, "max_count": 1},
            {"id": "BI_SpecialCard", "reward_type": "AnimalCard", "reward_id": "RR_Special", "drop_chance": 0.5,
             "min_count": 1, "max_count": 1}])");
        // RB_Shop lists the owl after the seeds, away from the fox, so the cards' common row
        // cannot come from their being neighbours. RB_Pool has a single item, the pool, and no
        // theme.
        Sheet("RewardBoxDefinition", R"([
            {"id": "RB_Shop", "name": "LOC_RB_SHOP", "description": "LOC_RB_SHOP_INFO", "theme_id": "T_Wood",
             "reward_box_item_ids": "BI_Leaves,BI_Gems,BI_Fox,BI_Seeds,BI_Owl"},
            {"id": "RB_Pool", "reward_box_item_ids": "BI_Pool"},
            {"id": "RB_Cards", "theme_id": "T_Wood", "reward_box_item_ids": "BI_Fox,BI_SpecialCard"}])");
        // The weights are relative: 1 and 3 add up to 4, which gives 25% for the common rarity and
        // 75% for the special one.
        Sheet("RarityWeightTableDefinition",
              R"({"RW_Split": [{"rarity_id": "RR_Common", "weight": 1}, {"rarity_id": "RR_Special", "weight": 3}]})");
        Sheet("RewardPoolDefinition", R"({"RP_Cards": [
            {"reward_type": "AnimalCard", "reward_id": "A_Fox", "rarity_id": "RR_Common", "value": 25},
            {"reward_type": "AnimalCard", "reward_id": "A_Owl", "rarity_id": "RR_Special", "value": 50}]})");
        Sheet("LocalizationDefinition", R"({"Texts": [{"Id": "LOC_REWARDCONTENTS_FREEGACHANOTREADY",
                                                        "Content": "Free again in {0}"}]})");
        // Beside the currencies, an event's score, which is none of them.
        std::string resources = ReadFile("tests/fixtures/rules/ResourceDefinition.json").value();
        // The entry goes in before the last closing bracket and starts with a comma, so the file
        // must hold an array with at least one entry. Without a bracket, rfind returns npos and
        // insert throws.
        resources.insert(resources.rfind(']'), R"(, {"id": "R_Wishes", "name": "LOC_R_WISHES", "icon": "🎋",
                                                   "tags": "Event", "maximum_qty": 1000})");
        Sheet("ResourceDefinition", resources);
        Start();
    }

    // This overload hides the inherited template of the same name, so the base has to be named
    // here, and also in the tests that open another view model.
    std::shared_ptr<RewardContentsViewModel> Open(RewardContentsState state) {
        return GameTest::Open<RewardContentsViewModel>(std::move(state));
    }

    // The parts are action, type, id and amount: Box() gives "RR:G:RewardBox:RB_Shop:1".
    static RewardString Box(const std::string& id = "RB_Shop") { return RewardString("RR:G:RewardBox:" + id + ":1"); }

    // Lists the forms from the oldest to the newest. View models that a test creates through Open
    // are not among them, only forms that were opened by a press.
    std::vector<FormType> Opened() const {
        std::vector<FormType> forms;
        for (const auto& [type, state] : Client.Forms.Stack) forms.push_back(type);
        return forms;
    }
};

TEST_F(RewardContentsTest, TilesStandForTheRewardsOfAStringAndOpenTheirDetails) {
    // Four rewards give three tiles: the task chain gets none, so the XP moves up to index 2. The
    // second argument reaches the box's tile as the Claimable of its contents state.
    const auto tiles = RewardsContainerUtil::ToRewardItemViewModelData(
        RewardString("RR:G:MergeObject:MO_Seed1:2,RR:G:TaskChain:TC_Any:1,RR:G:RewardBox:RB_Shop:1,"
                     "RR:G:PlayerXP:XP:2.5"),
        true);
    // An ASSERT, because the lines below index the tiles and would read past the end of a shorter
    // list.
    ASSERT_THAT(tiles, SizeIs(3));
    EXPECT_EQ(tiles[0].Reward.Type, RewardType::MergeObject);
    EXPECT_FALSE(tiles[0].RewardContentsState.has_value());
    ASSERT_TRUE(tiles[1].RewardContentsState.has_value());
    EXPECT_TRUE(tiles[1].RewardContentsState->Claimable);
    EXPECT_THAT(RewardsContainerUtil::ToRewardItemViewModelData(RewardString(), false), IsEmpty());

    const auto seeds = MakeViewModelFrom<RewardItemViewModel>(tiles[0]);
    EXPECT_EQ(seeds->RewardIcon.Value(), "🌱");
    EXPECT_EQ(seeds->RewardDescription.Value(), "2");
    EXPECT_TRUE(seeds->HasTooltip.Value());
    const auto xp = MakeViewModelFrom<RewardItemViewModel>(tiles[2]);
    // The fraction is kept, while a whole amount is written without decimals, as the seeds' "2"
    // shows.
    EXPECT_EQ(xp->RewardDescription.Value(), "2.5");
    EXPECT_EQ(xp->TooltipTitle.Value(), "LOC_TASKREWARD_XP_TOOLTIP_TITLE");
    EXPECT_EQ(xp->TooltipTypeData.Value(), "XP");

    // A resource that is no currency is shown as itself, not as the leaves that it is not.
    const auto wishes = MakeViewModelFrom<RewardItemViewModel>(
        RewardItemViewModel::Data{Reward(RewardAction::Grant, RewardType::Resource, "R_Wishes", 10)});
    EXPECT_EQ(wishes->RewardIcon.Value(), "🎋");
    EXPECT_EQ(wishes->TooltipTitle.Value(), "LOC_R_WISHES");

    // A name that no resource has reads as leaves; a loot table has its own soil icon.
    const auto odd = MakeViewModelFrom<RewardItemViewModel>(
        RewardItemViewModel::Data{Reward(RewardAction::Grant, RewardType::Resource, "R_Unknown", 25)});
    EXPECT_EQ(odd->RewardDescription.Value(), "25");
    // Compared with the definition's own name, so the test holds even if the leaves are renamed in
    // the resource fixture.
    EXPECT_EQ(odd->TooltipTitle.Value(), Game().Resources.GetResource("R_IdleCurrency")->Definition->Name);
    EXPECT_TRUE(odd->HasTooltip.Value());
    const auto soil = MakeViewModelFrom<RewardItemViewModel>(
        RewardItemViewModel::Data{Reward(RewardAction::Grant, RewardType::LootTable, "LT_Any", 1)});
    EXPECT_EQ(soil->RewardIcon.Value(), LootTableKind::TileIcon);
    EXPECT_EQ(soil->RewardDescription.Value(), "Loot Table");

    // A box's tile without a contents state opens the box's contents, not claimable.
    const auto box = MakeViewModelFrom<RewardItemViewModel>(
        RewardItemViewModel::Data{Reward(RewardAction::Grant, RewardType::RewardBox, "RB_Shop", 1)});
    EXPECT_EQ(box->RewardIcon.Value(), "🎁");
    EXPECT_EQ(box->RewardDescription.Value(), "LOC_TASKBARITEMDETAIL_BOX");
    // Three presses open two forms: the box its contents and the seeds their chain. The XP has a
    // tooltip but no form, so its press adds nothing.
    box->DisplayRewardInfo();
    seeds->DisplayRewardInfo();
    xp->DisplayRewardInfo();
    ASSERT_THAT(Opened(), ElementsAre(FormType::RewardContentsDetail, FormType::MergeObjectChainForm));
    // The cast to a reference throws if the form was given another type of state, so it checks the
    // type as well.
    const auto& opened = std::any_cast<const RewardContentsState&>(Client.Forms.Stack[0].second);
    EXPECT_FALSE(opened.Claimable);
    EXPECT_EQ(opened.RewardString, Box());
}

TEST_F(RewardContentsTest, TheFormListsEachKindOnceWithAllCardsInOneRowLast) {
    const auto form = Open({.Claimable = true, .RewardString = Box()});
    EXPECT_TRUE(form->ModalReady.Value());
    EXPECT_EQ(form->Name.Value(), "LOC_RB_SHOP");
    // The form takes the large open icon of the theme, where the box's tile takes the small one.
    EXPECT_EQ(form->LootBoxIcon.Value(), "📦");
    std::vector<std::string> rows;
    for (const auto& row : form->PotentialRewards) rows.push_back(row->Icon.Value() + " " + row->Quantity.Value());
    // The resource rows have an empty Icon, so their text starts with the separating space. Gems
    // from 10 to 10 shrink to a single number. The cards' row spans the lowest minimum and the
    // highest maximum: 1 to 2 for the fox and 3 to 5 for the owl give 1-5, not the sum 4-7.
    EXPECT_THAT(rows,
                ElementsAre(" 10-20", " 10", std::string(RewardContentsViewModel::MERGE_OBJECT_REWARD_ICON) + " 1",
                            std::string(RewardContentsViewModel::ANIMAL_CARD_REWARD_ICON) + " 1-5"));
    EXPECT_THAT(form->RewardAnimals, SizeIs(2));
    EXPECT_TRUE(form->HasAnimalEmoji.Value());

    // A card of a rarity shares the cards' row, and has no face among the animals'.
    const auto cards = Open({.RewardString = Box("RB_Cards")});
    // RB_Cards holds two card items, but only the fox names an animal.
    ASSERT_THAT(cards->RewardAnimals, SizeIs(1));
    EXPECT_EQ(cards->RewardAnimals[0]->AnimalId.Value(), "A_Fox");

    // A reward string without a box leaves the form not ready.
    Logged.Allow("is not a reward box");
    // The message is allowed before this line because opening the form is what logs it.
    const auto empty = Open({.RewardString = RewardString("RR:G:Resource:R_IdleCurrency:5")});
    EXPECT_FALSE(empty->ModalReady.Value());
}

TEST_F(RewardContentsTest, AFreeBoxIsTakenAtOnceOrShowsHowLongItsWaitIs) {
    // The callbacks of both forms raise this one counter, so the later expectation includes the
    // first form's claim.
    int claims = 0;
    const auto ready = Open({.Claimable = true, .RewardString = Box(), .OnClaim = [&] { ++claims; }});
    EXPECT_TRUE(ready->ShowFreeButton.Value());
    EXPECT_FALSE(ready->ShowClaimButton.Value() || ready->DisplayFreeGachaTimer.Value());
    EXPECT_EQ(ready->FreeGachaText.Value(), "LOC_REWARDCONTENTS_FREEGACHAREADY");
    ready->ClickButton();
    ready->ClickButton();
    EXPECT_EQ(claims, 1) << "a press is taken once";
    EXPECT_TRUE(ready->ShouldGoBack.Value());

    const auto waiting =
        Open({.NextClaimTime = StartTimeMs / 1000 + 90 * 60, .RewardString = Box(), .OnClaim = [&] { ++claims; }});
    EXPECT_TRUE(waiting->ShowFreeButton.Value() && waiting->DisplayFreeGachaTimer.Value());
    EXPECT_THAT(waiting->FreeGachaText.Value(), testing::Eq("Free again in <color=#ee3b4c><b>1h, 30m</b></color>"));
    // The form does not hold the press back during the wait: it still calls OnClaim, and the
    // counter goes from 1 to 2.
    waiting->ClickButton();
    EXPECT_EQ(claims, 2);
}

// Only a price that cannot be paid leads to the gems' top-up; a box shown only to preview it has no price.
TEST_F(RewardContentsTest, AnUnaffordablePriceOpensTheTopUpUntilTheBalanceSufficesAndAPreviewNever) {
    // 40 gems against a price of 50 leaves the form 10 short.
    Grant("RR:G:Resource:R_HardCurrency:40");
    int claims = 0;
    const auto form = Open({.ClaimCost = Reward(RewardAction::Revoke, RewardType::Resource, "R_HardCurrency", 50),
                            .RewardString = Box(),
                            .OnClaim = [&] { ++claims; }});
    EXPECT_TRUE(form->ShowClaimButton.Value());
    EXPECT_FALSE(form->Claimable.Value());
    EXPECT_EQ(form->CostQuantity.Value(), "50");
    // The press goes to the top-up instead of the claim and does not use the form up, so the same
    // form can be pressed again once the gems are there.
    form->ClickButton();
    EXPECT_THAT(Opened(), ElementsAre(FormType::DiamondTopUpForm));
    EXPECT_EQ(claims, 0);
    EXPECT_FALSE(form->ShouldGoBack.Value());

    // 40 and 10 make exactly 50, and an equal balance is enough. The open form follows the balance
    // without being opened again.
    Grant("RR:G:Resource:R_HardCurrency:10");
    EXPECT_TRUE(form->Claimable.Value());
    form->ClickButton();
    EXPECT_EQ(claims, 1);

    // The top-up form is still on the stack and would spoil the check that the preview opens
    // nothing.
    Client.Forms.Stack.clear();
    // OnClaim is left unset as well, so a press has to close the form without a callback to call.
    const auto preview = Open({.RewardString = Box()});
    EXPECT_TRUE(preview->ShowClaimButton.Value());
    preview->ClickButton();
    EXPECT_THAT(Opened(), IsEmpty());
    EXPECT_TRUE(preview->ShouldGoBack.Value());
}

TEST_F(RewardContentsTest, ARealMoneyPriceShowsTheStoresTextAndTheRatesButtonOpensTheOdds) {
    Logged.Allow("not found");
    const auto form = Open({.ClaimCost = Reward(RewardAction::Revoke, RewardType::IAP, "com.vallowyn.none", 1),
                            .RewardString = RewardString("RR:G:Resource:R_IdleCurrency:5,RR:G:RewardBox:RB_Pool:2")});
    EXPECT_TRUE(form->IsRealMoneyCost.Value());
    // With no product to ask for a price, the text stays empty and the missing id is logged.
    EXPECT_EQ(form->CostQuantity.Value(), "");
    EXPECT_TRUE(Logged.Saw("IAP Product with ID \"com.vallowyn.none\" not found"));
    form->OnRatesButtonClicked();
    ASSERT_THAT(Opened(), ElementsAre(FormType::RewardDropTableForm));
    EXPECT_EQ(std::any_cast<const RewardDropTableState&>(Client.Forms.Stack[0].second).RewardBoxId, "RB_Pool");
}

TEST_F(RewardContentsTest, OddsListTheMostValuableRarityFirstInPercent) {
    Grant("RR:G:AnimalCard:A_Fox:1,RR:G:AnimalCard:A_Owl:1");
    auto table = GameTest::Open<RewardDropTableViewModel>(RewardDropTableState{"RB_Pool"});
    std::vector<std::string> rows;
    for (const auto& row : table->DropTableRows)
        rows.push_back(std::to_string(row->RarityIndex.Value()) + " " + row->RarityString.Value() + " " +
                       row->DropRate.Value());
    // The special rarity has index 0 although it is second in its sheet: the index follows the
    // order of the rows. The shares are 3 / 4 and 1 / 4.
    EXPECT_THAT(rows, ElementsAre("0 LOC_RR_SPECIAL 75%", "1 LOC_RR_COMMON 25%"));
    EXPECT_TRUE(table->HasOdds.Value());
    // A box that names each of its rewards draws none by rarity, and says so instead of listing nothing.
    const auto named = GameTest::Open<RewardDropTableViewModel>(RewardDropTableState{"RB_Shop"});
    EXPECT_THAT(named->DropTableRows, IsEmpty());
    EXPECT_FALSE(named->HasOdds.Value());

    // Small rates keep one decimal, even a zero as in 5.0%, and large ones are whole numbers.
    // Anything above 1 is held at 100%, infinity included.
    const std::pair<float, const char*> rates[] = {{0.0123f, "1.2%"},
                                                   {0.05f, "5.0%"},
                                                   {0.7f, "70%"},
                                                   {1.2f, "100%"},
                                                   {std::numeric_limits<float>::infinity(), "100%"}};
    for (const auto& [rate, shown] : rates) {
        const auto row = MakeViewModelFrom<RewardDropTableRowViewModel>(RewardDropTableRowViewModel::Data{"", 0, rate});
        // The rate is added to the message to tell which pair of the loop failed.
        EXPECT_EQ(row->DropRate.Value(), shown) << rate;
    }
}

} // namespace
} // namespace vallowyn

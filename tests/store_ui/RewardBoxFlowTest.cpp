#include "animals/AnimalService.h"
#include "contracts/economy/RewardEvents.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/rewards/RewardType.h"
#include "core/tags/Tags.h"
#include "store_ui/StoreUiTest.h"
#include "store_ui/chest/RewardShowChestViewModel.h"
#include "store_ui/flow/RewardBoxViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum SwipeTransition;

// Boxes of leaves, of gems and of a bit of everything, and a flow with its chest on the screen.
class RewardBoxFlowTest : public StoreUiTest {
protected:
    RewardBoxFlowTest() {
        Sheet("RewardBoxItemDefinition", R"([
            {"id": "BI_Leaves", "reward_type": "Resource", "reward_id": "R_IdleCurrency", "drop_chance": 1,
             "min_count": 1500, "max_count": 1500},
            {"id": "BI_Gems", "reward_type": "Resource", "reward_id": "R_HardCurrency", "drop_chance": 1,
             "min_count": 5, "max_count": 5},
            {"id": "BI_Seeds", "reward_type": "MergeObject", "reward_id": "MO_Seed1", "drop_chance": 1,
             "min_count": 2, "max_count": 2},
            {"id": "BI_Fox", "reward_type": "AnimalCard", "reward_id": "A_Fox", "drop_chance": 1,
             "min_count": 2, "max_count": 2},
            {"id": "BI_Trees", "reward_type": "Resource", "reward_id": "R_TovrelPoints", "drop_chance": 1,
             "min_count": 30, "max_count": 30}])");
        Sheet("RewardBoxThemeDefinition", R"([{"id": "T_Gold", "reward_box_template_path": "Chests/Gold"}])");
        Sheet("RewardBoxDefinition", R"([
            {"id": "RB_Leaves", "reward_box_item_ids": "BI_Leaves", "theme_id": "T_Gold"},
            {"id": "RB_Everything", "reward_box_item_ids": "BI_Trees,BI_Fox,BI_Seeds,BI_Gems,BI_Leaves"}])");
        Start();
        Grant("RR:G:Resource:R_IdleCurrency:500");
        Flow = Shown<RewardBoxViewModel>();
        Chest = Shown<RewardShowChestViewModel>();
        Sounds.TakePlayed();
    }

    std::vector<std::string> SummaryIcons() const {
        std::vector<std::string> icons;
        for (const auto& line : Flow->Summary) icons.push_back(line->Icon.Value());
        return icons;
    }

    int TimesReported(const std::string& tag) const {
        return static_cast<int>(std::ranges::count_if(Tags.All, [&](const TagsReported& reported) {
            return std::ranges::find(reported.Tags, tag) != reported.Tags.end();
        }));
    }

    std::shared_ptr<RewardBoxViewModel> Flow;
    std::shared_ptr<RewardShowChestViewModel> Chest;
    Heard<ShowSwipeEvent> Swipes{Owner};
    Heard<UIFinished> Finished{Owner};
    Heard<TagsReported> Tags{Owner};
    Heard<RewardBoxOpened> Opened{Owner};
};

TEST_F(RewardBoxFlowTest, ABoxDropsOpensOnATapAndEndsOnItsSummary) {
    Grant("RR:G:RewardBox:RB_Leaves:1");
    Present();
    EXPECT_TRUE(Flow->ShowRewardFlow.Value());
    ASSERT_THAT(Swipes.All, SizeIs(1));
    EXPECT_EQ(Swipes.All[0].Transition, SwipeInAndStay);
    EXPECT_EQ(Swipes.All[0].SortingLayerOverride, ShowSwipeEvent::RewardSortingLayer);
    EXPECT_TRUE(Flow->OpenUnopenedPanelVisible.Value());
    EXPECT_EQ(Chest->ChestTemplatePath.Value(), "Chests/Gold");

    // The landing is heard a frame later. A second tap while the chest opens starts no second opening.
    RunFrames();
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("DropGold"));
    Flow->OpenBox();
    RunSeconds(1);
    Flow->OpenBox();
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("OpenGold"));
    EXPECT_FALSE(Flow->RewardsPanelVisible.Value());
    RunSeconds(1.1);
    EXPECT_EQ(Opened.Count(), 1);

    // The page shows the grant, and the wallet as it is after it.
    EXPECT_FALSE(Flow->OpenUnopenedPanelVisible.Value());
    EXPECT_TRUE(Flow->ShowRewardBox.Value()) << "the opened chest stays behind the pages";
    ASSERT_TRUE(Flow->RewardsPanelVisible.Value() && Flow->ResourceVM.Value());
    EXPECT_EQ(Flow->ResourceVM.Value()->Quantity.Value(), "1.5K");
    EXPECT_EQ(Flow->ResourceVM.Value()->WalletQuantity.Value(), "2K");
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("SFX_RewardClickThrough", "SFX_RewardAppear"));

    // One tap passes every empty page on the way to the summary, which closes the chest.
    Flow->NextReward();
    EXPECT_TRUE(Flow->SummaryPanelVisible.Value());
    EXPECT_FALSE(Flow->ShowRewardBox.Value() || Flow->ShowSkipButton.Value() || Flow->RewardsPanelVisible.Value());
    ASSERT_THAT(Flow->Summary, SizeIs(1));
    EXPECT_EQ(Flow->Summary[0]->WalletQuantity.Value(), "2K");
    EXPECT_TRUE(Flow->Summary[0]->ShowWallet.Value());

    RunSeconds(0.5);
    Flow->Close();
    Flow->Close();
    EXPECT_FALSE(Flow->ShowRewardFlow.Value());
    EXPECT_THAT(Finished.All, SizeIs(1)) << "a second tap on close must not end the next turn too";
    ASSERT_THAT(Swipes.All, SizeIs(2));
    EXPECT_EQ(Swipes.All[1].Transition, SwipeOut);
    EXPECT_EQ(TimesReported("ClosedRewardBox"), 1);
    const auto closed = Client.TelemetryEvents("ClosedRewardBox");
    ASSERT_THAT(closed, SizeIs(1));
    EXPECT_EQ(closed[0]["RewardBoxDefinitionId"], JsonValue("RB_Leaves"));
    EXPECT_EQ(closed[0]["ElapsedTimeUtcMs"].AsInt64() / 100, 26) << "counted from the flow's start";
}

TEST_F(RewardBoxFlowTest, PagesComeInTheirOrderAndTheSummaryInItsOwn) {
    Grant("RR:G:RewardBox:RB_Everything:1");
    Present();
    Flow->OpenBox();
    Sounds.TakePlayed();
    RunSeconds(2.1);

    // Currencies, then tree points, merge objects and animal cards; gems are a rare sound.
    std::vector<std::string> pages;
    for (int tap = 0; tap < 6 && !Flow->SummaryPanelVisible.Value(); ++tap) {
        if (Flow->ShowResourceRewards.Value())
            pages.push_back("resource " + Flow->ResourceVM.Value()->Quantity.Value());
        if (Flow->ShowRealTreePointReward.Value()) pages.push_back("trees");
        if (Flow->ShowMergeObjectRewards.Value())
            pages.push_back("seeds " + Flow->MergeObjectVM.Value()->Quantity.Value());
        if (Flow->ShowAnimalCardRewards.Value()) pages.push_back("fox " + Flow->AnimalCardVM.Value()->Quantity.Value());
        Flow->NextReward();
    }
    EXPECT_THAT(pages, ElementsAre("resource 5", "resource 1.5K", "trees", "seeds 2", "fox +2"));
    EXPECT_THAT(Sounds.TakePlayed(),
                ElementsAre("SFX_RewardClickRare", "SFX_RewardAppear", "SFX_RewardClickThrough", "SFX_RewardAppear",
                            "SFX_RewardClickRare", "SFX_RewardAppear", "SFX_RewardClickThrough", "SFX_RewardAppear",
                            "SFX_RewardClickThrough", "SFX_RewardAppear"));
    EXPECT_THAT(SummaryIcons(), ElementsAre("", "", "🌱", "🦊", ""));
    EXPECT_TRUE(Flow->Summary[2]->ShowMergeObject.Value() && Flow->Summary[2]->ShowLevel.Value());
    EXPECT_EQ(Flow->Summary[2]->Level.Value(), "1");

    // The tree points stand 30 against 100 on the ladder, and the keys go to the view as they are.
    const auto& trees = *Flow->RealTreePointVM.Value();
    EXPECT_FLOAT_EQ(trees.RewardProgress.Value(), 0.3f);
    EXPECT_EQ(trees.RewardProgressText.Value(), "30/100");
    EXPECT_EQ(trees.ProgressDescription.Value(), "LOC_REWARD_PROGRESS_TREE_UNEARNED");
    EXPECT_FALSE(trees.CanClaimMinBalanceReward.Value());

    // The fox meets the player now: the cards are all it has, and it hides until it is revealed.
    const auto& fox = *Flow->AnimalCardVM.Value();
    EXPECT_TRUE(fox.IsNew.Value());
    EXPECT_EQ(Game().Animals.GetAnimal("A_Fox").Response->VisualStatus.Value(), AnimalVisualStatus::Hidden);
    EXPECT_EQ(fox.ProgressText.Value(), "2/10");
    EXPECT_FALSE(fox.CanLevelUp.Value());
    EXPECT_EQ(Flow->Summary[3]->CanLevelUp.Value(), 0);

    // Its card lists what the next level improves, with the gain: luck, which that level first brings, has no row.
    ASSERT_THAT(fox.Abilities, SizeIs(1));
    const AnimalAbilityBindingProperty& quick = fox.Abilities[0]->BindingProperty.Value();
    EXPECT_EQ(quick.EffectName, "LOC_QUICKPAWS");
    EXPECT_EQ(quick.CurrentEfficiency, "+10%");
    EXPECT_EQ(quick.NextEfficiency, "+15%");
    EXPECT_TRUE(quick.ShowNext && quick.IsImproved && quick.IsAnimalCollected);
    EXPECT_FALSE(quick.HasAnimation);
}

TEST_F(RewardBoxFlowTest, SkippingTheClosedChestShowsTheWholeSummaryAndRemovesTheChest) {
    Heard<DestroyRewardBox> destroyed(Owner);
    Grant("RR:G:RewardBox:RB_Everything:1");
    Present();
    RunSeconds(0.7);
    Flow->SkipButtonClicked();
    EXPECT_TRUE(Flow->SummaryPanelVisible.Value());
    EXPECT_THAT(Flow->Summary, SizeIs(5));
    EXPECT_EQ(destroyed.Count(), 1);
    RunSeconds(3);
    EXPECT_EQ(Opened.Count(), 0);

    const auto skipped = Client.TelemetryEvents("SkippedRewardBoxFlow");
    ASSERT_THAT(skipped, SizeIs(1));
    EXPECT_EQ(skipped[0]["RewardBoxDefinitionId"], JsonValue("RB_Everything"));
    EXPECT_EQ(skipped[0]["ElapsedTimeUtcMs"].AsInt64() / 100, 7);

    // On the summary the skip button is gone, and a tap on it changes nothing but is still counted.
    Flow->SkipButtonClicked();
    EXPECT_TRUE(Flow->SummaryPanelVisible.Value());
    EXPECT_THAT(Client.TelemetryEvents("SkippedRewardBoxFlow"), SizeIs(2));
}

TEST_F(RewardBoxFlowTest, APurchaseWithoutABoxGoesStraightToItsPagesAndOnlyTheFirstTreePointsShow) {
    Heard<CreateRewardBoxEvent> chests(Owner);
    const RewardBoxItemRequestedEvent request{
        .Rewards = {Reward(RewardAction::Grant, RewardType::Resource, "R_TovrelPoints", 30),
                    Reward(RewardAction::Grant, RewardType::Resource, "R_TovrelPoints", 40),
                    Reward(RewardAction::Grant, RewardType::MergeObjectAutoMerge, "MO_Seed2", 1),
                    Reward(RewardAction::Grant, RewardType::VIP, "Pass", 3)},
        .RewardContext = RewardContext::StorePurchase};
    MessageBroker::Default().Publish(UIRequested{UIEventType::RewardBox, request});
    EXPECT_EQ(chests.Count(), 0);
    EXPECT_TRUE(Flow->ShowRealTreePointReward.Value());
    EXPECT_EQ(Flow->RealTreePointVM.Value()->Quantity.Value(), "30");
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("SFX_RewardClickRare", "SFX_RewardAppear"));

    // The pass's page is rare and silent after its click, and leaves no line in the summary.
    Flow->NextReward();
    EXPECT_TRUE(Flow->ShowVipRewards.Value());
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("SFX_RewardClickRare"));
    Flow->NextReward();
    EXPECT_TRUE(Flow->SummaryPanelVisible.Value());
    EXPECT_THAT(Flow->Summary, SizeIs(1));
}

// A grant that no page lists, such as experience, has nothing to sum up: the flow ends where its summary would be, and
// hands its turn on, rather than show an empty summary.
TEST_F(RewardBoxFlowTest, AForcedFlowWithoutABoxDropsTheDefaultChestAndAnEmptyGrantEndsWithoutASummary) {
    const RewardBoxItemRequestedEvent forced{.Rewards = {Reward(RewardAction::Grant, RewardType::PlayerXP, "", 4)},
                                             .ForceChestOpeningFlow = true};
    MessageBroker::Default().Publish(UIRequested{UIEventType::RewardBox, forced});
    EXPECT_EQ(Chest->ChestTemplatePath.Value(), RewardShowChestViewModel::DefaultChestPath);
    RunFrames();
    Flow->OpenBox();
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("DropChest1", "OpenChest1"));
    RunSeconds(2.1);
    EXPECT_FALSE(Flow->SummaryPanelVisible.Value());
    EXPECT_THAT(Flow->Summary, IsEmpty());
    EXPECT_FALSE(Flow->ShowRewardFlow.Value());
    EXPECT_THAT(Finished.All, SizeIs(1));

    // The next flow starts afresh: no chest, and it ends at once, as there is nothing to show.
    const RewardBoxItemRequestedEvent plain{.Rewards = {Reward(RewardAction::Grant, RewardType::PlayerXP, "", 4)}};
    MessageBroker::Default().Publish(UIRequested{UIEventType::RewardBox, plain});
    EXPECT_FALSE(Flow->SummaryPanelVisible.Value());
    EXPECT_FALSE(Flow->ShowRewardBox.Value());
    RunFrames();
    EXPECT_FALSE(Flow->ShowRewardFlow.Value());
    EXPECT_THAT(Finished.All, SizeIs(2));
}

TEST_F(RewardBoxFlowTest, AFlowThatGoesWithItsSceneStillEndsItsTurn) {
    Grant("RR:G:RewardBox:RB_Leaves:1");
    Present();
    Flow->Dispose();
    ASSERT_THAT(Finished.All, SizeIs(1));
    EXPECT_EQ(Finished.All[0].Type, UIEventType::RewardBox);
    Chest->Dispose();
}

// A turn that cannot be shown is ended at once, or every presentation after it would wait for ever.
TEST_F(RewardBoxFlowTest, ARequestWithoutItsRewardsEndsItsTurnAndOtherKindsAreIgnored) {
    Logged.Allow("reward box request");
    MessageBroker::Default().Publish(UIRequested{UIEventType::StoryMessage, std::string("hello")});
    EXPECT_THAT(Finished.All, IsEmpty());
    MessageBroker::Default().Publish(UIRequested{UIEventType::RewardBox});
    MessageBroker::Default().Publish(UIRequested{UIEventType::RewardBox, 42});
    ASSERT_THAT(Finished.All, SizeIs(2));
    EXPECT_EQ(Finished.All[0].Type, UIEventType::RewardBox);
    EXPECT_FALSE(Flow->ShowRewardFlow.Value());
    EXPECT_TRUE(Logged.Saw("came without its rewards"));
}

// At its last level an animal's bar is drawn full, but there is nothing left to level up to.
TEST_F(RewardBoxFlowTest, AnAnimalAtItsLastLevelIsNeverReadyToLevelUpAndOneThatReachesItsNeedIs) {
    Grant("RR:G:AnimalCard:A_Fox:12,RR:G:AnimalCard:A_Owl:10");
    auto& fox = *Game().Animals.GetAnimal("A_Fox").Response;
    fox.Level.Set(2);
    const RewardBoxItemRequestedEvent request{
        .Rewards = {Reward(RewardAction::Grant, RewardType::AnimalCard, "A_Fox", 2),
                    Reward(RewardAction::Grant, RewardType::AnimalCard, "A_Owl", 3)}};
    MessageBroker::Default().Publish(UIRequested{UIEventType::RewardBox, request});

    ASSERT_THAT(Flow->Summary, SizeIs(2));
    EXPECT_FLOAT_EQ(Flow->Summary[0]->ProgressPercentage.Value(), 1);
    EXPECT_EQ(Flow->Summary[0]->Progress.Value(), "LOC_REWARDFLOW_MAXLEVEL_BANNER");
    EXPECT_EQ(Flow->Summary[0]->CanLevelUp.Value(), 0);
    EXPECT_EQ(Flow->AnimalCardVM.Value()->ProgressText.Value(), "LOC_REWARDFLOW_MAXLEVEL_BANNER");
    EXPECT_FALSE(Flow->AnimalCardVM.Value()->ShowBanner.Value());

    Flow->NextReward();
    const auto& owl = *Flow->AnimalCardVM.Value();
    EXPECT_FALSE(owl.IsNew.Value());
    EXPECT_TRUE(owl.CanLevelUp.Value() && owl.ShowBanner.Value());
    EXPECT_EQ(owl.BannerTitle.Value(), "LOC_REWARDFLOW_LEVELUPCARD_BANNER");
    EXPECT_EQ(Flow->Summary[1]->CanLevelUp.Value(), 1);
}

} // namespace
} // namespace vallowyn

/*
 * Plays the tree celebration and the scene that grows its trees, two view models that are joined
 * by broker messages. A request makes the celebration swipe in, publish how many trees to plant,
 * swipe out and finish its turn; the scene plants on the one message and resets on the finish. The
 * fixture records the swipes, plantings and tags, while the tests move time on in steps that fall
 * on either side of each change. The scene is tested alone, with its messages published by hand.
 */
#include <gmock/gmock.h>

#include "contracts/ui/TransitionOptions.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "impact/screens/RealTreeCelebrationViewModel.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class RealTreeCelebrationTest : public ScreenTest {
protected:
    RealTreeCelebrationTest() {
        // The fixture subscribes before the game starts and before a view model is opened, so no
        // message of a celebration is missed.
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<ShowSwipeEvent>(Owner, [this](const ShowSwipeEvent& swipe) { Swipes.push_back(swipe); });
        broker.Subscribe<ShowRealTreeCelebrationPlantTreeEvent>(
            Owner, [this](const ShowRealTreeCelebrationPlantTreeEvent& plant) { Plantings.push_back(plant); });
        broker.Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            // The number of finished turns is noted as the tag arrives, which records their order:
            // "complete after 1" means the turn had ended before the tag was reported.
            if (tags.Contains(TagEvent::RealTreeCelebrationAnimationComplete))
                Heard.push_back("complete after " + std::to_string(FinishedOf(UIEventType::RealTreeCelebration)));
        });
        Start();
    }

    // The state carries the number of trees as an int; left empty, the celebration plants one.
    static void Request(std::any state = {}) {
        MessageBroker::Default().Publish(UIRequested{.Type = UIEventType::RealTreeCelebration, .State = state});
    }

    std::vector<ShowSwipeEvent> Swipes;
    std::vector<ShowRealTreeCelebrationPlantTreeEvent> Plantings;
    std::vector<std::string> Heard;
};

TEST_F(RealTreeCelebrationTest, ACelebrationSwipesInPlantsSwipesOutAndEndsItsTurnOnce) {
    const auto celebration = Open<RealTreeCelebrationViewModel>();
    Request(3);
    // No frame has run yet: the first swipe is published within the request.
    ASSERT_EQ(Swipes.size(), 1u);
    EXPECT_EQ(Swipes[0].SortingLayerOverride, ShowSwipeEvent::RealTreeSortingLayer);
    EXPECT_EQ(Swipes[0].Transition, SwipeTransition::SwipeInThenSwipeOutFromLeft);

    // At 0.2 seconds the celebration is shown but nothing is planted; by 0.35 the planting has
    // been published.
    RunSeconds(0.2);
    EXPECT_TRUE(celebration->ShowCelebration.Value());
    EXPECT_TRUE(Plantings.empty());
    RunSeconds(0.15);
    ASSERT_EQ(Plantings.size(), 1u);
    EXPECT_EQ(Plantings[0].NumberOfTrees, 3);

    // Now about 7.35 seconds in: the closing swipe has begun, but the turn ends only within the
    // next 0.2 seconds.
    RunSeconds(7.0);
    ASSERT_EQ(Swipes.size(), 2u);
    EXPECT_EQ(Swipes[1].Transition, SwipeTransition::SwipeInThenSwipeOutFromRight);
    EXPECT_EQ(FinishedOf(UIEventType::RealTreeCelebration), 0);
    RunSeconds(0.2);
    EXPECT_FALSE(celebration->ShowCelebration.Value());
    EXPECT_EQ(FinishedOf(UIEventType::RealTreeCelebration), 1);
    EXPECT_THAT(Heard, ElementsAre("complete after 1"));

    // Other presentations' turns are not this one's.
    MessageBroker::Default().Publish(UIRequested{.Type = UIEventType::RewardBox});
    // Longer than a whole celebration, so one wrongly started by the other request would have
    // planted by now.
    RunSeconds(8);
    EXPECT_EQ(Plantings.size(), 1u);
}

// A celebration that outlived its screens would answer each request a second time.
TEST_F(RealTreeCelebrationTest, AReloadedCelebrationPlaysOnceAndOneCutShortStillEndsItsTurn) {
    auto first = Open<RealTreeCelebrationViewModel>();
    // The first is disposed before the second opens, so a subscription it left behind would show
    // up as a second planting.
    first->Dispose();
    first.reset();
    const auto second = Open<RealTreeCelebrationViewModel>();
    Request();
    RunSeconds(8);
    ASSERT_EQ(Plantings.size(), 1u);
    EXPECT_EQ(Plantings[0].NumberOfTrees, 1);
    EXPECT_EQ(FinishedOf(UIEventType::RealTreeCelebration), 1);

    Request();
    RunSeconds(1);
    // One second in, the trees are planted but the closing swipe is still far off. Disposal has to
    // end the turn, or whatever waits for it would go on waiting; the 8 seconds after it show that
    // the turn is not ended twice.
    second->Dispose();
    RunSeconds(8);
    EXPECT_EQ(Plantings.size(), 2u);
    EXPECT_EQ(FinishedOf(UIEventType::RealTreeCelebration), 2);
}

TEST_F(RealTreeCelebrationTest, EachTreeBeyondTheFirstGrowsAtItsPlaceUpToFive) {
    struct Case {
        int Trees;
        int BonusTrees;
        bool MaxTrees;
    };
    const auto scene = Open<ShowRealTreeCelebrationViewModel>();
    int maxFired = 0;
    scene->TriggerMaxTreesPlanted.Subscribe(Owner, [&] { ++maxFired; });
    // The first tree is not a bonus, so 3 trees give 2 items. The count stops at five: 6 trees
    // give 5, and 20 give 5 rather than 19. From 6 trees on the maximum trigger fires, once for
    // each message.
    for (const Case& row :
         {Case{0, 0, false}, Case{1, 0, false}, Case{3, 2, false}, Case{6, 5, true}, Case{20, 5, true}}) {
        const int maxBefore = maxFired;
        MessageBroker::Default().Publish(ShowRealTreeCelebrationPlantTreeEvent{row.Trees});
        // Each message replaces the items of the one before: after 3 trees and then 6 there are 5
        // items, not 2 + 5 = 7.
        ASSERT_EQ(static_cast<int>(scene->BonusTreeItems.size()), row.BonusTrees) << row.Trees;
        EXPECT_EQ(maxFired - maxBefore, row.MaxTrees ? 1 : 0) << row.Trees;
        EXPECT_EQ(scene->AnimatorTrigger.Value(), "PlantTree");
        EXPECT_TRUE(scene->TreeCameraEnabled.Value());
    }
    // Places go by index, so the same bonus tree stands at the same spot each time.
    EXPECT_EQ(scene->BonusTreeItems[1]->TreePosition.Value(), glm::vec3(0.45f, -0.2f, 1.3f));
    EXPECT_EQ(scene->BonusTreeItems[2]->TreePosition.Value(), glm::vec3(-0.65f, -0.25f, 2.4f));

    // Every bonus tree starts to grow between four and five seconds in.
    const auto tree = scene->BonusTreeItems[0];
    int grown = 0;
    tree->GrowTreeTrigger.Subscribe(Owner, [&] { ++grown; });
    // No time has passed since the last message, so this stops just short of four seconds, and the
    // next step ends just past five, at 5.05.
    RunSeconds(3.95);
    EXPECT_EQ(tree->GrowTreeAnimationName.Value(), "");
    RunSeconds(1.1);
    EXPECT_EQ(tree->GrowTreeAnimationName.Value(), "Grow");
    EXPECT_EQ(grown, 1);
}

TEST_F(RealTreeCelebrationTest, OnlyTheCelebrationsEndResetsTheSceneAndItsCameraGoesOffAfterwards) {
    const auto scene = Open<ShowRealTreeCelebrationViewModel>();
    MessageBroker::Default().Publish(ShowRealTreeCelebrationPlantTreeEvent{2});
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RewardBox});
    // More frames than the camera needs to go off after a real end, so a reset started by the
    // other presentation would be seen here.
    RunFrames(20);
    EXPECT_EQ(scene->AnimatorTrigger.Value(), "PlantTree");
    EXPECT_TRUE(scene->TreeCameraEnabled.Value());

    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RealTreeCelebration});
    EXPECT_EQ(scene->AnimatorTrigger.Value(), "Reset");
    // The reset is immediate but the camera stays on for a while: still on after 5 frames, off by
    // 15.
    RunFrames(5);
    EXPECT_TRUE(scene->TreeCameraEnabled.Value());
    RunFrames(10);
    EXPECT_FALSE(scene->TreeCameraEnabled.Value());
}

} // namespace
} // namespace vallowyn

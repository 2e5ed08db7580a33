/*
 * Sets a PlantableViewModel on a planted plantable and checks that its level, art, tap hints,
 * countdown, state and bubble follow the game. Changes reach the view by different paths: through
 * the services and models it watches, through PlantableInstantiated messages, through direct calls
 * such as PlantableClicked() and UpdateState(), and through time passed by RunFrames() and
 * RunSeconds(). Tests that care about what happens during Set() must start recording before
 * Show(), and those that care about later changes subscribe after it.
 */
#include "island_view/plantables/PlantableViewModel.h"

#include "animals/AnimalService.h"
#include "base/reactive/MessageBroker.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"
#include "island_view/PlantsTest.h"
#include "island_view/plantables/YieldableBubbleViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class PlantableViewModelTest : public PlantsTest {
protected:
    // Set() has already run when the caller gets the view. A null plantable is passed on as it is,
    // which is how the empty view is tested.
    std::shared_ptr<PlantableViewModel> Show(const std::shared_ptr<PlantableModel>& plantable) {
        auto view = MakeViewModel<PlantableViewModel>();
        view->Set(plantable);
        return view;
    }
};

TEST_F(PlantableViewModelTest, WithoutAPlantableItShowsNothing) {
    Start();
    const auto view = Show(nullptr);
    EXPECT_FALSE(view->PlantableUIVisible.Value());
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_FALSE(view->YieldableBubble.Value());
}

TEST_F(PlantableViewModelTest, ARevivedPlantReportsItsLevelAndActivationOnceWhenSet) {
    Start();
    const auto seed = Plant("P_Seed");
    Activate(*seed);
    Collect("A_Hedgehog");
    // Recording starts after the taps and the companion, so the list holds only what Show()
    // causes. The exact match below then proves that the level comes before the activation and
    // that each is reported once.
    RecordTags();

    const auto view = Show(seed);
    EXPECT_THAT(Tags,
                ElementsAre(ElementsAre("P_Seed", "1", "PlantableLeveledUp"), ElementsAre("P_Seed", "PlantActivated")));
    EXPECT_EQ(view->Level.Value(), "1");
    EXPECT_EQ(view->ArtAssetPath.Value(), "Plants/Art/Seed1");
    // WasWritten() tells a value that was never set from one set to an empty text: the level a
    // plant already has when shown must not be announced as a level-up.
    EXPECT_FALSE(view->FloatingText.WasWritten());
    EXPECT_FALSE(view->PlantActivationProgressEnabled.Value());
    EXPECT_EQ(view->PlantActivationProgress.Value(), 1);
    EXPECT_TRUE(view->GeneratorRemainingTimeEnabled.Value());
    EXPECT_TRUE(dynamic_cast<MergeYieldableBubbleViewModel*>(view->YieldableBubble.Value().get()));

    // A level between milestones moves the progress towards the next one.
    RunFrames(3);
    // The companion is at level 1, and the milestones of M_Seed around it lie at 0 and 2, so the
    // progress is 1 / 2.
    EXPECT_FLOAT_EQ(view->ProgressToNextMilestone.Value(), 0.5f);
}

TEST_F(PlantableViewModelTest, ItsStateWaitsForItsOwnArtToStandInTheScene) {
    Start();
    const auto seed = Plant("P_Seed");
    const auto view = Show(seed);

    // The message carries only an art path, so the view has to compare it with its own,
    // "Plants/Art/Seed1". Running frames after the foreign path gives a wrong reaction time to
    // show.
    MessageBroker::Default().Publish(PlantableInstantiated("Plants/Art/Other"));
    RunFrames(3);
    EXPECT_FALSE(view->State.WasWritten());

    MessageBroker::Default().Publish(PlantableInstantiated("Plants/Art/Seed1"));
    RunFrames(2);
    EXPECT_TRUE(view->IsInstantiated);
    EXPECT_EQ(view->State.Value(), PlantableState::Wilted);

    Activate(*seed);
    view->UpdateState();
    EXPECT_EQ(view->State.Value(), PlantableState::Revived);
    // Five runs fill the stack of G_Seed, and a full stack takes the state from Revived to Full.
    Game().Generators.SetCompletedRuns(seed->GeneratorGuids[0], 5);
    view->UpdateState();
    EXPECT_EQ(view->State.Value(), PlantableState::Full);
}

TEST_F(PlantableViewModelTest, AWiltedPlantInvitesTapsByAMarkerThenAGestureThatPausesAfterEachTap) {
    Start();
    const auto seed = Plant("P_Seed");
    const auto view = Show(seed);
    EXPECT_TRUE(view->PlantActivationProgressEnabled.Value());
    EXPECT_TRUE(view->ShowActivatorUI.Value());
    EXPECT_FALSE(view->ShowActivatorGestureHintUI.Value());

    // The marker and the gesture are never wanted together: the marker calls for a selection, and
    // the gesture takes its place once the plant is selected.
    view->SetSelected(true);
    EXPECT_FALSE(view->ShowActivatorUI.Value());
    EXPECT_TRUE(view->ShowActivatorGestureHintUI.Value());

    // The service counts the tap and the view is told of the click on its own, so the test has to
    // do both, in this order.
    Game().Plantables.UpdatePlantActivationProgress(seed->Guid, true);
    view->PlantableClicked();
    EXPECT_FLOAT_EQ(view->PlantActivationProgress.Value(), 1.0f / 3);
    EXPECT_FALSE(view->ShowActivatorGestureHintUI.Value());
    // Brackets the pause instead of fixing its length: the gesture is still hidden 1.5 s after the
    // tap and back by 2.5 s.
    RunSeconds(1.5);
    EXPECT_FALSE(view->ShowActivatorGestureHintUI.Value());
    RunSeconds(1);
    EXPECT_TRUE(view->ShowActivatorGestureHintUI.Value());

    // A tap on a plantable that is not selected is no activation tap.
    view->SetSelected(false);
    view->PlantableClicked();
    EXPECT_TRUE(view->ShowActivatorUI.Value());
}

TEST_F(PlantableViewModelTest, OnlyItsOwnCompanionCollectedEndsTheTaps) {
    Start();
    const auto seed = Plant("P_Seed");
    const auto view = Show(seed);

    // A_Fox is the companion of other plants, so the view has to check which animal was collected
    // before it drops the taps.
    Collect("A_Fox");
    EXPECT_TRUE(view->PlantActivationProgressEnabled.Value());
    Collect("A_Hedgehog");
    EXPECT_FALSE(view->PlantActivationProgressEnabled.Value());
    EXPECT_FALSE(view->ShowActivatorUI.Value());
}

// A collected companion spares the plant its taps, whether it came before the plant was shown or while it was: its
// generator runs, so the bubble counts down rather than standing still as if full.
TEST_F(PlantableViewModelTest, ACompanionCollectedBeforeTheTapsShowsTheRunningCountdown) {
    Start();
    // Two plants of one kind on separate nodes, one shown before the companion comes and one
    // after, so that both the update and the first Set() are checked.
    const auto seenBefore = Plant("P_Seed", "N_Before");
    const auto seenAfter = Plant("P_Seed", "N_After");
    const auto shownBefore = Show(seenBefore);
    EXPECT_FALSE(shownBefore->GeneratorRemainingTimeEnabled.Value());

    Collect("A_Hedgehog");
    // The companion leaves the count of taps at 3 and only lets the generator run. A view that
    // judged by the remaining taps alone would still ask for them.
    ASSERT_EQ(seenAfter->PlantActivationClicksRemaining.Value(), 3);
    EXPECT_FALSE(GeneratorOf(*seenAfter)->IsPaused.Value());
    const auto shownAfter = Show(seenAfter);
    for (const auto& view : {shownBefore, shownAfter}) {
        EXPECT_FALSE(view->PlantActivationProgressEnabled.Value());
        EXPECT_TRUE(view->GeneratorRemainingTimeEnabled.Value());
    }

    // A full stack still stops the countdown.
    Game().Generators.SetCompletedRuns(seenAfter->GeneratorGuids[0], 5);
    EXPECT_FALSE(shownAfter->GeneratorRemainingTimeEnabled.Value());
}

// Until its companion comes, every run puts the plant back to sleep. Shown awake after a restart, with a harvest
// already waiting, it still learns of that sleep: once harvested, it invites taps instead of showing a countdown that
// no longer runs.
TEST_F(PlantableViewModelTest, AHarvestAfterARunPutItBackToSleepInvitesTapsRatherThanAFrozenCountdown) {
    Start();
    // Keeps a copy of the guid and not the model, because the plant is looked up again by it after
    // Restart().
    const std::string guid = Plant("P_Seed")->Guid;
    Activate(*Game().Plantables.GetPlantableByGUID(guid).Response);
    // 101 s is just past the 100 s of G_Seed: one run ends and the plant falls asleep. The taps
    // that follow wake it, so the restart finds one harvest waiting beside a running generator, as
    // the two ASSERTs confirm.
    Game().Generators.Tick(101);
    Activate(*Game().Plantables.GetPlantableByGUID(guid).Response);
    Restart();
    const auto seed = Game().Plantables.GetPlantableByGUID(guid).Response;
    ASSERT_EQ(GeneratorOf(*seed)->CompletedRuns.Value(), 1);
    ASSERT_FALSE(GeneratorOf(*seed)->IsPaused.Value());

    const auto view = Show(seed);
    const auto bubble = view->YieldableBubble.Value();
    RunSeconds(0.3);
    ASSERT_TRUE(bubble->IsYieldable.Value());
    EXPECT_TRUE(view->GeneratorRemainingTimeEnabled.Value());

    // A second run ends while the view is shown, which pauses the generator with the harvest still
    // unpicked. Picking it takes the runs to 0, and only then do the taps come due.
    Game().Generators.Tick(101);
    ASSERT_TRUE(GeneratorOf(*seed)->IsPaused.Value());
    RunSeconds(0.3);
    bubble->BubbleClicked();
    EXPECT_EQ(GeneratorOf(*seed)->CompletedRuns.Value(), 0);
    EXPECT_FALSE(view->GeneratorRemainingTimeEnabled.Value());
    EXPECT_TRUE(view->ShowActivatorUI.Value());
}

TEST_F(PlantableViewModelTest, AMilestoneReachedAfterSettingShowsTheLevelUpText) {
    Sheet("LocalizationDefinition", R"({"Plants": [{"Id": "LOC_PLANTABLE_LEVELUP", "Content": "Level up!"}]})",
          "Shared");
    Start();
    const auto seed = Plant("P_Seed");
    const auto view = Show(seed);
    int levelUps = 0;
    view->OnLevelUpTrigger.Subscribe(Owner, [&] { ++levelUps; });

    // Collecting takes the animal to level 1, short of the milestone at 2, so it triggers nothing.
    // The further XP and LevelUp() reach 2, which gives the single trigger, the text and the art
    // of the second milestone.
    Collect("A_Hedgehog");
    Game().Animals.GrantXP("A_Hedgehog", 1, RewardContext::None);
    Game().Animals.LevelUp("A_Hedgehog");
    EXPECT_EQ(view->Level.Value(), "2");
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(view->FloatingText.Value(), "Level up!");
    EXPECT_EQ(view->ArtAssetPath.Value(), "Plants/Art/Seed2");
}

TEST_F(PlantableViewModelTest, APlantWhoseGeneratorPaysResourcesByHandGetsAResourceBubble) {
    Start();
    const auto view = Show(Plant("P_Coin"));
    // The cast gives null for another kind of bubble and for no bubble at all, so this one check
    // covers both.
    EXPECT_TRUE(dynamic_cast<ResourceYieldableBubbleViewModel*>(view->YieldableBubble.Value().get()));
}

} // namespace
} // namespace vallowyn

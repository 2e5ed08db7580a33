/*
 * Runs the animal commands against the real services and judges them by the messages they publish,
 * the time they take and the success they report. A test hands a command to Run, gets back a flag,
 * then moves the clock or publishes the answering message itself until the flag should turn. The
 * fixture's message lists fill up over a whole test, so a later check has to read the latest entry
 * or clear the list first.
 */
#include "animals/screens/AnimalCommands.h"

#include "animals/screens/AnimalScreensTest.h"
#include "contracts/progression/TaskChainModel.h"
#include "island/map/NodeService.h"
#include "ui/shell/SceneObjectMapper.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AnimalCommandsTest : public AnimalScreensTest {
protected:
    void SetUp() override { Play(); }

    // Runs a command, and tells whether it has reported its success.
    std::shared_ptr<bool> Run(const CommandPtr& command) {
        // The flag is shared with the callback because a command may end long after Run has
        // returned. The callback is set before Execute because some commands end inside it.
        auto succeeded = std::make_shared<bool>(false);
        command->IfOk([succeeded] { *succeeded = true; });
        command->Execute();
        return succeeded;
    }

    std::shared_ptr<std::vector<AnimalAnimationTriggerEvent>> Triggers = Heard<AnimalAnimationTriggerEvent>();
    std::shared_ptr<std::vector<ForceCameraToPositionEvent>> Pans = Heard<ForceCameraToPositionEvent>();
    std::shared_ptr<std::vector<ZoomCameraEvent>> Zooms = Heard<ZoomCameraEvent>();
};

TEST_F(AnimalCommandsTest, TheFocusPansToTheNodeZoomsAQuarterSecondLaterAndEndsHalfASecondAfterTheZoom) {
    Build(R"(<Object><Object name="Anchor" at="4 1 6"/>
                     <Object name="Placement" at="1 0 -2"><Object name="Owl"/></Object></Object>)");
    Game().Nodes.GetNode("N_Glade")->CameraAnchor = Named("Anchor");
    const auto done = Run(std::make_shared<FocusAndZoomAnimalCommand>("A_Owl", FocusTarget::IdleLayer, 3, 0.75F));

    // Not registered yet: the camera aims at the anchor itself.
    ASSERT_EQ(Pans->size(), 1u);
    EXPECT_FLOAT_EQ(Pans->back().X, 4);
    EXPECT_FLOAT_EQ(Pans->back().Z, 6);
    RunSeconds(0.2);
    EXPECT_THAT(*Zooms, IsEmpty());
    RunSeconds(0.1);
    ASSERT_EQ(Zooms->size(), 1u);
    EXPECT_FLOAT_EQ(Zooms->back().CameraLensSize, 3);
    EXPECT_FLOAT_EQ(Zooms->back().ZoomDuration, 0.75F);

    // The test plays the camera's part here. The half second counts from this call, not from the
    // zoom's 0.75 s length, so 0.45 s is too early and 0.55 s is enough.
    Zooms->back().OnCompleteCallback();
    RunSeconds(0.45);
    EXPECT_FALSE(*done);
    RunSeconds(0.1);
    EXPECT_TRUE(*done);

    // Once the animal stands in its placement, the aim moves by where the placement lies.
    Game().SceneObjects.Register("A_Owl", Named("Owl"));
    Run(std::make_shared<FocusAndZoomAnimalCommand>("A_Owl", FocusTarget::IdleLayer, 6, 0.75F));
    // Anchor (4, 6) plus placement (1, -2) gives (5, 4) in X and Z.
    EXPECT_FLOAT_EQ(Pans->back().X, 5);
    EXPECT_FLOAT_EQ(Pans->back().Z, 4);
}

// Nothing waits on a camera that cannot go anywhere, or on a zoom that another one overtook.
TEST_F(AnimalCommandsTest, TheFocusNeverLeavesAChainWaiting) {
    // The stoat has no node, hence no anchor to pan to, and the command succeeds before Run
    // returns.
    const auto homeless = Run(std::make_shared<FocusAndZoomAnimalCommand>("A_Stoat", FocusTarget::IdleLayer, 3, 1));
    EXPECT_TRUE(*homeless);
    EXPECT_THAT(*Pans, IsEmpty());

    Build(R"(<Object><Object name="Anchor"/></Object>)");
    Game().Nodes.GetNode("N_Glade")->CameraAnchor = Named("Anchor");
    const auto overtaken = Run(std::make_shared<FocusAndZoomAnimalCommand>("A_Owl", FocusTarget::IdleLayer, 3, 1));
    // OnCompleteCallback is not called in this test, so only the command's own time limit can end
    // it. This run stops 0.1 s short of delay, zoom length and grace together; the next one ends
    // 0.6 s past that sum.
    RunSeconds(0.25 + 1 + FocusAndZoomAnimalCommand::ZoomReportGraceSeconds - 0.1);
    EXPECT_FALSE(*overtaken);
    RunSeconds(0.7);
    EXPECT_TRUE(*overtaken);
}

TEST_F(AnimalCommandsTest, ACelebrationPlaysOneOfTheAnimalsOwnAndMayWaitForItsEnd) {
    std::set<int> drawn;
    // The number is drawn at random, so one round proves little. If the draws are even, 30 rounds
    // miss one of the three numbers about once in 60,000 runs.
    for (int round = 0; round < 30; ++round) {
        Run(std::make_shared<TriggerAnimalCelebrationCommand>(Animal("A_Owl"), false, ""));
        const AnimalAnimationTriggerEvent& trigger = Triggers->back();
        EXPECT_TRUE(trigger.IsCelebration);
        const int number = trigger.TriggerId.back() - '0';
        EXPECT_EQ(trigger.TriggerId, "celebration" + std::to_string(number));
        EXPECT_EQ(trigger.AnimationId, "Celebration" + std::to_string(number));
        drawn.insert(number);
    }
    EXPECT_THAT(drawn, ElementsAre(1, 2, 3));

    // A waiting one ends only at the end of its own animal's celebration.
    const auto waiting = Run(std::make_shared<TriggerAnimalCelebrationCommand>(Animal("A_Owl"), true, ""));
    MessageBroker::Default().Publish(AnimalAnimationCompleteEvent{"A_Fox"});
    EXPECT_FALSE(*waiting);
    MessageBroker::Default().Publish(AnimalAnimationCompleteEvent{"A_Owl"});
    EXPECT_TRUE(*waiting);

    // One that heard the end before it ran ends as soon as it runs; one without celebrations ends at once, silently.
    auto early = std::make_shared<TriggerAnimalCelebrationCommand>(Animal("A_Owl"), true, "");
    MessageBroker::Default().Publish(AnimalAnimationCompleteEvent{"A_Owl"});
    // Drops what the rounds and the waiting command left behind, so that the last check also
    // proves that the early command starts no animation when it finally runs.
    Triggers->clear();
    EXPECT_TRUE(*Run(early));
    EXPECT_TRUE(*Run(std::make_shared<TriggerAnimalCelebrationCommand>(Animal("A_Fox"), true, "")));
    EXPECT_THAT(*Triggers, IsEmpty());
}

TEST_F(AnimalCommandsTest, AnAnimalIsPutToSleepOnlyWhenItsChainHasNothingLeftAndTheBubbleIsSwitched) {
    auto chain = std::make_shared<TaskChainModel>();
    // An empty definition is enough: what counts is that a task is there. The command reports
    // success whether or not it puts the animal to sleep, so commands queued behind it can go on.
    chain->ActiveTask.Set(std::make_shared<TaskDefinition>());
    EXPECT_TRUE(*Run(std::make_shared<TriggerAnimalSleepIfNoActiveTaskCommand>(chain, "A_Owl")));
    EXPECT_THAT(*Triggers, IsEmpty());

    chain->ActiveTask.Set(nullptr);
    EXPECT_TRUE(*Run(std::make_shared<TriggerAnimalSleepIfNoActiveTaskCommand>(chain, "A_Owl")));
    ASSERT_EQ(Triggers->size(), 1u);
    EXPECT_TRUE(Triggers->back().IsSleep);
    EXPECT_EQ(Triggers->back().AnimalDefinitionId, "A_Owl");

    auto bubbles = Heard<SetAnimalCollectionBubbleStateEvent>();
    EXPECT_TRUE(*Run(std::make_shared<SetAnimalUIStateCommand>("A_Owl", false)));
    ASSERT_EQ(bubbles->size(), 1u);
    EXPECT_EQ(bubbles->back().AnimalDefinitionId, "A_Owl");
    EXPECT_FALSE(bubbles->back().CollectionBubbleEnabledState);
}

} // namespace
} // namespace vallowyn

/*
 * Checks which steps a task's rewards are turned into, what happens once the queue grants their
 * turn, and how a progress row is filled from a task chain. The presentation fixture replaces the
 * shared staging steps with named ones and records queue requests, finish messages and unlock tags
 * as they are published. Present builds a request from a reward string and executes it, which only
 * asks for a turn; the steps run when a test calls OnStart on the recorded request. Shape turns
 * the step list into one line of text so that its order can be compared.
 */
#include "island_view/nodes/SetPiecePresentation.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/narrative/PlayStoryMessagesInRewardCommand.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/lookup/LocalizationService.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "island_view/NodesTest.h"
#include "progression/tasks/TaskChainService.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

// A step that only says what it stands for.
class NamedStep final : public CommandBase {
public:
    explicit NamedStep(std::string name) : Name(std::move(name)) {}
    std::string Name;

private:
    // Succeeds at once, so the time measured in the tests is spent by the other steps.
    void OnExecute() override { Succeed(); }
};

// The island's camera and navigation steps stand in as named steps; the queue's turn is taken by the test.
class SetPiecePresentationTest : public NodesTest {
protected:
    SetPiecePresentationTest() {
        // Shared() is state outside the fixture, so TearDown has to reset it; otherwise later
        // tests would go on staging with these named steps.
        SetPieceStagingSteps::Shared() = {
            .ForceNavigation = [](FocusTarget) { return std::make_shared<NamedStep>("nav"); },
            .FocusNode = [](const std::string&, FocusTarget, float lens, float, bool) -> CommandPtr {
                // The lens is cut to a whole number and put in the name, which tells the two moves
                // apart: node3 comes before the effect, node6 after it.
                return std::make_shared<NamedStep>("node" + std::to_string(int(lens)));
            },
            .FocusAnimal = [](const std::string&, FocusTarget, float lens, float) -> CommandPtr {
                return std::make_shared<NamedStep>("animal" + std::to_string(int(lens)));
            },
        };
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<UIQueueRequested>(Owner,
                                           [this](const UIQueueRequested& request) { Requests.push_back(request); });
        broker.Subscribe<UIFinished>(Owner, [this](const UIFinished& finished) { Finished.push_back(finished.Type); });
        broker.Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            // Reports without the unlock tag are dropped. Those that have it are kept with all
            // their tags, so a test can also check the node and level.
            if (tags.Contains(TagEvent::SetPieceUnlocked)) Unlocks.push_back(tags.Tags);
        });
    }
    void TearDown() override {
        SetPieceStagingSteps::Shared() = {};
        NodesTest::TearDown();
    }

    std::shared_ptr<TriggerSetPieceUIQueueRequest> Present(const std::string& rewards) {
        TaskDefinition task;
        task.Rewards = RewardString(rewards);
        task.AnimalId = "A_Fox";
        auto request = std::make_shared<TriggerSetPieceUIQueueRequest>(task);
        request->Execute();
        return request;
    }

    static std::string Shape(const TriggerSetPieceUIQueueRequest& request) {
        std::string shape;
        // The comma is added before the step is identified, so a step of another type leaves a
        // gap: nav, such a step and canvas give "nav, , canvas". If it comes first it leaves no
        // trace, because the text is still empty when the next step is reached.
        for (const CommandPtr& step : request.Steps()) {
            if (!shape.empty()) shape += ", ";
            if (auto* named = dynamic_cast<NamedStep*>(step.get())) shape += named->Name;
            if (dynamic_cast<SetActiveCanvasCommand*>(step.get())) shape += "canvas";
            if (dynamic_cast<TriggerSetPieceVFXCommand*>(step.get())) shape += "effect";
            if (dynamic_cast<PlayStoryMessagesInRewardCommand*>(step.get())) shape += "story";
        }
        return shape;
    }

    std::vector<UIQueueRequested> Requests;
    std::vector<UIEventType> Finished;
    std::vector<std::vector<std::string>> Unlocks;
};

TEST_F(SetPiecePresentationTest, ANodeAndAStoryPlayInOrderWithTheStoryBetweenTheEffectAndTheStepBack) {
    StartIsland();
    auto request = Present("RR:G:NodeLevel:N_Ruin:2,RR:G:StoryMessage:SC_Ruin#M_1:1");
    // This is the sequence of a node alone (nav, canvas, node3, effect, node6, canvas) with the
    // five steps of a story alone, from canvas to canvas, inserted between effect and node6.
    EXPECT_EQ(Shape(*request), "nav, canvas, node3, effect, canvas, animal3, story, animal6, canvas, node6, canvas");
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Type, UIEventType::SetPieceUnlock);
    EXPECT_TRUE(Requests[0].AllowDuplicate);
}

TEST_F(SetPiecePresentationTest, ARestoredNodeIsToldAfterItsEffectAndTheTurnEndsOnce) {
    StartIsland();
    std::vector<std::pair<double, UpdateNodeLevel>> levels;
    MessageBroker::Default().Subscribe<UpdateNodeLevel>(
        Owner, [&](const UpdateNodeLevel& level) { levels.emplace_back(Loop().Time(), level); });
    auto request = Present("RR:G:NodeLevel:N_Ruin:2");
    EXPECT_EQ(Shape(*request), "nav, canvas, node3, effect, node6, canvas");
    bool isOk = false;
    // The callback can be attached after Execute because the command is still waiting for its turn
    // and hasn't succeeded yet.
    request->IfOk([&] { isOk = true; });
    const double start = Loop().Time();
    Requests.at(0).OnStart();
    RunSeconds(1);
    ASSERT_EQ(levels.size(), 1u);
    // The time is counted from just before OnStart, and the tolerance leaves room for the length
    // of a frame.
    EXPECT_NEAR(levels[0].first - start, 0.3, 0.05);
    EXPECT_EQ(levels[0].second.NodeId, "N_Ruin");
    EXPECT_TRUE(levels[0].second.ShowTint);
    EXPECT_TRUE(Finished.empty());
    // Makes 2.1 seconds since the start. The turn was still open after 1 second, and the single
    // entry below also rules out a second finish within this time.
    RunSeconds(1.1);
    EXPECT_THAT(Finished, testing::ElementsAre(UIEventType::SetPieceUnlock));
    ASSERT_EQ(Unlocks.size(), 1u);
    // The order is fixed: the node id, the level from the reward as text, then the event.
    EXPECT_THAT(Unlocks[0], testing::ElementsAre("N_Ruin", "2", "SetPieceUnlocked"));
    EXPECT_TRUE(isOk);
}

TEST_F(SetPiecePresentationTest, AStoryAloneIsItsOwnBlockAndATaskWithNeitherStillTakesAndEndsItsTurn) {
    StartIsland();
    EXPECT_EQ(Shape(*Present("RR:G:StoryMessage:SC_Ruin#M_1:1")), "canvas, animal3, story, animal6, canvas");

    SetPieceStagingSteps::Shared() = {}; // without the island's camera the moment still plays
    // The navigation step and both camera moves are left out altogether. An empty step kept in
    // place of node3 would show as a gap between commas.
    EXPECT_EQ(Shape(*Present("RR:G:NodeLevel:N_Ruin:1")), "canvas, effect, canvas");

    auto plain = Present("RR:G:Resource:R_IdleCurrency:5");
    EXPECT_EQ(Shape(*plain), "");
    // The two Present calls above were recorded too, so back() is the third request. The others
    // are never started, which makes the one finish below this request's own.
    Requests.back().OnStart();
    RunFrames(2);
    EXPECT_THAT(Finished, testing::ElementsAre(UIEventType::SetPieceUnlock));
    EXPECT_TRUE(Unlocks.empty());
}

} // namespace
} // namespace vallowyn

namespace vallowyn {
namespace {

class SetPieceGroupRowTest : public NodesTest {
protected:
    // The sheets are linked by id: the group lists SET_Ruin_1, and that set piece names TC_Ruin.
    // This lets a row that is given only the chain find its group, its name and its progress.
    SetPieceGroupRowTest() {
        Sheet("SetPieceDefinition", R"([{"id": "SET_Ruin_1", "node_id": "N_Ruin", "task_chain_id": "TC_Ruin"}])");
        Sheet("NodeGroupDefinition", R"([{"id": "NG_Ruin", "node_ids": "N_Ruin"}])");
        Sheet("SetPieceGroupDefinition", R"([{"id": "X_Z1_1", "name": "LOC_X_Z1_1", "set_piece_ids": "SET_Ruin_1",
            "entry_set_piece_ids": "SET_Ruin_1", "node_group_id": "NG_Ruin"}])");
        Sheet("TaskChainDefinition", R"({"TC_Ruin": [{"id": "T_Ruin1", "task_type": "SetPiece", "name": "LOC_T_RUIN1"},
            {"id": "T_Ruin2", "task_type": "SetPiece"}, {"id": "T_Ruin3", "task_type": "SetPiece"}]})");
        Sheet("LocalizationDefinition",
              R"({"NodeScreens": [{"Id": "LOC_SETPIECEGROUPDETAIL_PROGRESS", "Content": "{0} restored"}]})");
    }
};

TEST_F(SetPieceGroupRowTest, ARowShowsItsGroupsProgressAndTheTaskUnderWay) {
    StartIsland();
    auto row = MakeViewModel<SetPieceTaskGroupDetailViewModel>();
    row->Set({Game().TaskChains.GetTaskChain("TC_Ruin")});
    EXPECT_EQ(row->GroupProgress.Value(), 0);
    EXPECT_EQ(row->GroupProgressMin.Value(), 0);
    // The maximum comes from the three tasks in the chain, not from the single set piece in the
    // group. With none done, "0/3" fills the {0} of the localized text.
    EXPECT_EQ(row->GroupProgressMax.Value(), 3);
    EXPECT_EQ(row->SetPieceGroupProgressString.Value(), "0/3 restored");
    EXPECT_EQ(row->ActiveSetPieceTaskName.Value(), Game().Localization.Get("LOC_T_RUIN1"));
    EXPECT_EQ(row->GroupName.Value(), Game().Localization.Get("LOC_X_Z1_1"));

    // A chain that is no set piece's leaves the group as it was.
    auto other = MakeViewModel<SetPieceTaskGroupDetailViewModel>();
    other->Set({std::make_shared<TaskChainModel>()});
    // WasWritten separates a property that was never set from one that was set to an empty name,
    // which comparing values could not do.
    EXPECT_FALSE(other->GroupName.WasWritten());
    EXPECT_FALSE(other->IsActive.Value());
}

} // namespace
} // namespace vallowyn

/*
 * Checks the task bar and a task's detail screen against a started game: which tasks appear and in
 * what order, how a dragged merge object pays, and what a claim, a navigation or a link sets off.
 * Chains come from sheets laid before Start and are begun with StartChains. A payment arrives as a
 * drag message followed by the item's OnItemDrop, or straight through ContributeToActiveTask.
 * Steps that belong to other features come from shared makers, which a test fills with noting
 * steps and empties again.
 */
#include <fmt/format.h>

#include "contracts/animals/AnimalStagingMakers.h"
#include "contracts/island/NodeFocusMaker.h"
#include "contracts/island/SetPiecePresentationMaker.h"
#include "contracts/merge/MergeEvents.h"
#include "contracts/merge/MergeObjectModel.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/ui/FormType.h"
#include "merge/board/MergeService.h"
#include "progression/screens/TaskBarItemDetailViewModel.h"
#include "progression/screens/TaskBarViewModel.h"
#include "progression/tasks/TaskChainService.h"
#include "sdk/Device.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

// Beans takes two seeds and has the animal and the reward; Fern is the one set piece; Lost asks
// for an object that is missing from the merge sheet, so the bar has to leave it out. Changing a
// quantity or a chain shifts the paging and payment numbers in the tests.
constexpr const char* TaskScreenChains = R"({
    "Beans": [{"id": "B1", "task_type": "Repeat", "animal_id": "A_Fox", "complete_cost": "RR:R:MergeObject:MO_Seed1:2",
               "rewards": "RR:G:Resource:R_HardCurrency:5"}],
    "Corn": [{"id": "C1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:1"}],
    "Dill": [{"id": "D1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed2:1"}],
    "Elm": [{"id": "E1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed2:1"}],
    "Fern": [{"id": "F1", "task_type": "SetPiece", "complete_cost": "RR:R:MergeObject:MO_Seed2:1"}],
    "Lost": [{"id": "L1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Nowhere:1"}]
})";

class TaskScreens : public ScreenTest {
protected:
    TaskScreens() {
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2", "icon": "🫘"},
                                          {"id": "MO_Seed2", "icon": "🌱"}])");
        Sheet("TaskChainDefinition", TaskScreenChains);
        Pictures.Keys = {"Fox/Emoji/neutral.png", "Fox/Emoji/happy.png"};
        Logged.Allow("has a missing or no animal"); // only the beans have an animal
    }

    // Starts the chains in the order given, which the bar's order depends on.
    void StartChains(std::initializer_list<const char*> ids) {
        for (const char* id : ids) Game().TaskChains.StartTaskChain(id, RewardContext::None, false);
    }

    std::vector<std::string> Shown(const TaskBarViewModel& bar) {
        std::vector<std::string> ids;
        for (const auto& item : bar.TaskChainViewModels) ids.push_back(item->TaskId.Value());
        return ids;
    }

    // Null for a chain that is not on the bar's present page. Callers use the result unchecked, so
    // they ask for chains that are there.
    std::shared_ptr<TaskBarItemViewModel> Item(const TaskBarViewModel& bar, const std::string& id) {
        for (const auto& item : bar.TaskChainViewModels)
            if (item->TaskId.Value() == id) return item;
        return nullptr;
    }

    std::vector<MergeObjectPtr> OnBoard(const std::string& id) {
        return Game().Merge.GetMergeObjectModelsByDefinitionId(id);
    }

    // OnItemDrop takes no object, so this message is how an item learns what is in hand.
    static void Dragging(const MergeObjectPtr& object) {
        MessageBroker::Default().Publish(MergeItemDragEvent{object->Guid, object->DefinitionId});
    }
    static void DragEnds() { MessageBroker::Default().Publish(MergeItemDragEvent{}); }

    int Paid(const std::string& id) { return Game().TaskChains.GetTaskChain(id)->ActiveTaskProgress; }
};

TEST_F(TaskScreens, TheBarShowsFourTasksAPageAndNeverAPagePastTheEnd) {
    Start();
    // Six chains start but Lost is left out, so five tasks make a page of four and a page of one.
    StartChains({"Beans", "Corn", "Dill", "Elm", "Fern", "Lost"});
    const auto bar = Open<TaskBarViewModel>();
    int turns = 0;
    bar->PaginationEventTrigger.Subscribe(Owner, [&turns] { ++turns; });

    // A cost that names no merge object cannot be paid here. Set pieces come first among tasks equally new.
    EXPECT_THAT(Shown(*bar), testing::ElementsAre("Fern", "Beans", "Corn", "Dill"));
    EXPECT_TRUE(bar->IsNextPageAvailable.Value());
    EXPECT_FALSE(bar->IsPreviousPageAvailable.Value());

    // On page 0 the step back does nothing, the first step on leads to page 1 and the second finds
    // no page 2: one turn in all.
    bar->GoToPreviousPage();
    bar->GoToNextPage();
    bar->GoToNextPage();
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(bar->PaginationEvent.Value(), ListPaginationEvent::Next);
    bar->RefreshActiveTasksUI(); // as the page turn does half-way
    EXPECT_THAT(Shown(*bar), testing::ElementsAre("Elm"));
    EXPECT_FALSE(bar->IsNextPageAvailable.Value());
    EXPECT_TRUE(bar->IsPreviousPageAvailable.Value());

    // The last task of the last page ends elsewhere: the bar falls back to the page that is left.
    Game().TaskChains.CancelTaskChain("Elm", RewardContext::None);
    bar->RefreshActiveTasksUI();
    EXPECT_EQ(bar->Page(), 0);
    EXPECT_THAT(Shown(*bar), testing::ElementsAre("Fern", "Beans", "Corn", "Dill"));

    // A task that has been looked at goes behind the new ones.
    Game().TaskChains.ClearNewTaskNotificationForTask("Fern");
    bar->RefreshActiveTasksUI();
    EXPECT_THAT(Shown(*bar), testing::ElementsAre("Beans", "Corn", "Dill", "Fern"));
}

TEST_F(TaskScreens, OnlyTheObjectBeingDraggedPaysAndOnlyOnce) {
    Start();
    StartChains({"Beans", "Corn"});
    Grant("RR:G:MergeObject:MO_Seed1:3");
    Grant("RR:G:MergeObject:MO_Seed2:1");
    const auto bar = Open<TaskBarViewModel>();
    const auto beans = Item(*bar, "Beans");
    // Holds on to the objects themselves, so one that has been paid can be dragged again at the
    // end.
    const auto seeds = OnBoard("MO_Seed1");
    ASSERT_EQ(seeds.size(), 3u);
    EXPECT_EQ(beans->AnimalEmojiPath.Value(), "Fox/Emoji/neutral.png");

    // Nothing dragged, a drag that has ended, the wrong object, a clone: none of them pays.
    beans->OnItemDrop();
    Dragging(seeds[0]);
    DragEnds();
    beans->OnItemDrop();
    Dragging(OnBoard("MO_Seed2").front());
    beans->OnItemDrop();
    // The clone stays on the board for the rest of the test and is counted in the sizes below.
    seeds[2]->IsClone.Set(true);
    Dragging(seeds[2]);
    beans->OnItemDrop();
    EXPECT_EQ(Paid("Beans"), 0);
    EXPECT_TRUE(Audio.Played.empty());

    Dragging(seeds[0]);
    beans->OnItemDrop();
    // Were this counted, Beans would stand at 2 and be claimable already.
    beans->OnItemDrop(); // the same drop heard twice
    EXPECT_EQ(Paid("Beans"), 1);
    EXPECT_EQ(OnBoard("MO_Seed1").size(), 2u); // the object paid has left the board
    EXPECT_EQ(beans->AnimatorTrigger.Value(), "ButtonRelease");
    EXPECT_THAT(Audio.Played, testing::ElementsAre("CompleteTask"));
    EXPECT_FALSE(beans->IsNew.Value());
    EXPECT_FALSE(beans->CanClaim.Value());

    Dragging(seeds[1]);
    beans->OnItemDrop();
    EXPECT_EQ(Paid("Beans"), 2);
    EXPECT_TRUE(beans->CanClaim.Value());
    EXPECT_EQ(beans->TaskState.Value(), "Claimable");
    EXPECT_EQ(beans->AnimalEmojiPath.Value(), "Fox/Emoji/happy.png");

    // A task that is paid takes no more, and the object stays; an object that has left the board pays nothing.
    Grant("RR:G:MergeObject:MO_Seed1:1");
    Dragging(OnBoard("MO_Seed1").back());
    beans->OnItemDrop();
    EXPECT_EQ(Paid("Beans"), 2);
    // These are the clone and the seed just granted; seeds[0] and seeds[1] were paid.
    EXPECT_EQ(OnBoard("MO_Seed1").size(), 2u);
    Dragging(seeds[1]);
    // Corn still lacks its one seed, so the refusal comes from the object being gone and not from
    // a full task.
    Item(*bar, "Corn")->OnItemDrop();
    EXPECT_EQ(Paid("Corn"), 0);
}

TEST_F(TaskScreens, OpeningANewTaskClearsItsMarkAndTheDetailsShowWhatItAsksAndPays) {
    Start();
    StartChains({"Beans", "Corn"});
    const auto bar = Open<TaskBarViewModel>();
    Item(*bar, "Corn")->OpenTaskDetails();
    ASSERT_TRUE(Forms.IsFormOpen(FormType::TaskBarItemDetailForm));
    EXPECT_FALSE(Game().TaskChains.GetTaskChain("Corn")->IsNew);
    EXPECT_THAT(Shown(*bar), testing::ElementsAre("Beans", "Corn"));

    // Among the tasks already seen the latest comes first, so one just opened keeps its place rather than going to
    // the end of the bar.
    Game().TaskChains.ClearNewTaskNotificationForTask("Beans");
    // Dill is new and leads. Beans and Corn have both been seen, and Corn was started later, so it
    // goes first.
    StartChains({"Dill"});
    bar->RefreshActiveTasksUI();
    EXPECT_THAT(Shown(*bar), testing::ElementsAre("Dill", "Corn", "Beans"));
    Item(*bar, "Dill")->OpenTaskDetails();
    EXPECT_THAT(Shown(*bar), testing::ElementsAre("Dill", "Corn", "Beans"));

    Grant("RR:G:MergeObject:MO_Seed1:1");
    Dragging(OnBoard("MO_Seed1").front());
    // One of two seeds is handed in, which gives the not-enough text and a task still in progress.
    Item(*bar, "Beans")->OnItemDrop();
    const auto details = Open<TaskBarItemDetailViewModel>(TaskBarItemDetailState{.Id = "Beans"});
    const auto& cost = *details->TaskCostViewModel.Value();
    EXPECT_EQ(cost.Quantity.Value(), "LOC_TASK_QUANTITY_NOT_ENOUGH");
    EXPECT_EQ(cost.TaskState.Value(), "InProgress");
    EXPECT_EQ(cost.Image.Value(), "🫘");
    EXPECT_EQ(details->TaskState.Value(), "InProgress");
    EXPECT_FALSE(details->CanComplete.Value());
    ASSERT_EQ(details->TaskRewards.size(), 1u);
    EXPECT_EQ(details->TaskRewards[0]->RewardDescription.Value(), "5");
    // Without the merge layer open the button names the backpack; once MergeLayerForm is open it
    // names the forest, as the test of the set piece's place expects.
    EXPECT_EQ(details->NavigateText.Value(), "LOC_TASKBARITEMDETAIL_NAVIGATE_BACKPACK_BUTTON");
    EXPECT_FALSE(details->HasMilestoneReward.Value());
}

TEST_F(TaskScreens, AClaimThatIsRefusedPresentsNothingAndADetailWithoutTaskCloses) {
    Start();
    StartChains({"Corn"});
    int completions = 0;
    const auto details = Open<TaskBarItemDetailViewModel>(
        TaskBarItemDetailState{.Id = "Corn", .OnCompleteTaskAction = [&completions] { ++completions; }});
    Logged.Allow("could not be completed");
    details->CompleteTask(); // nothing has been handed in
    RunFrames();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    // The screen goes back although the claim was refused.
    EXPECT_TRUE(details->ShouldGoBack.Value());

    // Corn costs one seed, so a single contribution makes it claimable. This call needs no object
    // on the board, which is why none was granted.
    Game().TaskChains.ContributeToActiveTask("Corn");
    const auto again = Open<TaskBarItemDetailViewModel>(
        TaskBarItemDetailState{.Id = "Corn", .OnCompleteTaskAction = [&completions] { ++completions; }});
    EXPECT_TRUE(again->CanComplete.Value());
    again->CompleteTask();
    RunFrames();
    // Both screens share the counter, so 1 also means that the refused claim reported nothing
    // later.
    EXPECT_EQ(completions, 1);

    // Corn has no task left after its claim, and Nobody is no chain. Both are noticed on opening
    // and reported through ShouldClose, not through the ShouldGoBack that a claim sets.
    EXPECT_TRUE(Open<TaskBarItemDetailViewModel>(TaskBarItemDetailState{.Id = "Corn"})->ShouldClose.Value());
    EXPECT_TRUE(Open<TaskBarItemDetailViewModel>(TaskBarItemDetailState{.Id = "Nobody"})->ShouldClose.Value());
}

// A step of another feature that only notes, when it runs, what it stands for.
class NotedStep final : public CommandBase {
public:
    // Keeps a reference to the notes, so the vector has to outlive the step.
    NotedStep(std::vector<std::string>& notes, std::string name) : _notes(notes), _name(std::move(name)) {}

private:
    void OnExecute() override {
        _notes.push_back(_name);
        Succeed();
    }
    std::vector<std::string>& _notes;
    std::string _name;
};

// The steps are noted as they are made, in their order, and again as they run. Here no engine runs, so the pledge's
// moment stops at its first step that needs one: the rest is skipped and the bar is not told.
TEST_F(TaskScreens, AClaimPlaysTheIslandsPresentationOrForAPledgeTheAnimalsMoment) {
    // Takes the place of the fixture's chains: Corn is a plain task, Vow a pledge with an animal
    // and a story message among its rewards. The sheets after it define what those ids refer to,
    // and all must be there before Start.
    Sheet("TaskChainDefinition", R"({
        "Corn": [{"id": "C1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:1"}],
        "Vow": [{"id": "V1", "task_type": "Pledge", "animal_id": "A_Fox", "complete_cost": "RR:R:MergeObject:MO_Seed1:1",
                 "rewards": "RR:G:Resource:R_HardCurrency:1,RR:G:StoryMessage:SC_Fox#M_1:1"}]})");
    Sheet("AnimalDefinition", R"([{"id": "A_Fox", "rarity_id": "RR_Common", "animal_type": "AT_Wild",
                                   "presence": "Both", "enabled": true}])");
    Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
    Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1}]})");
    Sheet("StoryChainDefinition", R"({"SC_Fox": [{"message_id": "M_1", "is_last_message": true}]})");
    Start();
    // A step enters `made` when a maker is asked for it and `ran` when it executes, so the
    // difference between the lists is what was skipped.
    std::vector<std::string> made;
    std::vector<std::string> ran;
    const auto step = [&made, &ran](std::string name) -> CommandPtr {
        made.push_back(name);
        return std::make_shared<NotedStep>(ran, std::move(name));
    };
    // Corn is a Repeat task and no set piece, yet its claim asks this maker too.
    SetPiecePresentationMaker::Shared() = [&step](const TaskDefinition& task) { return step("present " + task.Id); };
    AnimalStagingMakers::Shared() = {
        .FocusAndZoom = [&step](const std::string& animal, FocusTarget, float lens,
                                float seconds) { return step(fmt::format("focus {} {}/{}", animal, lens, seconds)); },
        .Celebrate =
            [&step](std::shared_ptr<AnimalModel> animal, bool wait, const std::string& sfx) {
                return step(fmt::format("celebrate {} {} {}", animal->DefinitionId, wait, sfx));
            },
    };
    Logged.Allow("No engine is running");
    StartChains({"Corn", "Vow"});
    Game().TaskChains.ContributeToActiveTask("Corn");
    Game().TaskChains.ContributeToActiveTask("Vow");
    int completions = 0;
    for (const char* id : {"Corn", "Vow"}) {
        Open<TaskBarItemDetailViewModel>(
            TaskBarItemDetailState{.Id = id, .OnCompleteTaskAction = [&completions] { ++completions; }})
            ->CompleteTask();
        RunFrames();
    }
    // The makers are shared and hold references to this test's locals, so leaving them set would
    // let a later test call into objects that are gone.
    SetPiecePresentationMaker::Shared() = nullptr;
    AnimalStagingMakers::Shared() = {};

    // fmt writes a bool as true or false and a whole float without decimals, so lens 3 over 0
    // seconds reads 3/0.
    EXPECT_THAT(made, testing::ElementsAre("present C1", "focus A_Fox 3/0", "celebrate A_Fox false Celebration",
                                           "focus A_Fox 6/1"));
    // Vow's three steps were all made, but its moment stopped ahead of the first focus, so none of
    // them ran and its callback stayed silent.
    EXPECT_THAT(ran, testing::ElementsAre("present C1"));
    EXPECT_EQ(completions, 1);
}

// Fern leads through SP_Fern to N_Fern, whose focus step is expected. Corn has no set piece, so
// its Navigate goes back with neither a step nor a toast.
TEST_F(TaskScreens, FromTheBoardASetPieceTaskShowsItsPlaceOnTheIsland) {
    Sheet("NodeDefinition", R"([{"id": "N_Fern", "initial_state": "SetPiece"}])");
    Sheet("ZoneDefinition", R"([{"id": "Z_1", "node_ids": "N_Fern"}])");
    Sheet("SetPieceDefinition", R"([{"id": "SP_Fern", "node_id": "N_Fern", "task_chain_id": "Fern"}])");
    Start();
    std::vector<std::string> played;
    NodeFocusMaker::Shared() = [&played](const std::string& node, FocusTarget target, float lens, float seconds,
                                         bool canMove) -> CommandPtr {
        return std::make_shared<NotedStep>(
            played, fmt::format("{} {} {}/{} {}", node, EnumName(target), lens, seconds, canMove));
    };
    StartChains({"Fern", "Corn"});
    Forms.Open(FormType::MergeLayerForm, {});
    for (const char* id : {"Fern", "Corn"}) {
        const auto details = Open<TaskBarItemDetailViewModel>(TaskBarItemDetailState{.Id = id});
        EXPECT_EQ(details->NavigateText.Value(), "LOC_TASKBARITEMDETAIL_NAVIGATE_FOREST_BUTTON");
        details->Navigate();
        EXPECT_TRUE(details->ShouldGoBack.Value());
        RunFrames();
    }
    NodeFocusMaker::Shared() = nullptr;
    EXPECT_THAT(played, testing::ElementsAre("N_Fern IdleLayer 6/0 true"));
    EXPECT_TRUE(Toasts.Shown.empty());
}

// The sheet gives a picture for the complete state alone. While Fern is unpaid the path is left
// unwritten, which WasWritten tells apart from a written empty string; after one contribution the
// complete picture is used.
TEST_F(TaskScreens, ASetPieceShowsItsPictureForItsStateAndWithoutOneTheTemplatesHeader) {
    Sheet("NodeDefinition", R"([{"id": "N_Fern", "initial_state": "SetPiece"}])");
    Sheet("ZoneDefinition", R"([{"id": "Z_1", "node_ids": "N_Fern"}])");
    Sheet("SetPieceDefinition", R"([{"id": "SP_Fern", "node_id": "N_Fern", "task_chain_id": "Fern",
                                     "task_detail_complete_header_image_path": "🌳"}])");
    Start();
    StartChains({"Fern"});
    // An empty picture would blank the header's own.
    EXPECT_FALSE(
        Open<TaskBarItemDetailViewModel>(TaskBarItemDetailState{.Id = "Fern"})->TaskHeaderImagePath.WasWritten());

    Grant("RR:G:MergeObject:MO_Seed2:1");
    Game().TaskChains.ContributeToActiveTask("Fern");
    const auto details = Open<TaskBarItemDetailViewModel>(TaskBarItemDetailState{.Id = "Fern"});
    ASSERT_TRUE(details->CanComplete.Value());
    EXPECT_EQ(details->TaskHeaderImagePath.Value(), "🌳");
}

// Notes the pages that it is asked to open.
struct NotedAddresses final : IAddressOpener {
    // Returns true as if the page had opened; the test asks only which addresses get this far.
    bool Open(const std::string& url) override {
        Opened.push_back(url);
        return true;
    }
    std::vector<std::string> Opened;
};

// The https page is opened; the file, script and empty addresses have to be turned away before
// they reach the opener.
TEST_F(TaskScreens, TheMoreAboutATaskLinkOpensOnlyWebPages) {
    Start();
    NotedAddresses browser;
    ServiceContainer::Application().Replace<IAddressOpener>(browser);
    Logged.Allow("no web page");
    for (const char* address : {"https://trees.example/more", "file:///etc/passwd", "javascript:alert(1)", ""}) {
        Open<TaskChainItemAdditionalDetailViewModel>(TaskChainItemAdditionalDetailState{.URL = address})->ClickButton();
    }
    EXPECT_THAT(browser.Opened, testing::ElementsAre("https://trees.example/more"));
}

} // namespace
} // namespace vallowyn

#include <gmock/gmock.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/threading/UserThread.h"
#include "economy/vip/VIPService.h"
#include "merge/BoardTest.h"
#include "merge/screens/MergeConfirmations.h"
#include "merge/screens/MergeLayerViewModel.h"
#include "progression/tasks/TaskChainService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// The board screen over the real merge service, on the 3 × 3 board of BoardTest, driven as its cells drive it.
class BoardScreen : public BoardTest {
protected:
    BoardScreen() {
        Permit({"MergeSell", "MergeSplit"});
        Sheet("RarityDefinition", R"([{"id": "RR_Common", "donation_stack_size": 2}, {"id": "RR_Special",
            "donation_stack_size": 2}, {"id": "RR_Rare", "donation_stack_size": 2}])");
        ViewInit::Initialize();
        MessageBroker::Default().Subscribe<MergeItemDragEvent>(
            Owner, [this](const MergeItemDragEvent& drag) { Drags.push_back(drag.MergeObjectDefinitionId); });
    }

    void Open() {
        Screen = MakeViewModel<MergeLayerViewModel>();
        Screen->Enable();
        RunFrames();
    }

    void TearDown() override {
        if (Screen) Screen->Dispose();
        Screen.reset();
        BoardTest::TearDown();
    }

    MergeCellViewModel& Cell(GridCoordinates coords) { return *Screen->CellAt(coords); }

    // A drag from one cell to another, as the view reports it: the drop comes before the end of the drag.
    void Drag(GridCoordinates from, GridCoordinates to) {
        Cell(from).OnDragTile();
        Cell(to).OnDropTile();
        Cell(from).OnEndDragTile();
    }

    int Count(Trigger& trigger) {
        auto count = std::make_shared<int>(0);
        trigger.Subscribe(Owner, [count] { ++*count; });
        Counters.push_back(count);
        return int(Counters.size()) - 1;
    }

    std::shared_ptr<MergeLayerViewModel> Screen;
    std::vector<std::string> Drags;
    std::vector<std::shared_ptr<int>> Counters;
};

TEST_F(BoardScreen, ShowsEveryCellInIndexOrderWithItsObjectAndItsCorner) {
    Start();
    Put("MO_Seed1", {1, 0});
    Open();

    ASSERT_EQ(Screen->MergeCells.size(), 9u);
    EXPECT_EQ(Screen->LayoutConstraintCount.Value(), 3);
    for (int index = 0; index < 9; ++index) EXPECT_EQ(Screen->MergeCells[index]->CellIndex(), index);
    EXPECT_EQ(Cell({1, 0}).MergeItemImagePath.Value(), "seed");
    EXPECT_TRUE(Cell({1, 0}).IsInteractable.Value());
    EXPECT_FALSE(Cell({0, 0}).IsInteractable.Value());
    EXPECT_TRUE(Cell({0, 0}).UseAlternate.Value());

    std::vector<int> corners;
    for (const auto& cell : Screen->MergeCells) corners.push_back(cell->LockType.Value());
    EXPECT_THAT(corners, ElementsAre(1, 0, 2, 0, 0, 0, 3, 0, 4));
}

// The bottom row stays shut behind the sleeping middle one: two of its cells open with a merge beside them, the last
// at a level, and only that one has a level to show.
TEST_F(BoardScreen, ALockedCellSaysWhatOpensItAndOnlyALevelLockShowsItsLevel) {
    std::string layout = R"({"MG_Home": [)";
    for (int x = 0; x < 3; ++x)
        layout += R"({"x": )" + std::to_string(x) + R"(, "y": 1, "merge_object_id": "MO_Seed1"},)";
    layout += R"({"x": 0, "y": 2, "merge_object_id": "MO_Leaf1"}, {"x": 1, "y": 2, "merge_object_id": "MO_Leaf1"},)";
    layout +=
        std::string(R"({"x": 2, "y": 2, "merge_object_id": "MO_Leaf1", "player_condition": ")") + LevelTwo + R"("}]})";
    Sheet("MergeGridCellDefinition", layout);
    Start();
    Open();
    ASSERT_THAT(Picture(), ElementsAre(". . .", "Seed1 Seed1 Seed1", "Leaf1# Leaf1# Leaf1#"));

    EXPECT_EQ(Cell({0, 2}).UnlockLevel.Value(), "");
    EXPECT_EQ(Cell({2, 2}).UnlockLevel.Value(), "2");
    Cell({0, 2}).ClickedTile();
    EXPECT_EQ(Screen->Description.Value(), "LOC_MERGELAYER_UNLOCKBYNEIGHBOUR");
    Cell({2, 2}).ClickedTile();
    EXPECT_EQ(Screen->Description.Value(), "LOC_MERGELAYER_UNLOCKEXTRASPACE");
}

TEST_F(BoardScreen, DraggingOntoAnEqualObjectMergesItAndSelectsTheResult) {
    Start();
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {2, 2});
    Open();

    Drag({0, 0}, {2, 2});

    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . Seed2"));
    EXPECT_EQ(Screen->MergeCursor.Value(), 8);
    EXPECT_TRUE(Cell({2, 2}).IsSelected.Value());
    EXPECT_TRUE(Screen->HasItemDescription.Value());
    EXPECT_THAT(Screen->SelectedMergeObjectName.Value(), testing::EndsWith(" | LOC_LVL_LABEL 2"));
    EXPECT_FALSE(Screen->DraggingGraphic.Value().IsFollowing);
    // The pick-up names the object, and letting go names none.
    EXPECT_THAT(Drags, ElementsAre("MO_Seed1", ""));
}

TEST_F(BoardScreen, TheBoardSelectorShowsOnlyWithABoardToSwapTo) {
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 3, "height": 3},
                                     {"id": "MG_Shed", "type": "Personal", "width": 3, "height": 3}])");
    Permit({"MergePockets"});
    Start();
    const auto& grids = Board().GetMergeModel().Response->MergeGridModels;
    ASSERT_EQ(grids.size(), 2u);
    grids[0]->IsVisible.Set(true);
    grids[1]->IsVisible.Set(false);
    Open();
    EXPECT_TRUE(Screen->CanSwapGrids.Value());
    EXPECT_FALSE(Screen->ShowBoxSelector.Value());
    Screen->Dispose();

    grids[1]->IsVisible.Set(true);
    Open();
    EXPECT_TRUE(Screen->ShowBoxSelector.Value());
}

TEST_F(BoardScreen, ATopObjectIsNotAskedToMerge) {
    Start();
    Put("MO_Honey", {0, 0});
    Put("MO_Seed4", {1, 0});
    Open();

    Cell({0, 0}).ClickedTile();
    EXPECT_EQ(Screen->Description.Value(), "LOC_MERGELAYER_INSTRUCTIONS_COPY");
    Cell({1, 0}).ClickedTile();
    EXPECT_EQ(Screen->Description.Value(), "LOC_MERGELAYER_TOPOFCHAIN");
}

TEST_F(BoardScreen, DroppingOnAnEmptyCellMovesAndOnItsOwnCellLeavesEverything) {
    Start();
    Put("MO_Seed1", {0, 0});
    Open();
    const int invalid = Count(Screen->InvalidActionTrigger);

    Drag({0, 0}, {0, 0});
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . .", ". . .", ". . ."));
    EXPECT_EQ(Screen->MergeCursor.Value(), -1);

    Drag({0, 0}, {1, 1});
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". Seed1 .", ". . ."));
    EXPECT_EQ(Screen->MergeCursor.Value(), 4);
    EXPECT_EQ(*Counters[invalid], 0);
}

// A drop on the storage takes the object in the finger, and nothing else. A hand-in of the object in the finger, made
// by the merge service as the task bar asks, leaves the finger empty and nothing selected.
TEST_F(BoardScreen, OnlyTheObjectBeingDraggedCanBeHandedInOrStoredAndItLeavesOnce) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:3"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    Put("MO_Seed1", {0, 0});
    const MergeObjectPtr paying = Put("MO_Seed1", {1, 0});
    Open();
    MessageBroker& broker = MessageBroker::Default();

    // Selected, or dragged before, but not held: nothing is stored.
    Cell({0, 0}).ClickedTile();
    broker.Publish(MergeItemDroppedOnStorage{});
    Drag({1, 0}, {1, 0});
    broker.Publish(MergeItemDroppedOnStorage{});
    EXPECT_THAT(Picture(), ElementsAre("Seed1 Seed1 .", ". . .", ". . ."));
    EXPECT_TRUE(Board().GetStorageItems().empty());

    // Held and handed in: it leaves once, and the storage gets nothing after it.
    Cell({1, 0}).OnDragTile();
    EXPECT_TRUE(Board().HandInMergeObject(paying->Guid, "Chores").Response);
    EXPECT_EQ(Screen->MergeCursor.Value(), -1);
    EXPECT_FALSE(Screen->HasItemDescription.Value());
    broker.Publish(MergeItemDroppedOnStorage{});
    Cell({1, 0}).OnEndDragTile();
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . .", ". . .", ". . ."));
    EXPECT_TRUE(Board().GetStorageItems().empty());
    EXPECT_EQ(Game().TaskChains.GetTaskChain("Chores")->ActiveTaskProgress, 1);

    Cell({0, 0}).OnDragTile();
    broker.Publish(MergeItemDroppedOnStorage{});
    Cell({0, 0}).OnEndDragTile();
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . ."));
    ASSERT_EQ(Board().GetStorageItems().size(), 1u);
}

// A move is shown as a drop only when the board made it: an object that left the board while it was held goes nowhere.
TEST_F(BoardScreen, AMoveThatTheBoardRefusesPlaysNoDropAndSelectsNothing) {
    Start();
    const MergeObjectPtr seed = Put("MO_Seed1", {0, 0});
    Open();
    const int drops = Count(Screen->DropActionTrigger);
    const int invalid = Count(Screen->InvalidActionTrigger);

    Cell({0, 0}).OnDragTile();
    ASSERT_FALSE(Board().RemoveMergeObjectFromGrid(seed).HasError());
    Cell({2, 2}).OnDropTile();
    Cell({0, 0}).OnEndDragTile();
    EXPECT_EQ(*Counters[drops], 0);
    EXPECT_EQ(*Counters[invalid], 1);
    EXPECT_EQ(Screen->MergeCursor.Value(), -1);
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . ."));

    Put("MO_Seed1", {0, 0});
    Drag({0, 0}, {2, 2});
    EXPECT_EQ(*Counters[drops], 1);
    EXPECT_EQ(Screen->MergeCursor.Value(), 8);
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . Seed1"));
}

// A board button is offered the object in the finger, and nothing that is merely selected or was let go. Only the
// played board takes objects, so the shed refuses what it is offered and the object stays.
TEST_F(BoardScreen, ABoardButtonIsOfferedOnlyTheObjectBeingDragged) {
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 3, "height": 3},
                                     {"id": "MG_Shed", "type": "Personal", "width": 2, "height": 1}])");
    Start();
    Put("MO_Seed1", {0, 0});
    Put("MO_Leaf1", {1, 0});
    Grid(1).IsVisible.Set(true);
    Open();
    ASSERT_EQ(Screen->MergeBoxes.size(), 2u);
    MergeBoxSelectorViewModel& shed = *Screen->MergeBoxes[1];
    const int invalid = Count(Screen->InvalidActionTrigger);

    Cell({0, 0}).ClickedTile();
    shed.OnMergeItemDropped();
    Drag({1, 0}, {1, 0});
    shed.OnMergeItemDropped();
    EXPECT_EQ(*Counters[invalid], 2);
    EXPECT_TRUE(Logged.Saw("No merge object to drop on grid selector"));
    EXPECT_FALSE(Logged.Saw("Error moving merge object between grids"));

    Cell({1, 0}).OnDragTile();
    shed.OnMergeItemDropped();
    Cell({1, 0}).OnEndDragTile();
    EXPECT_EQ(*Counters[invalid], 3);
    EXPECT_TRUE(Logged.Saw("Error moving merge object between grids - GridLocked"));
    EXPECT_THAT(Picture(), ElementsAre("Seed1 Leaf1 .", ". . .", ". . ."));
    EXPECT_THAT(Picture(1), ElementsAre(". ."));
}

// Only the hand-in that covers the cost opens the task.
TEST_F(BoardScreen, AHandInThatCanCompleteOpensTheTask) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:2"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    Open();

    Cell({0, 0}).ClickedTile();
    Cell({0, 0}).ClickedTile();
    EXPECT_TRUE(Client.Forms.Stack.empty());
    Cell({1, 0}).ClickedTile();
    Cell({1, 0}).ClickedTile();
    ASSERT_EQ(Client.Forms.Stack.size(), 1u);
    EXPECT_EQ(Client.Forms.Stack[0].first, FormType::TaskBarItemDetailForm);
    EXPECT_EQ(std::any_cast<TaskBarItemDetailState>(Client.Forms.Stack[0].second).Id, "Chores");
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . ."));
}

// A cell follows hand-ins with one subscription for its whole life, however often its object changes.
TEST_F(BoardScreen, AnObjectATaskNeedsIsBadgedAndItsCellSubscribesOnce) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:3"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    Put("MO_Seed2", {1, 0});
    Open();
    const auto& handIns = MessageBroker::Default().Receive<MergeItemContributedToTask>();
    const std::size_t before = handIns.ListenerCount();

    for (int round = 0; round < 3; ++round) {
        Put("MO_Seed1", {0, 0});
        EXPECT_TRUE(Cell({0, 0}).DisplayTaskHint.Value());
        ASSERT_FALSE(Board().SellMergeObject({0, 0}, 0).HasError());
        EXPECT_FALSE(Cell({0, 0}).DisplayTaskHint.Value());
    }
    EXPECT_EQ(handIns.ListenerCount(), before + 1);

    // A higher object of the same chain can be split down to what the task wants.
    EXPECT_TRUE(Cell({1, 0}).CanSplit.Value());
    Put("MO_Seed1", {0, 0});
    Cell({0, 0}).ClickedTile();
    EXPECT_EQ(Screen->Description.Value(), "LOC_MERGELAYER_TAPTOGIVE");
}

// A flight to a task whose item is not on the task bar's page has nowhere to go, and is left out.
TEST_F(BoardScreen, AnObjectHandedInByTapsNeedsNoTaskOnScreen) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:3"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    Put("MO_Seed1", {0, 0});
    Open();

    Cell({0, 0}).ClickedTile();
    Cell({0, 0}).ClickedTile();
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . ."));
    EXPECT_EQ(Screen->GridInteractionAnimationModel.Value().AnimationCount, 0);
    EXPECT_EQ(Screen->MergeCursor.Value(), -1);
}

TEST_F(BoardScreen, AWildcardMergesOnlyWhenThePlayerConfirms) {
    Start();
    Put("MO_Wild", {0, 0});
    Put("MO_Seed1", {1, 0});
    Open();

    Drag({0, 0}, {1, 0});
    ASSERT_EQ(Client.Dialog.Shown.size(), 1u);
    EXPECT_FALSE(Screen->DraggingGraphic.Value().IsFollowing);
    Client.Dialog.Shown[0].Answer(DialogButtons::Cancel);
    EXPECT_THAT(Picture(), ElementsAre("Wild Seed1 .", ". . .", ". . ."));

    Drag({0, 0}, {1, 0});
    ASSERT_EQ(Client.Dialog.Shown.size(), 2u);
    Client.Dialog.Shown[1].Answer(DialogButtons::Confirm);
    EXPECT_THAT(Picture(), ElementsAre(". Wild2 .", ". . .", ". . ."));
}

TEST_F(BoardScreen, ASecondTapOnASpawnerReleasesAnObjectThatLandsWhenItsFlightEnds) {
    Start();
    Put("MO_Hive", {0, 0});
    Open();

    Cell({0, 0}).ClickedTile();
    EXPECT_EQ(Screen->Description.Value(), "LOC_MERGELAYER_TAPTOSPAWN");
    Cell({0, 0}).ClickedTile();

    EXPECT_THAT(Picture(), ElementsAre("Hive Seed1 .", ". . .", ". . ."));
    const GridAnimationEvent& batch = Screen->GridInteractionAnimationModel.Value();
    ASSERT_EQ(batch.AnimationCount, 1);
    EXPECT_EQ(batch.TranspositionsByIndex.at(0).To, (GridCoordinates{1, 0}));
    // The new object shows only once its flight has brought it.
    EXPECT_EQ(Cell({1, 0}).MergeItemImagePath.Value(), "");
    batch.OnCompleteByIndex.at(0)();
    EXPECT_EQ(Cell({1, 0}).MergeItemImagePath.Value(), "seed");
}

TEST_F(BoardScreen, ARareObjectAsksBeforeItIsSoldAndACommonOneSellsAtOnce) {
    Sheet("MergeObjectDefinition", Objects(R"({"id": "MO_Gem", "sell_reward": "RR:G:Resource:R_MergeCurrency:7",
        "rarity_id": "RR_Rare"})"));
    Start();
    Put("MO_Seed1", {0, 0});
    Put("MO_Gem", {1, 0});
    Open();

    Cell({0, 0}).ClickedTile();
    EXPECT_EQ(Screen->SellItemValue.Value(), "+1");
    Screen->SellButtonClick();
    EXPECT_THAT(Picture(), ElementsAre(". Gem .", ". . .", ". . ."));
    EXPECT_EQ(Balance("R_IdleCurrency"), 1);

    Cell({1, 0}).ClickedTile();
    Screen->SellButtonClick();
    ASSERT_EQ(Client.Forms.Stack.size(), 1u);
    EXPECT_EQ(Client.Forms.Stack[0].first, FormType::MergeSellConfirmationForm);
    EXPECT_THAT(Picture(), ElementsAre(". Gem .", ". . .", ". . ."));
    std::any_cast<MergeSellConfirmationState>(Client.Forms.Stack[0].second).SellClickCallback();
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . ."));
    EXPECT_EQ(Balance("R_MergeCurrency"), 7);
}

// Under the pass a sale pays half as much again. The panel says so by the amount that it shows, and the question
// before a rare sale with it; a consumable shows its plain amount beside the pass's chip. The panel of an object
// already selected follows the pass as it starts and as it is found to have ended.
TEST_F(BoardScreen, UnderThePassTheSellPanelSaysWhatTheSalePays) {
    Sheet("ResourceDefinition", R"([{"id": "R_IdleCurrency", "maximum_qty": 1000000},
        {"id": "R_MergeCurrency", "maximum_qty": 1000000, "vip_grant_multiplier_percentage": 1.5}])");
    Sheet("MergeObjectDefinition", Objects(R"({"id": "MO_Twig", "sell_reward": "RR:G:Resource:R_MergeCurrency:4"},
        {"id": "MO_Hall", "sell_reward": "RR:G:Resource:R_MergeCurrency:16", "rarity_id": "RR_Rare"},
        {"id": "MO_Star", "sell_reward": "RR:G:Resource:R_MergeCurrency:4", "interaction_type": "Consumable"})"));
    Sheet("LocalizationDefinition",
          R"({"Board": [{"Id": "LOC_MERGESELLCONFIRMATION_COPY", "Content": "Sell it for {0} {1}?"},
        {"Id": "LOC_SERVER_RESOURCES_MERGE_NAME", "Content": "acorns"}]})",
          "Shared");
    Start();
    Put("MO_Twig", {0, 0});
    Put("MO_Hall", {1, 0});
    Put("MO_Star", {2, 0});
    Put("MO_Twig", {0, 1});
    Open();

    // Without the pass every amount is the plain one.
    Cell({1, 0}).ClickedTile();
    EXPECT_EQ(Screen->SellItemValue.Value(), "+16");
    Cell({0, 0}).ClickedTile();
    EXPECT_EQ(Screen->SellItemValue.Value(), "+4");

    Grant("RR:G:VIP:VIP:7");
    EXPECT_EQ(Screen->SellItemValue.Value(), "+6");
    EXPECT_FALSE(Screen->HasVipMultiplier.Value());
    Screen->SellButtonClick();
    EXPECT_EQ(Balance("R_MergeCurrency"), 6);

    Cell({1, 0}).ClickedTile();
    EXPECT_EQ(Screen->SellItemValue.Value(), "+24");
    Screen->SellButtonClick();
    ASSERT_EQ(Client.Forms.Stack.size(), 1u);
    const auto question = std::any_cast<MergeSellConfirmationState>(Client.Forms.Stack[0].second);
    EXPECT_EQ(question.SellValue, "Sell it for 24 acorns?");
    question.SellClickCallback();
    EXPECT_EQ(Balance("R_MergeCurrency"), 30);

    Cell({2, 0}).ClickedTile();
    EXPECT_EQ(Screen->SellItemValue.Value(), "+4");
    EXPECT_TRUE(Screen->HasVipMultiplier.Value());
    EXPECT_EQ(Screen->VipMultiplierValue.Value(), "1.5");
    Screen->SellButtonClick();
    EXPECT_EQ(Balance("R_MergeCurrency"), 36);

    // Once the pass is found to have ended, the selected twig says and pays its plain amount again.
    Cell({0, 1}).ClickedTile();
    EXPECT_EQ(Screen->SellItemValue.Value(), "+6");
    Loop().SkipWallTime(8 * 24 * 3600);
    Game().Vip.CheckIfVipExpired();
    EXPECT_EQ(Screen->SellItemValue.Value(), "+4");
    Screen->SellButtonClick();
    EXPECT_EQ(Balance("R_MergeCurrency"), 40);
}

TEST_F(BoardScreen, AnOverflowObjectInTheFingerAlwaysEndsPlacedMergedOrBackOnTheStack) {
    Start();
    Put("MO_Seed1", {0, 0});
    for (const char* id : {"MO_Seed1", "MO_Leaf1", "MO_Leaf1"})
        ASSERT_FALSE(Board().AddToFirstOverflowStack(id, RewardContext::None).HasError());
    Open();
    EXPECT_TRUE(Screen->HasOverflow.Value());
    EXPECT_EQ(Screen->OverflowAmount.Value(), "3");

    // Let go outside the board, and when the game is put away in mid-drag.
    Screen->OnMergeOverflowDragStart();
    EXPECT_THAT(Stack(), ElementsAre("MO_Leaf1", "MO_Seed1"));
    Screen->OnMergeOverflowDragStop();
    Screen->OnMergeOverflowDragStart();
    MessageBroker::Default().Publish(AppFocusChangedEvent{.Focused = false});
    EXPECT_THAT(Stack(), ElementsAre("MO_Leaf1", "MO_Leaf1", "MO_Seed1"));

    // On an unequal object it goes back; on an equal one it raises it; on an empty cell it lands.
    Screen->OnMergeOverflowDragStart();
    Cell({0, 0}).OnDropTile();
    Screen->OnMergeOverflowDragStop();
    EXPECT_THAT(Stack(), ElementsAre("MO_Leaf1", "MO_Leaf1", "MO_Seed1"));
    Screen->OnMergeOverflowDragStart();
    Cell({2, 2}).OnDropTile();
    Screen->OnMergeOverflowDragStop();
    Screen->OnMergeOverflowDragStart();
    Cell({2, 2}).OnDropTile();
    Screen->OnMergeOverflowDragStop();
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . .", ". . .", ". . Leaf2"));
    EXPECT_THAT(Stack(), ElementsAre("MO_Seed1"));
}

// The save made as the game is put away or closed goes out before the screen hears of it, and may be the last.
TEST_F(BoardScreen, AnOverflowObjectInTheFingerIsSavedWhenTheGameIsPutAwayOrClosed) {
    struct Case {
        bool Closed;
        const char* Held;
        std::vector<std::string> Stack;
    };
    for (const Case& at : {Case{false, "MO_Leaf1", {"MO_Leaf1"}}, Case{true, "MO_Seed1", {"MO_Seed1", "MO_Leaf1"}}}) {
        SCOPED_TRACE(at.Closed ? "closed" : "put away");
        Start();
        ASSERT_FALSE(Board().AddToFirstOverflowStack(at.Held, RewardContext::None).HasError());
        Save();
        Open();

        Screen->OnMergeOverflowDragStart();
        if (at.Closed) {
            MessageBroker::Default().Publish(AppQuitEvent{});
        } else {
            MessageBroker::Default().Publish(AppFocusChangedEvent{.Focused = false});
        }
        RunSeconds(2);
        Screen->Dispose();
        Screen.reset();

        Start();
        EXPECT_EQ(Stack(), at.Stack);
    }
}

TEST_F(BoardScreen, TappingTheOverflowOnAFullBoardShowsTheTooltipForThreeSeconds) {
    Start();
    Fill("MO_Leaf2");
    ASSERT_FALSE(Board().AddToFirstOverflowStack("MO_Seed1", RewardContext::None).HasError());
    Open();

    Screen->OnMergeOverflowStackClick();
    EXPECT_TRUE(Screen->ShowOverflowTooltip.Value());
    RunFrames(int(2.9 / FrameLoop::Current().DeltaTime() + 1));
    EXPECT_TRUE(Screen->ShowOverflowTooltip.Value());
    RunFrames(int(0.2 / FrameLoop::Current().DeltaTime() + 2));
    EXPECT_FALSE(Screen->ShowOverflowTooltip.Value());
}

} // namespace
} // namespace vallowyn

/*
 * Checks that the box button, the storage, the split button and the two confirmation dialogs
 * follow the merge board as it changes. The tests put objects on the board, enable a view model
 * through Shown, then change the board or the object and compare the view model's reactive values.
 * Callbacks handed in by the tests record what the view models pass on. The fixture keeps what was
 * shown until TearDown, which disposes it while the game beneath is still there.
 */
#include <gmock/gmock.h>

#include "core/threading/UserThread.h"
#include "core/time/TimeHelper.h"
#include "merge/BoardTest.h"
#include "merge/screens/BoardPanels.h"
#include "merge/screens/MergeCellViewModel.h"
#include "merge/screens/MergeConfirmations.h"
#include "merge/screens/MergeStorageViewModel.h"

namespace vallowyn {
namespace {

// The small view models around the board, over the real merge service on BoardTest's 3 × 3 board.
class BoardPanels : public BoardTest {
protected:
    BoardPanels() { ViewInit::Initialize(); }

    template <class T>
    std::shared_ptr<T> Shown(std::shared_ptr<T> viewModel) {
        viewModel->Enable();
        RunFrames();
        // The fixture shares ownership, so the view model outlives the test's own pointer and is
        // still there for TearDown to dispose.
        Kept.push_back(viewModel);
        return viewModel;
    }

    void TearDown() override {
        for (const auto& viewModel : Kept) viewModel->Dispose();
        Kept.clear();
        BoardTest::TearDown();
    }

    std::vector<ViewModelPtr> Kept;
};

TEST_F(BoardPanels, ABoardButtonShowsHowFullItsBoardIsAndFollowsIt) {
    Start();
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    Put("MO_Seed1", {2, 0});
    int chosen = -1;
    auto box = Shown(MakeViewModelFrom<MergeBoxSelectorViewModel>(
        MergeBoxSelectorViewModel::Data{.GridModel = Board().GetGrid(0).Response,
                                        .OnGridSelectAction = [&chosen](int index) { chosen = index; },
                                        .SelectedGridIndex = 0,
                                        .NewItemsNotificationEnabled = true}));

    // Three seeds on nine cells make 3/9; the one put at {0, 1} later makes 4/9.
    EXPECT_FLOAT_EQ(box->CapacityPercentage.Value(), 1.f / 3);
    // The label counts from one, so index 0 reads "1".
    EXPECT_EQ(box->BoxNumber.Value(), "1");
    EXPECT_TRUE(box->IsSelected.Value());
    Put("MO_Seed1", {0, 1});
    RunFrames();
    EXPECT_FLOAT_EQ(box->CapacityPercentage.Value(), 4.f / 9);

    // Selecting passes the box's own index to the callback and also clears the notification flag.
    box->OnSelect();
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(box->NewItemsNotificationEnabled.Value());
}

TEST_F(BoardPanels, TheStorageHandsBackATappedObjectOnlyWhenTheBoardHasRoom) {
    Start();
    ASSERT_TRUE(Board().TryStoreItem(Put("MO_Seed2", {0, 0})));
    Fill("MO_Leaf2");
    auto storage = Shown(MakeViewModel<MergeStorageViewModel>());

    ASSERT_EQ(storage->StorageItems.size(), 2u);
    EXPECT_TRUE(storage->StorageItems[0]->HasMergeObject.Value());
    EXPECT_EQ(storage->StorageItems[0]->MergeItemImagePath.Value(), "sprout");
    EXPECT_FALSE(storage->StorageItems[1]->HasMergeObject.Value());
    EXPECT_TRUE(storage->IsGridFull.Value());

    // The first click hits the empty slot and the second the stored seed; with the board full,
    // neither may change the storage, so one item stays.
    storage->StorageItems[1]->OnClick();
    storage->StorageItems[0]->OnClick();
    EXPECT_EQ(Board().GetStorageItems().size(), 1u);

    ASSERT_FALSE(Board().SellMergeObject({2, 2}, 0).HasError());
    storage->StorageItems[0]->OnClick();
    EXPECT_TRUE(Board().GetStorageItems().empty());
    // The sale freed only {2, 2}, so the seed has to land at the end of the picture's entry 2.
    EXPECT_THAT(Picture()[2], testing::EndsWith("Seed2"));
    EXPECT_FALSE(storage->StorageItems[0]->HasMergeObject.Value());
}

TEST_F(BoardPanels, TheSplitButtonIsDisabledOnAFullBoardWhateverItsTooltip) {
    Start();
    const MergeObjectPtr seed = Put("MO_Seed2", {0, 0});
    auto cell = MakeViewModel<MergeCellViewModel>();
    // The split button reaches its object through a cell view model, which stands on the same cell
    // as the seed. That one never goes through Shown, so the test disposes it itself at the end.
    cell->Set({.GridIndex = 0, .Cell = Grid().CellGrid.GetCellByCoordinates({0, 0})});
    auto split = Shown(MakeViewModel<SplitButtonViewModel>());
    split->Set({.GridIndex = 0, .Cell = cell});

    EXPECT_EQ(split->SplitCost.Value(), "-5");
    EXPECT_EQ(split->ButtonState.Value(), UIState::Active);
    split->ToolTipButtonClicked();
    EXPECT_EQ(split->ButtonState.Value(), UIState::Selected);
    Fill("MO_Leaf2");
    // A full board outranks the open tooltip: Selected gives way to Disabled without another
    // click.
    EXPECT_EQ(split->ButtonState.Value(), UIState::Disabled);
    ASSERT_FALSE(Board().SellMergeObject({1, 1}, 0).HasError());
    // The sale makes room and this closes the tooltip, so both reasons for a state other than
    // Active are gone.
    split->CloseToolTip();
    EXPECT_EQ(split->ButtonState.Value(), UIState::Active);
    cell->Dispose();
}

TEST_F(BoardPanels, TheCloneQuestionCountsDownToNoTimeAndTheSaleQuestionClosesAfterTheSale) {
    Start();
    const MergeObjectPtr clone = Put("MO_Seed2", {0, 0});
    clone->IsClone.Set(true);
    clone->RemainingTime.Set(90);
    int purchases = 0;
    auto question = MakeViewModel<MergeCloneConfirmationViewModel>();
    question->SetRawState(MergeCloneConfirmationState{.Model = clone, .PurchaseClickCallback = [&] { ++purchases; }});
    Shown(question);
    EXPECT_EQ(question->RemainingTime.Value(), TimeHelper::GetTimeRemainingStringHours(90));
    // No frames run before the text is read, so it has to follow the clone at once. Time below
    // zero counts as zero: -3 reads the same as 0.
    clone->RemainingTime.Set(-3);
    EXPECT_EQ(question->RemainingTime.Value(), TimeHelper::GetTimeRemainingStringHours(0));
    question->PurchaseButtonClicked();
    EXPECT_EQ(purchases, 1);
    EXPECT_TRUE(question->ShouldGoBack.Value());

    std::vector<std::string> calls;
    auto sale = MakeViewModel<MergeSellConfirmationViewModel>();
    sale->SetRawState(MergeSellConfirmationState{.MergeObjectDetailsClickCallback = [&] { calls.push_back("chain"); },
                                                 .SellClickCallback = [&] { calls.push_back("sell"); }});
    Shown(sale);
    sale->MergeObjectCardClicked();
    // Looking at the object's details leaves the question open; only the sale below asks to go
    // back.
    EXPECT_FALSE(sale->ShouldGoBack.Value());
    sale->SellButtonClicked();
    EXPECT_THAT(calls, testing::ElementsAre("chain", "sell"));
    EXPECT_TRUE(sale->ShouldGoBack.Value());
}

} // namespace
} // namespace vallowyn

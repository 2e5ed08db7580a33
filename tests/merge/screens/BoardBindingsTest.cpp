/*
 * Checks three board bindings from the outside: pooled images that fly between cells, a cursor
 * that moves among a container's children, and a storage panel that starts to scroll when it has
 * too many rows. Each test shows a piece of markup bound to one shared probe, sets a property on
 * the probe, lets frames pass where the effect takes time, and reads the resulting scene objects
 * back. The flight tests also record landings through callbacks carried by the batch itself.
 */
#include "merge/screens/BoardBindings.h"

#include <gmock/gmock.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/controls/ScrollView.h"
#include "merge/screens/MergeTags.h"
#include "support/UiTest.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

// What the board's bindings are bound to.
class BoardProbe final : public ViewModelBase {
public:
    static void Describe(Fields<BoardProbe>& fields) {
        // The markup's path attributes refer to these strings, so renaming one means changing the
        // markup below with it. IsGridFull is set by the storage test although no path names it.
        fields.Base<ViewModelBase>()
            .Property("Flights", &BoardProbe::Flights)
            .Property("Cursor", &BoardProbe::Cursor)
            .Property("ItemCounts", &BoardProbe::ItemCounts)
            .Property("IsGridFull", &BoardProbe::IsGridFull)
            .Property("CostToUnlock", &BoardProbe::CostToUnlock)
            .Property("ResourceIcon", &BoardProbe::ResourceIcon)
            .Property("CanAffordToUnlock", &BoardProbe::CanAffordToUnlock);
    }

    ViewProperty<GridAnimationEvent> Flights;
    // Starts outside the two cells of the cursor test, whose indices are 0 and 1.
    IntProperty Cursor{5};
    IntProperty ItemCounts;
    BoolProperty IsGridFull;
    StringProperty CostToUnlock;
    StringProperty ResourceIcon;
    BoolProperty CanAffordToUnlock;
};

class BoardBindings : public UiTest {
protected:
    BoardBindings() {
        // The tags are registered before a test parses its markup. Loader is a member, so it is
        // already built when this body runs.
        RegisterMergeTags(Tags());
        Services().Register<ResourceLoader>(Loader);
    }

    void TearDown() override {
        // The base tears down while the loader is still registered.
        UiTest::TearDown();
        Services().Unregister<ResourceLoader>();
    }

    // A batch of flights from cell to cell, each giving back an icon when the batch lands.
    GridAnimationEvent Batch(int count) {
        GridAnimationEvent batch{.AnimationCount = count};
        for (int index = 0; index < count; ++index) {
            batch.TranspositionsByIndex[index] = {.IconPath = "🌷", .From = {0, 0}, .To = {index, 1}};
            // Targets lie 100 apart: index 2 flies from (100, 100) to (300, 300).
            batch.PositionsByIndex[index] = {{100, 100}, {100 + 100.f * float(index), 300}};
            // Captures the fixture, so a batch must not outlive it.
            batch.OnCompleteByIndex[index] = [this, index] { Landed.push_back(index); };
        }
        return batch;
    }

    // Whether each flight image of the pool shows now, in pool order.
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        // Expects a MergeItemAnimationView on every child of the pool, as the result is used
        // without a null check. Visibility is read from the group's alpha, not from the active
        // state.
        for (GameObject* image : Named("Pool").Children())
            shown.push_back(image->GetComponent<MergeItemAnimationView>()->Group->Alpha() > 0);
        return shown;
    }

    std::shared_ptr<BoardProbe> Probe = MakeViewModel<BoardProbe>();
    ResourceLoader Loader{TheEngine};
    // Flight indices in landing order. It is not cleared between batches, so a repeated landing
    // would show up as an extra entry.
    std::vector<int> Landed;
};

constexpr const char* Flights = R"(
    <Box name="Pool"><MergeObjectTranspositionBinding path="Flights" container="Pool" itemTemplate="Board/Flight"
                                                      itemPoolSize="3"/></Box>)";

// Each image shows while its own flight lasts, and not before: the later flights of a batch are not hidden early.
TEST_F(BoardBindings, FlightsOfABatchRunOneAfterAnotherAndLandTogether) {
    ShowBound(Probe, Flights);
    Probe->Flights.Set(Batch(3));
    RunFrames(2);
    EXPECT_THAT(Shown(), testing::ElementsAre(true, false, false));

    RunSeconds(0.2);
    EXPECT_THAT(Shown(), testing::ElementsAre(false, true, false));
    // The first flight is over by now, but its callback waits for the whole batch.
    EXPECT_TRUE(Landed.empty());

    RunSeconds(0.3);
    EXPECT_THAT(Shown(), testing::ElementsAre(false, false, false));
    EXPECT_THAT(Landed, testing::ElementsAre(0, 1, 2));
    EXPECT_EQ(Get<MergeObjectTranspositionBinding>("Pool").FreeImages(), 3u);
}

// A navigation in mid-flight lands the batch at once: no image is stranded, and every cell gets its icon.
TEST_F(BoardBindings, NavigatingAwayLandsEveryFlightAtOnce) {
    ShowBound(Probe, Flights);
    Probe->Flights.Set(Batch(2));
    RunFrames(3);

    MessageBroker::Default().Publish(NavigationContextChange{.Target = FocusTarget::IdleLayer});
    // No frame runs after the publish, so the landing has to happen inside it.
    EXPECT_THAT(Landed, testing::ElementsAre(0, 1));
    EXPECT_THAT(Shown(), testing::ElementsAre(false, false, false));
    EXPECT_EQ(Get<MergeObjectTranspositionBinding>("Pool").FreeImages(), 3u);

    // The pool serves the next batch whole.
    Probe->Flights.Set(Batch(3));
    RunSeconds(0.6);
    EXPECT_THAT(Landed, testing::ElementsAre(0, 1, 0, 1, 2));
}

TEST_F(BoardBindings, TheCursorSkipsTheFirstIndexThenSitsOnTheChosenChildOrNowhere) {
    ShowBound(Probe, R"(
        <Column name="Cells"><Box name="A" size="100"/><Box name="B" size="100"/></Column>
        <Box name="Dock"><HighlightChildAtIndexBinding path="Cursor" parent="Cells"/></Box>)");
    GameObject& cursor = Named("SelectedCursor(Clone)");
    // The initial 5 has not placed the cursor.
    EXPECT_FALSE(cursor.IsActive());

    Probe->Cursor.Set(1);
    EXPECT_TRUE(cursor.IsActive());
    EXPECT_EQ(cursor.Parent(), &Named("B"));
    Probe->Cursor.Set(7);
    // Index 7 has no child, so the cursor stays where it was.
    EXPECT_EQ(cursor.Parent(), &Named("B"));
    Probe->Cursor.Set(-1);
    EXPECT_FALSE(cursor.IsActive());
    EXPECT_EQ(cursor.Position(), glm::vec3(-200, -200, -200));
}

TEST_F(BoardBindings, TheStorageScrollsPastItsMostRows) {
    ShowBound(Probe, R"(
        <Column name="Panel">
          <Scroll name="Scroll"><Grid name="Slots" columns="3" cell="100" gap="20"/></Scroll>
        </Column>
        <Label name="Full" text="full"/><Label name="NotFull" text="room"/>
        <MergeStorageBinding path="ItemCounts" layoutGroup="Slots" parentLayoutElement="Panel" scrollRect="Scroll"
                             itemFull="Full" itemNotFull="NotFull" maxRowCounts="2"/>)");
    Probe->ItemCounts.Set(7);
    EXPECT_TRUE(Get<ScrollView>("Scroll").IsEnabled());
    // Seven items in three columns need three rows, one over the limit of two, so the height stops
    // at 2 × (100 + 20) = 240, with a gap counted for each row.
    EXPECT_FLOAT_EQ(Named("Panel").Rect()->MinSize().y, 240);

    // Six items fill exactly two rows, which still fit without scrolling.
    Probe->ItemCounts.Set(6);
    Probe->IsGridFull.Set(true);
    EXPECT_FALSE(Get<ScrollView>("Scroll").IsEnabled());
    EXPECT_TRUE(Named("Full").IsActive());
    EXPECT_FALSE(Named("NotFull").IsActive());
}

} // namespace
} // namespace vallowyn

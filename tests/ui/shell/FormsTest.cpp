/*
 * Tests the stack of forms: which of them are shown, how they go back or close, when an instance
 * is reused, and how forms and rows are built ahead of an opening. The fixture defines small probe
 * templates, so that a form's state and lifecycle calls can be read from outside. Stack.Chain
 * lists the stacked forms, whereas LiveForms counts objects that still exist, and the two differ
 * while a closed form is kept or is still fading. Most view models are reached through ModelOf,
 * which runs frames first, so reading one also moves the scene on.
 */
#include "ui/shell/Forms.h"

#include <malloc.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/FormType.h"
#include "engine/canvas/Label.h"
#include "engine/motion/Animator.h"
#include "support/RecordingTelemetry.h"
#include "ui/ProbeViewModel.h"
#include "ui/shell/ShellFakes.h"

namespace vallowyn {
namespace {

using FormType::AddPlantableForm, FormType::AnimalCollectionForm, FormType::MergeLayerForm, FormType::PlayerDetailForm,
    FormType::SettingsForm, FormType::StoreForm, FormType::TaskLayerForm;
using testing::ElementsAre;
using testing::IsEmpty;

// The bytes that the program has allocated and not yet freed, or 0 where the sanitizers keep their own account.
std::size_t HeapInUse() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The two conditions are nested because a preprocessor that lacks __has_feature could not
    // parse a call to it, even behind a defined() in the same condition.
    return 0;
#endif
#endif
    return mallinfo2().uordblks;
}

// A forms layer with a few forms: one that is only hidden when it closes, and one that fades out as it goes.
class FormStack : public ProbeTest {
protected:
    // Stack is a member and so already exists when this body runs; a template only has to be
    // defined before its form is opened or prepared. AddPlantableForm gets none, which the test of
    // a refused form relies on.
    FormStack() {
        for (const FormType type : {MergeLayerForm, TaskLayerForm, SettingsForm, StoreForm})
            Templates().Define("Forms/" + EnumName(type), R"(<Canvas view="ProbeView"/>)");
        Templates().Define("Forms/AnimalCollectionForm", R"(<Canvas view="ProbeView" doesDestroyOnClose="false"/>)");
        // The Exit track takes alpha from 1 to 0 in 0.25 seconds, and the instance outlives its
        // Close for that time. A wait of 0.1 seconds thus falls inside the fade, and one of 0.5
        // seconds ends after it.
        Templates().Define("Forms/PlayerDetailForm", R"(
            <Canvas view="ProbeView"><Animator>
              <State name="Shown"/>
              <State name="Exit"><Track alpha="0: 1, 0.25: 0"/></State>
            </Animator></Canvas>)");
        Stack.Initialize(&Telemetry, &Dialogs, &Permissions);
    }

    // Searches only the chain, so a form that is closed but kept hidden, or one that is still
    // fading out, is not found and the call throws. Take the object's address before closing it if
    // the test needs it later.
    ViewBase& ViewOf(FormType type) {
        for (const FormViewItem& item : Stack.Chain())
            if (item.Type == type) return *item.FormView;
        throw std::runtime_error(EnumName(type) + " is not stacked");
    }
    // Frames run first because the view has its view model only once it has started. The view is
    // looked up after them, so a form that leaves the stack during those frames ends in the
    // exception from ViewOf. The cast also fails for a view model of another type.
    ProbeViewModel& ModelOf(FormType type) {
        RunFrames();
        auto* model = dynamic_cast<ProbeViewModel*>(ViewOf(type).DataContext().get());
        if (!model) throw std::runtime_error(EnumName(type) + " has not started");
        return *model;
    }
    std::string GreetingOf(FormType type) { return ModelOf(type).CurrentState().Greeting; }
    bool IsShown(FormType type) { return ViewOf(type).Object().IsActiveInHierarchy(); }

    std::vector<FormType> Types() const {
        std::vector<FormType> types;
        for (const FormViewItem& item : Stack.Chain()) types.push_back(item.Type);
        return types;
    }

    // Hidden forms count, and children already marked as destroyed do not. The count takes in any
    // other child of the stack as well, such as the RowsAhead and FormsAhead holders that appear
    // once forms are prepared.
    int LiveForms() const {
        int count = 0;
        for (const GameObject* form : Stack.Object().Children()) count += form->IsDestroyed() ? 0 : 1;
        return count;
    }

    RecordingTelemetry Telemetry;
    NotedDialogs Dialogs;
    FeatureSet Permissions;
    Forms& Stack = Build(R"(<Canvas with="Forms"/>)").GetOrAddComponent<Forms>();
};

TEST_F(FormStack, AFormHidesTheOneBelowUntilItGoesBack) {
    Stack.Open(MergeLayerForm, ProbeState{"board"});
    RunFrames();
    Stack.Open(TaskLayerForm);
    // No frame has run since Open, so the form below must be hidden at once and not in the next
    // frame. It stays in the chain, which is why its greeting can still be read.
    EXPECT_FALSE(IsShown(MergeLayerForm));
    EXPECT_TRUE(IsShown(TaskLayerForm));
    EXPECT_EQ(GreetingOf(MergeLayerForm), "board");

    ModelOf(TaskLayerForm).GoBack();
    EXPECT_THAT(Types(), ElementsAre(MergeLayerForm));
    EXPECT_TRUE(IsShown(MergeLayerForm));
    // The chain is already shorter before this line, but the object of the form that left may need
    // these frames to go, so it is counted only after them.
    RunFrames();
    EXPECT_EQ(LiveForms(), 1);

    // Two openings give two events; going back to the first form adds none.
    ASSERT_EQ(Telemetry.Events.size(), 2u);
    EXPECT_EQ(Telemetry.Events[1].Name, "FormOpened");
    EXPECT_EQ(Telemetry.Events[1].Payload.at("Name"), TelemetryValue("TaskLayerForm"));
}

TEST_F(FormStack, AFormOpenedWithItsPreviousIsDrawnAboveIt) {
    Stack.Open(MergeLayerForm);
    // The order has to be set before the next form opens, as that form takes its own from the one
    // below it: 7 + 1 = 8.
    ViewOf(MergeLayerForm).Object().GetComponent<Canvas>()->SetSortingOrder(7);
    Stack.OpenWithPrevious(SettingsForm);
    EXPECT_TRUE(IsShown(MergeLayerForm));
    EXPECT_TRUE(IsShown(SettingsForm));
    EXPECT_EQ(ViewOf(SettingsForm).Object().GetComponent<Canvas>()->SortingOrder(), 8);
}

TEST_F(FormStack, OpeningAStackedFormChangesNothingAndAClosedOneIsReusedWithItsNewState) {
    Stack.Open(AnimalCollectionForm, ProbeState{"first"});
    const GameObject* instance = &ViewOf(AnimalCollectionForm).Object();
    // The form is already in the chain, so this call is dropped whole: the state "second" is lost
    // and no further event is recorded.
    Stack.Open(AnimalCollectionForm, ProbeState{"second"});
    EXPECT_EQ(GreetingOf(AnimalCollectionForm), "first");
    EXPECT_EQ(Telemetry.Events.size(), 1u);

    Stack.CloseAll();
    EXPECT_THAT(Types(), IsEmpty());
    EXPECT_FALSE(instance->IsActive());
    Stack.Open(AnimalCollectionForm, ProbeState{"third"});
    // The same address shows that the hidden instance was taken up again, so the new greeting must
    // have been given to an object that had already started with "first".
    EXPECT_EQ(&ViewOf(AnimalCollectionForm).Object(), instance);
    EXPECT_EQ(GreetingOf(AnimalCollectionForm), "third");
}

TEST_F(FormStack, AFormThatClosesItselfClosesThemAll) {
    Stack.Open(AnimalCollectionForm);
    Stack.Open(MergeLayerForm);
    Stack.OpenWithPrevious(TaskLayerForm);
    // The form that closes is the middle one of three, which shows that both the form below it and
    // the one above it go too.
    ModelOf(MergeLayerForm).Close();
    EXPECT_THAT(Types(), IsEmpty());
    EXPECT_FALSE(Stack.IsAnyFormOpen());
    RunFrames();
    // Only the form that is kept is left, and hidden.
    ASSERT_EQ(LiveForms(), 1);
    // Inactive::Include is needed because the one form left is hidden.
    EXPECT_FALSE(Stack.Object().GetComponentInChildren<ViewBase>(Inactive::Include)->Object().IsActive());
}

TEST_F(FormStack, GoesBackToAStackedFormOnly) {
    Stack.Open(MergeLayerForm);
    Stack.Open(TaskLayerForm);
    Stack.Open(SettingsForm);
    // A type that is not in the chain leaves it as it is, instead of emptying it in the search.
    Stack.GoBackToForm(AnimalCollectionForm);
    EXPECT_THAT(Types(), ElementsAre(MergeLayerForm, TaskLayerForm, SettingsForm));

    // Two forms are passed over in one step, and the target is shown again although it was hidden
    // by the first of them.
    Stack.GoBackToForm(MergeLayerForm);
    EXPECT_THAT(Types(), ElementsAre(MergeLayerForm));
    EXPECT_TRUE(IsShown(MergeLayerForm));
}

TEST_F(FormStack, CountsOnlyShownFormsOfOtherTypesAsOpen) {
    Permissions.AddPermission(Feature::Store);
    Stack.Open(StoreForm);
    // The argument is the type to leave out. With StoreForm alone on the stack, the answer is
    // false when it is left out and true when nothing is.
    EXPECT_FALSE(Stack.IsAnyFormOpen(StoreForm));
    EXPECT_TRUE(Stack.IsAnyFormOpen());
    Stack.CloseAll();
    Stack.Open(MergeLayerForm);
    Stack.Open(StoreForm);
    // MergeLayerForm is still stacked but hidden under StoreForm, so it does not count here, while
    // IsFormOpen on the next line finds it all the same.
    EXPECT_FALSE(Stack.IsAnyFormOpen(StoreForm));
    EXPECT_TRUE(Stack.IsFormOpen(MergeLayerForm));
}

TEST_F(FormStack, AGatedFormNeedsItsFeature) {
    Stack.Open(StoreForm);
    EXPECT_THAT(Types(), IsEmpty());
    // A refusal is told to the player: the noted dialog holds title, text and buttons, joined by
    // bars into one string.
    EXPECT_THAT(Dialogs.Shown,
                ElementsAre("LOC_ERROR_FEATURE_UNAVAILABLE_BANNER | LOC_ERROR_FEATURE_UNAVAILABLE_COPY | Ok"));

    Permissions.AddPermission(Feature::Store);
    Stack.Open(StoreForm);
    EXPECT_THAT(Types(), ElementsAre(StoreForm));
}

TEST_F(FormStack, AFormWithoutATemplateIsRefused) {
    Logged.Allow("There is no template Forms/AddPlantableForm.");
    Stack.Open(AddPlantableForm);
    EXPECT_THAT(Types(), IsEmpty());
    EXPECT_TRUE(Logged.Saw("Forms/AddPlantableForm"));
}

// Its instance is still there as it fades out, and must not be stacked again only to vanish.
TEST_F(FormStack, AFormReopenedAsItLeavesIsANewOne) {
    Stack.Open(PlayerDetailForm);
    RunFrames();
    const GameObject* leaving = &ViewOf(PlayerDetailForm).Object();
    ModelOf(PlayerDetailForm).Close();
    RunSeconds(0.1);
    Stack.Open(PlayerDetailForm, ProbeState{"again"});
    // The wait of 0.1 seconds ended within the fade, so the old object still exists and its
    // address cannot have been given to the new one. Different addresses therefore do prove a new
    // instance.
    EXPECT_NE(&ViewOf(PlayerDetailForm).Object(), leaving);

    // By now the old fade is over. Had the second opening taken up the leaving instance, the form
    // would have vanished with it, and the count below would not be 1.
    RunSeconds(0.5);
    EXPECT_TRUE(IsShown(PlayerDetailForm));
    EXPECT_EQ(GreetingOf(PlayerDetailForm), "again");
    EXPECT_EQ(LiveForms(), 1);
}

// The shell opens and closes a form many times in a session, and each time must leave nothing behind.
// A form prepared ahead has its templates read, then the rows that its list asks to have ready built, a little in each
// frame and starting nothing, and what was to follow runs after the last; its first opening shows those very copies,
// and the row that it shows past them is told apart.
TEST_F(FormStack, BuildsTheRowsThatAPreparedListAsksForAheadOfItsOpening) {
    Templates().Define("Crate", R"(<Box view="ProbeView" name="Crate"/>)");
    Templates().Define("Forms/MergeLayerForm",
                       R"(<Canvas view="ProbeView"><Column name="Shelf" items="Rows" itemTemplate="Crate" ahead="4"/>
                          </Canvas>)");
    const Template crate = Templates().Get("Crate");
    bool isDone = false;
    EXPECT_FALSE(Stack.HasBuiltRowsAhead());
    Stack.PrepareAhead({MergeLayerForm}, [&] { isDone = true; });
    std::size_t ready = 0;
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames();
        // ready still holds the count from the round before, so this allows at most three new
        // copies in one round, such as from 0 to 3 but not from 0 to 4.
        EXPECT_LE(crate.CopiesAhead(), ready + 3);
        // The callback may not have run in a round that still added a copy, even if that copy was
        // the last.
        EXPECT_FALSE(isDone && crate.CopiesAhead() > ready);
        EXPECT_EQ(Stack.HasBuiltRowsAhead(), crate.CopiesAhead() == 4);
        ready = crate.CopiesAhead();
    }
    EXPECT_EQ(ready, 4u);
    EXPECT_TRUE(isDone);
    EXPECT_THAT(Stack.RowsBuiltPastAhead(), IsEmpty());
    EXPECT_THAT(ProbeCalls::Take(), IsEmpty());
    // The addresses are noted while the copies are still under RowsAhead, because opening the form
    // moves them to its shelf.
    const std::vector<GameObject*> built = Stack.Object().FindChild("RowsAhead")->Children();

    Stack.Open(MergeLayerForm);
    ModelOf(MergeLayerForm).Rows.Set(std::vector{"a", "b", "c", "d", "e"});
    RunFrames();
    EXPECT_EQ(crate.CopiesAhead(), 0u);
    const std::vector<GameObject*> rows = ViewOf(MergeLayerForm).Object().FindChild("Shelf")->Children();
    ASSERT_THAT(rows, testing::SizeIs(5));
    // Five items meet four copies, so the first four rows must be the prepared objects in their
    // old order, and the fifth is built on demand. The size is asserted before this, since
    // std::equal would otherwise read past the end of a shorter list.
    EXPECT_TRUE(std::equal(built.begin(), built.end(), rows.begin()));
    for (const GameObject* row : rows) EXPECT_TRUE(row->IsActiveInHierarchy());
    const std::vector<Forms::RowsPastAhead> past = Stack.RowsBuiltPastAhead();
    ASSERT_THAT(past, testing::SizeIs(1));
    EXPECT_EQ(past[0].Row, "Crate");
    EXPECT_EQ(past[0].Ahead, 4);
    EXPECT_EQ(past[0].BuiltPast, 1u);
}

// The first opening of a prepared form is the copy built ahead, and starts it there: its rows, those built ahead and
// the one built past them, show their items and follow them, a section switched on only after they were given their
// items included, and reach the form's own view model past their own view.
TEST_F(FormStack, TheFirstOpeningOfAPreparedFormIsItsCopyBuiltAhead) {
    // Title and Count bind to the row's own item. Owner binds to Name as well, but its SkipPath
    // makes it pass over the item and read the form's Name, so a row can read "a" and "board" at
    // once.
    Templates().Define("Crate", R"(
        <Box view="ProbeView" name="Crate">
          <Label name="Title" text="crate" bind="Name"/>
          <Box name="Badge" bindActive="Flag"><Label name="Count" bind="Text"/></Box>
          <Label name="Owner" bind="Name" with="SkipPath"/>
        </Box>)");
    Templates().Define("Forms/MergeLayerForm", R"(
        <Canvas view="ProbeView">
          <Box name="Section" bindActive="Flag">
            <Column name="Shelf" items="Rows" itemTemplate="Crate" ahead="2"/>
          </Box>
        </Canvas>)");
    Stack.PrepareAhead({MergeLayerForm});
    RunFrames(8);
    const std::vector<GameObject*> forms = Stack.Object().FindChild("FormsAhead")->Children();
    const std::vector<GameObject*> built = Stack.Object().FindChild("RowsAhead")->Children();
    ASSERT_THAT(forms, testing::SizeIs(1));
    ASSERT_THAT(built, testing::SizeIs(2));
    EXPECT_THAT(ProbeCalls::Take(), IsEmpty());

    Stack.Open(MergeLayerForm);
    ProbeViewModel& form = ModelOf(MergeLayerForm);
    // The opened form is the very object that waited under FormsAhead, not a copy of it.
    EXPECT_EQ(&ViewOf(MergeLayerForm).Object(), forms[0]);
    form.Name.Set("board");
    std::vector<ProbeViewModel::Ptr> items;
    for (const std::string name : {"a", "b", "c"}) {
        items.push_back(ProbeViewModel::Named(name));
        items.back()->Text.Set(name + "!");
        // Only b lacks its flag, so its Badge stays hidden and its row reads "b of board",
        // although its Text is set to "b!" like the others.
        items.back()->Flag.Set(name != "b");
    }
    for (std::size_t index = 0; index < items.size(); ++index) form.Rows.Insert(index, items[index]);
    RunFrames();
    // The rows got their items while this flag was not yet set by the test. Moving this line above
    // the inserts would no longer cover bindings that wake up late.
    form.Flag.Set(true);
    RunFrames();
    const std::vector<GameObject*> rows = ViewOf(MergeLayerForm).Object().FindChild("Section/Shelf")->Children();
    ASSERT_THAT(rows, testing::SizeIs(3));
    EXPECT_EQ(rows[0], built[0]);
    EXPECT_EQ(Stack.RowsBuiltPastAhead().at(0).BuiltPast, 1u);
    const auto textOf = [](const GameObject& row, const std::string& name) {
        return row.FindDescendant(name)->GetComponent<Label>()->Text();
    };
    // Puts into one string what a player would see in a row: the title, the count only while Badge
    // is active, and the owner. Item a under the form board gives "a a! of board".
    const auto shown = [&](const GameObject& row) {
        const bool hasBadge = row.FindDescendant("Badge")->IsActiveInHierarchy();
        return textOf(row, "Title") + (hasBadge ? " " + textOf(row, "Count") : "") + " of " + textOf(row, "Owner");
    };
    EXPECT_EQ(shown(*rows[0]), "a a! of board");
    EXPECT_EQ(shown(*rows[1]), "b of board");
    EXPECT_EQ(shown(*rows[2]), "c c! of board");

    // Each change touches another path: a flag that shows a hidden badge, a text inside it, the
    // title of one row, and the form's name, which has to reach all three owners.
    items[1]->Flag.Set(true);
    items[1]->Text.Set("more");
    items[0]->Name.Set("first");
    form.Name.Set("store");
    RunFrames();
    EXPECT_EQ(shown(*rows[0]), "first a! of store");
    EXPECT_EQ(shown(*rows[1]), "b more of store");
    EXPECT_EQ(shown(*rows[2]), "c c! of store");
}

TEST_F(FormStack, OpeningAndClosingAThousandTimesLeavesNothingBehind) {
    int disposals = 0;
    // Opens and closes one form and adds up the disposals it caused. Take also clears the recorded
    // calls, so each disposal is counted once even when a fading form is disposed of in a later
    // cycle.
    const auto cycle = [&](FormType type) {
        Stack.Open(type, ProbeState{"again"});
        RunFrames();
        ModelOf(type).Close();
        RunFrames();
        disposals += static_cast<int>(std::ranges::count(ProbeCalls::Take(), "Dispose"));
    };
    // A first cycle of each kind comes before the measurements, so that whatever is set up only
    // once is already part of the figures compared later.
    for (const FormType type : {MergeLayerForm, AnimalCollectionForm, PlayerDetailForm}) cycle(type);
    // Waits out the last fade, which would otherwise add its objects and listeners to the starting
    // figures.
    RunSeconds(0.5);
    const std::size_t objects = TheScene().AllObjects(Inactive::Include).size();
    const std::size_t listeners = MessageBroker::Default().ListenerCount();
    std::vector<std::size_t> phases;
    // Destruction is taken as the last phase, so the loop covers each value from 0 up to it. A
    // phase added after it would go unchecked.
    for (int phase = 0; phase <= static_cast<int>(FramePhase::Destruction); ++phase)
        phases.push_back(Loop().On(static_cast<FramePhase>(phase)).ListenerCount());
    ProbeCalls::Take();
    disposals = 0;
    // The recorded telemetry would grow by itself.
    Stack.Initialize(nullptr, &Dialogs, &Permissions);
    const std::size_t heap = HeapInUse();

    // Every other one is opened again while the last of its kind is still fading out.
    for (int time = 0; time < 1000; ++time) cycle(time % 2 ? MergeLayerForm : PlayerDetailForm);
    // The last cycles may leave a form that is still fading. Its disposal falls into this wait and
    // is added on the next line, or the sum would not reach 1000.
    RunSeconds(0.5);
    disposals += static_cast<int>(std::ranges::count(ProbeCalls::Take(), "Dispose"));
    // The allowance is 65536 bytes for 1000 cycles, so a leak of about 66 bytes in each cycle is
    // enough to fail. A heap of 0 means that it was not measured, and the check is left out.
    if (heap) EXPECT_LT(HeapInUse(), heap + 64 * 1024);
    EXPECT_EQ(TheScene().AllObjects(Inactive::Include).size(), objects);
    EXPECT_EQ(MessageBroker::Default().ListenerCount(), listeners);
    for (int phase = 0; phase <= static_cast<int>(FramePhase::Destruction); ++phase)
        EXPECT_EQ(Loop().On(static_cast<FramePhase>(phase)).ListenerCount(), phases[phase]) << phase;
    EXPECT_EQ(disposals, 1000);
    EXPECT_EQ(LiveForms(), 0);
}

} // namespace
} // namespace vallowyn

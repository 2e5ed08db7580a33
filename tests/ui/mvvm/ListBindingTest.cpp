/*
 * Tests how rows on the screen follow a list of view models. A change to Probe's Rows reaches the
 * binding, which adds, moves, refills or releases rows, and the tests read the result from the
 * labels in the order of the scene. ProbeCalls shows which view models were started or disposed on
 * the way, and comparing row pointers shows which rows were reused.
 */
#include "ui/mvvm/ListBinding.h"

#include "ui/ProbeViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Lists : public ProbeTest {
protected:
    // The heading is a child of the column beside the rows, so the expected texts also show that
    // rows keep their place after it.
    void ShowList(const std::string& row = "<Label bind='Name'/>") {
        ShowProbe("<Column name='List'><Label text='heading'/><ListBinding path='Rows'><ItemTemplate>" + row +
                  "</ItemTemplate></ListBinding></Column>");
    }

    std::vector<ViewBase*> Rows() { return Get<ListBindingBase>("List").Rows(); }

    // What the labels read, from top to bottom.
    std::string Shown() {
        std::string texts;
        for (const Label* label : Named("List").GetComponentsInChildren<Label>()) texts += label->Text() + " ";
        return texts;
    }

    // Name and key are the same word, so a label's text tells which key its row was made for.
    static ProbeViewModel::Ptr Keyed(const std::string& key) {
        auto item = ProbeViewModel::Named(key);
        item->SetKey(key);
        return item;
    }
};

TEST_F(Lists, KeepTheirRowsInTheOrderOfTheList) {
    Probe->Rows.Set(std::vector{"a", "b", "c"});
    ShowList();
    EXPECT_EQ(Shown(), "heading a b c ");
    EXPECT_EQ(Rows()[2]->Object().Name(), "ItemView2");

    Probe->Rows.Insert(0, ProbeViewModel::Named("front"));
    Probe->Rows.Append(std::vector{"back"});
    EXPECT_EQ(Shown(), "heading front a b c back ");
    // From front a b c back, the first move gives a b c front back, and the second brings back to
    // the top.
    Probe->Rows.Move(0, 3);
    Probe->Rows.Move(4, 0);
    EXPECT_EQ(Shown(), "heading back a b c front ");
    // Lets pending work run and throws away the calls so far, so the check below sees just those
    // of the removal and the replacement.
    RunFrames();
    ProbeCalls::Take();

    // Holding on to the view model keeps it alive, so its Dispose comes from the list and not from
    // the loss of its last owner.
    const auto removed = Probe->Rows[1];
    Probe->Rows.RemoveAt(1);
    // After the removal index 1 is b, which is why b is the second to be disposed.
    Probe->Rows.Replace(1, ProbeViewModel::Named("new"));
    RunFrames();
    EXPECT_EQ(Shown(), "heading back new c front ");
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("a Dispose", "b Dispose"));
}

// A note of what will appear stands in the list's place for as long as it has no rows.
TEST_F(Lists, ShowTheirEmptyNoteOnlyWhileTheyHaveNoRows) {
    ShowProbe("<Column><Column name='List'><ListBinding path='Rows' empty='Note'><ItemTemplate><Label bind='Name'/>"
              "</ItemTemplate></ListBinding></Column><Label name='Note' text='Nothing yet' active='false'/></Column>");
    EXPECT_TRUE(Named("Note").IsActive());
    Probe->Rows.Set(std::vector{"a"});
    EXPECT_FALSE(Named("Note").IsActive());
    Probe->Rows.Clear();
    EXPECT_TRUE(Named("Note").IsActive());
}

TEST_F(Lists, ReuseReleasedRowsAndStartTheirNewViewModels) {
    // A row's root may or may not name a view of its own. In both cases it must end up with
    // exactly one, as checked below.
    for (const std::string view : {"", "view='ProbeView'"}) {
        Probe = MakeViewModel<ProbeViewModel>();
        Probe->Rows.Set(std::vector{"a", "b"});
        ShowList("<Label bind='Name' " + view + "/>");
        const std::vector<ViewBase*> before = Rows();
        const auto kept = Probe->Rows[0];
        EXPECT_EQ(before[0]->DataContext(), kept);
        EXPECT_EQ(before[0]->Object().GetComponents<ViewBase>().size(), 1u);

        Probe->Rows.Clear();
        EXPECT_EQ(Shown(), "heading ");
        // The view model's life in the list ends with its row, although this test still holds a
        // pointer to it.
        EXPECT_TRUE(kept->HasScopeEnded());
        ProbeCalls::Take();

        Probe->Rows.Set(std::vector{"x", "y"});
        RunFrames();
        EXPECT_EQ(Shown(), "heading x y ");
        // The same two rows return in opposite order: x gets the row that b had, and y the one
        // that a had.
        EXPECT_THAT(Rows(), ElementsAre(before[1], before[0]));
        EXPECT_THAT(ProbeCalls::Take(), ElementsAre("x Initialize", "x Subscribe", "x Refresh", "y Initialize",
                                                    "y Subscribe", "y Refresh"));
        // The next round shows another "List", and a leftover of this one would make the name
        // ambiguous.
        TheScene().DestroyAll();
    }
}

TEST_F(Lists, SpareTheViewModelsThatASortKeeps) {
    Probe->Rows.Set(std::vector{"a", "b"});
    ShowList();
    // Both view models are in the old and the new list. Disposing all the old ones first would end
    // view models that are still shown.
    Probe->Rows.Reset({Probe->Rows[1], Probe->Rows[0]});
    EXPECT_EQ(Shown(), "heading b a ");
    EXPECT_THAT(ProbeCalls::Take(), IsEmpty());
}

TEST_F(Lists, StayRightWhenAHandlerChangesTheListFirst) {
    // Subscribed before the list is shown, so it hears a change ahead of the binding. Its removal
    // raises Changed again, and so it trims until two are left: of a, b, c and d, c and d remain.
    // The binding must then show the list as it stands, although the changes it hears of are
    // already out of date.
    Probe->Rows.Changed().Subscribe(Owner, [this] {
        if (Probe->Rows.size() > 2) Probe->Rows.RemoveAt(0);
    });
    ShowList();
    Probe->Rows.Append(std::vector{"a", "b", "c", "d"});
    EXPECT_EQ(Shown(), "heading c d ");
}

TEST_F(Lists, FollowAnotherListOrNoneAndLetRowsReachTheirScreen) {
    Probe->Text.Set("screen's");
    ShowProbe(R"(<Column name="List"><ListBinding path="Selected.Rows"><ItemTemplate>
                   <Row><Label bind="Name"/><Label bind="Text" with="SkipPath"/></Row>
                 </ItemTemplate></ListBinding></Column>)");
    const auto page = MakeViewModel<ProbeViewModel>();
    page->Rows.Set(std::vector{"a"});
    // Nothing was selected when the list was shown, so the rows appear when the path first leads
    // to a list.
    Probe->Selected.Set(page);
    RunFrames();
    EXPECT_EQ(Shown(), "a screen's ");

    // With no list at the end of the path the rows go, and the former page's changes are no longer
    // followed.
    Probe->Selected.Set(nullptr);
    page->Rows.Append(std::vector{"unseen"});
    EXPECT_EQ(Shown(), "");
}

TEST_F(Lists, ChooseEachRowsTemplateByItsKey) {
    ShowProbe(R"(<Column name="List"><EntityListBinding path="Rows">
                   <ItemTemplates key="coin"><Label bind="Name" format="*{0}*"/></ItemTemplates>
                   <ItemTemplates key="card"><Label bind="Name" format="[{0}]"/></ItemTemplates>
                 </EntityListBinding></Column>)");
    Probe->Rows.Reset({Keyed("card"), Keyed("coin")});
    // The first two places change from card, coin to coin, gem, so rows cannot simply be refilled:
    // each needs the template of its new key.
    Probe->Rows.Reset({Keyed("coin"), Keyed("gem"), Keyed("card"), Keyed("coin")});
    EXPECT_TRUE(Logged.Saw("There is no template for the key 'gem'"));
    EXPECT_EQ(Shown(), "*coin* [card] *coin* ");

    // The gem has no row but still holds index 1 in the list. Index 2 is therefore the card, and
    // the removal must not be taken for the third visible row.
    Probe->Rows.RemoveAt(2);
    Probe->Rows.Replace(0, Keyed("card"));
    EXPECT_EQ(Shown(), "[card] *coin* ");
}

TEST_F(Lists, ChangeOneOfTwoHundredRowsWithoutTouchingTheOthers) {
    for (int row = 0; row < 200; ++row) Probe->Rows.Add(ProbeViewModel::Named(std::to_string(row)));
    ShowList("<ListRow bindTitle='Name'/>");
    std::vector<ViewBase*> rows = Rows();
    int rewritten = 0;
    // Subscribed after the rows have their first texts, so those are not counted.
    for (Label* label : Named("List").GetComponentsInChildren<Label>())
        label->TextChanged.Subscribe(Owner, [&] { ++rewritten; });

    // The changes go from the higher index to the lower, so that all three indexes mean the rows
    // as first numbered.
    Probe->Rows[120]->Name.Set("edited");
    Probe->Rows.Replace(60, ProbeViewModel::Named("replaced"));
    Probe->Rows.RemoveAt(30);
    RunFrames();

    // The replaced row keeps its view and gets a new view model, so the expected rows differ from
    // the first ones just by the one removed.
    rows.erase(rows.begin() + 30);
    EXPECT_EQ(Rows(), rows);
    // One text for the edited name and one for the replaced item. Rows that move up after the
    // removal are not written again.
    EXPECT_EQ(rewritten, 2);
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("60 Dispose", "30 Dispose"));
}

} // namespace
} // namespace vallowyn

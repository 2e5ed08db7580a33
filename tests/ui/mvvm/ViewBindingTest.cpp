/*
 * Tests how bindings in a template find a view model, follow it and pass on its values. A binding
 * looks upward from its element for a view, walks its path through that view's view model, and
 * starts over when the view or a property on the path gets another one. Three small bindings
 * defined here are registered as tags, so that templates can use them and tests can read what
 * reached them.
 */
#include "ui/ProbeViewModel.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps all values in order, repeats included, so a test sees how often it was told as well as
// what. Numbers arrive as text.
struct Recorder final : PropertyBinding<std::string> {
    void PropertyUpdated(const std::string& value) override { Values.push_back(value); }
    std::vector<std::string> Values;
};

struct Counter final : TriggerBinding {
    void OnTrigger() override { ++Count; }
    int Count = 0;
};

// Two ties to one member: the first ends the whole binding when it reads "quit", the second notes what it hears.
struct Quitter final : ViewBinding {
    // The first tie destroys the binding in the middle of a notification. The second tie to the
    // same member must then not be called for that value.
    void Bind(BindingSet& set) override {
        set.Value<std::string>(Path, [this](const std::string& name) {
            if (name == "quit") Destroy();
        });
        set.Value<std::string>(Path, [](const std::string& name) { Heard.push_back(name); });
    }
    // Static because the component is gone by the time the test looks. It is shared by all
    // instances, so a test has to clear it first.
    static inline std::vector<std::string> Heard;
};

class Bindings : public ProbeTest {
protected:
    // The tags must be known before a template that names them is shown.
    Bindings() {
        Tags().Add<Recorder>("Recorder");
        Tags().Add<Counter>("Counter");
        Tags().Add<Quitter>("Quitter");
    }

    const std::vector<std::string>& Heard(std::string_view name) { return Get<Recorder>(name).Values; }
};

TEST_F(Bindings, PassOnValuesAsTheirOptionsSay) {
    ShowProbe(R"(
        <Box name="Plain" Recorder.path="Number"/>
        <Box name="Later" Recorder.path="Number" suppressFirstUpdate="true"/>
        <Box name="Present" Recorder.path="Maybe"/>
        <Box name="All" Recorder.path="Maybe" canBeNull="true"/>
        <Box name="Pathless" with="Recorder"/>
        <Box name="Pings" Counter.path="Ping"/>)");
    // Plain hears 0 on binding, 0 again at the first write, nothing for the equal second write,
    // and then 4. Later misses just the value on binding.
    Probe->Number.Set(0);
    Probe->Number.Set(0);
    Probe->Number.Set(4);
    Probe->Maybe.Set("here");
    Probe->Maybe.Set(std::nullopt);
    Probe->Ping.Set();

    EXPECT_THAT(Heard("Plain"), ElementsAre("0", "0", "4"));
    EXPECT_THAT(Heard("Later"), ElementsAre("0", "4"));
    // A missing value is passed over unless canBeNull is set, in which case it reads as an empty
    // text.
    EXPECT_THAT(Heard("Present"), ElementsAre("here"));
    EXPECT_THAT(Heard("All"), ElementsAre("", "here", ""));
    EXPECT_THAT(Heard("Pathless"), IsEmpty());
    EXPECT_EQ(Get<Counter>("Pings").Count, 1);
}

TEST_F(Bindings, LeaveTheTemplatesTextUntilOneIsWrittenButNeverAnEarlierViewModels) {
    // Writing an empty text still counts as writing: this label is emptied, while the one bound to
    // the unwritten Text keeps what the template says.
    Probe->Name.Set("");
    ViewBase& view = ShowProbe(R"(
        <Label name="Unwritten" text="authored" bind="Text"/>
        <Label name="Emptied" text="authored" bind="Name"/>
        <Label name="Absent" text="authored" bind="Maybe" canBeNull="true"/>)");
    EXPECT_EQ(TextOf("Unwritten"), "authored");
    EXPECT_EQ(TextOf("Emptied"), "");
    EXPECT_EQ(TextOf("Absent"), "authored");

    Probe->Text.Set("mine");
    view.SetDataContext(MakeViewModel<ProbeViewModel>());
    Probe->Text.Set("no longer heard");
    // The new view model's Text is unwritten too, but the label no longer holds the template's
    // text. Leaving it alone would show "mine", which belongs to the earlier view model.
    EXPECT_EQ(TextOf("Unwritten"), "");
}

TEST_F(Bindings, FollowAPathThroughAPropertyWhenThatChanges) {
    ShowProbe(R"(
        <Box name="Names" Recorder.path="Selected.Name"/>
        <Box name="Pings" Counter.path="Selected.Ping" command="Selected.Act" size="200"/>)");
    // Nothing is selected yet, so the command leads nowhere and the tap leaves no call behind.
    Tap("Pings");

    const auto fox = ProbeViewModel::Named("fox");
    const auto owl = ProbeViewModel::Named("owl");
    Probe->Selected.Set(fox);
    Probe->Selected.Set(owl);
    // The fox is no longer selected, so neither its name nor its ping may arrive.
    fox->Name.Set("unheard");
    fox->Ping.Set();
    owl->Name.Set("barn owl");
    owl->Ping.Set();
    Tap("Pings");
    // A path broken in the middle tells the recorder nothing, so the last name it heard stays
    // "barn owl".
    Probe->Selected.Set(nullptr);

    EXPECT_THAT(Heard("Names"), ElementsAre("fox", "owl", "barn owl"));
    EXPECT_EQ(Get<Counter>("Pings").Count, 1);
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("barn owl Act"));
}

TEST_F(Bindings, PrefixMasterPathsInnermostFirstAndSkipViews) {
    Probe->Name.Set("outer");
    Probe->First = ProbeViewModel::Named("first");
    Probe->First->Second = ProbeViewModel::Named("first, then second");
    // Deep reads First.Second.Name: the nearest master path comes first and the outer one after
    // it. Middle stops at the nearest view, whose view model has no name written, and so keeps
    // "none". Top skips that view, and the SkipPath on that view's own box skips the next, which
    // leads to the screen.
    ShowProbe(R"(
        <Box masterPath="Second"><Box masterPath="First"><Label name="Deep" bind="Name"/></Box></Box>
        <Box view="ProbeView">
          <Box view="ProbeView" with="SkipPath">
            <Label name="Middle" text="none" bind="Name"/>
            <Label name="Top" bind="Name" with="SkipPath"/>
          </Box>
        </Box>)");
    EXPECT_EQ(TextOf("Deep"), "first, then second");
    EXPECT_EQ(TextOf("Middle"), "none");
    EXPECT_EQ(TextOf("Top"), "outer");
}

TEST_F(Bindings, AttachWhenFirstActiveAndEndAlone) {
    ShowProbe(R"(<Label name="Late" bind="Text" active="false"/> <Label name="Other" bind="Text"/>)");
    // Set while the label is inactive. It has not attached yet, so it has to pick up the current
    // value when it does.
    Probe->Text.Set("one");
    EXPECT_EQ(TextOf("Late"), "");

    Named("Late").SetActive(true);
    RunFrames();
    EXPECT_EQ(TextOf("Late"), "one");

    // Ends the binding but not the label, which keeps its last text.
    Named("Late").GetComponent<ViewBinding>()->Destroy();
    Probe->Text.Set("two");
    EXPECT_EQ(TextOf("Late"), "one");
    EXPECT_EQ(TextOf("Other"), "two");
}

TEST_F(Bindings, FollowTheViewsNextViewModelTogetherUntilOneEndsTheirBinding) {
    ViewBase& view = ShowProbe(R"(<Box name="Ears" Quitter.path="Name"/> <Label name="Name" bind="Name"/>)");
    // Showing the screen has already told the binding of Probe's own name.
    Quitter::Heard.clear();
    view.SetDataContext(ProbeViewModel::Named("fox"));
    // This name ends the binding before the second tie is told, so neither "quit" nor the owl
    // after it is noted. The other element's binding still follows the view.
    view.SetDataContext(ProbeViewModel::Named("quit"));
    view.SetDataContext(ProbeViewModel::Named("owl"));

    EXPECT_THAT(Quitter::Heard, ElementsAre("fox"));
    EXPECT_EQ(Named("Ears").GetComponent<Quitter>(), nullptr);
    EXPECT_EQ(TextOf("Name"), "owl");
}

TEST_F(Bindings, SayWhatIsWrongAndLetTheOthersWork) {
    // Shown without any view around it, so there is nothing to attach to, and the log names the
    // path.
    Show("<Label bind='Name'/>");
    EXPECT_TRUE(Logged.Saw("Cannot find a view to attach to. Path = 'Name'"));

    // Three bindings that cannot work stand before one that can. A failure must be logged and not
    // stop the rest of the template from binding.
    ShowProbe(R"(<Label bind="Nmae"/> <Label bind="Rows"/> <Box bindRaw="Name"/> <Label name="Fine" bind="Number"/>)");
    EXPECT_TRUE(Logged.Saw("ProbeViewModel has no member 'Nmae'"));
    EXPECT_TRUE(Logged.Saw("to 'Rows' failed"));
    EXPECT_TRUE(Logged.Saw("Label"));
    EXPECT_EQ(TextOf("Fine"), "0");
}

} // namespace
} // namespace vallowyn

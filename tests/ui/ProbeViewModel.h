/*
 * Gives binding tests a view model whose reactions can be read back as text. Hooks and commands
 * append a line to a list kept per process, and a test takes that list to check what happened and
 * in which order. ProbeTest registers the view's tag, binds elements to one shared probe and
 * discards the notes made while showing them.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "contracts/ui/NavigationEvents.h"
#include "engine/input/PointerHandlers.h"
#include "support/UiTest.h"
#include "ui/bindings/UIState.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/DropdownViewModels.h"

namespace vallowyn {

// What the probes of a process were asked to do, in order.
struct ProbeCalls {
    // Hands over the notes and leaves an empty list, so each call returns just what was added
    // since the one before.
    static std::vector<std::string> Take() { return std::exchange(Process::Get<ProbeCalls>().Calls, {}); }

    std::vector<std::string> Calls;
};

struct ProbeState {
    std::string Greeting = "default";
};

// A view model with a member of every kind, which notes its hooks and commands under its name.
class ProbeViewModel : public UiViewModelWith<ProbeState> {
public:
    using Ptr = std::shared_ptr<ProbeViewModel>;

    static Ptr Named(const std::string& name) { return MakeViewModelFrom<ProbeViewModel>(name); }

    // The strings are the names by which elements bind, so a new member needs a line here too, and
    // renaming one breaks the markup that uses it. First, Second and Choice are bare pointers,
    // unlike the view properties around them.
    static void Describe(Fields<ProbeViewModel>& fields) {
        using Probe = ProbeViewModel;
        fields.Base<UiViewModel>()
            .Property("Name", &Probe::Name)
            .Property("Text", &Probe::Text)
            .Property("Maybe", &Probe::Maybe)
            .Property("Flag", &Probe::Flag)
            .Property("Number", &Probe::Number)
            .Property("Amount", &Probe::Amount)
            .Property("Limit", &Probe::Limit)
            .Property("State", &Probe::State)
            .Property("Focus", &Probe::Focus)
            .Trigger("Ping", &Probe::Ping)
            .Property("Rows", &Probe::Rows)
            .Property("Selected", &Probe::Selected)
            .Property("First", &Probe::First)
            .Property("Second", &Probe::Second)
            .Property("Choice", &Probe::Choice)
            .Command("Act", &Probe::Act)
            .Command("Pick", &Probe::Pick)
            .Command("Point", &Probe::Point);
    }

    using ViewModelBase::MarkAsDirty;
    using ViewModelBase::Subscriber;

    void Set(const std::string& name) { Name.Set(name); }
    void Act() { Note("Act"); }
    void Pick(int number) { Note("Pick " + std::to_string(number)); }
    // Needs an event with a dragged object, since its name goes into the note.
    void Point(const PointerEvent& event) { Note("Point " + event.Dragged->Name()); }

    StringProperty Name;
    StringProperty Text;
    ViewProperty<std::optional<std::string>> Maybe;
    BoolProperty Flag;
    IntProperty Number;
    FloatProperty Amount;
    FloatProperty Limit;
    ViewProperty<UIState> State;
    ViewProperty<FocusTarget> Focus;
    Trigger Ping;
    ViewModelList<ProbeViewModel> Rows;
    ViewProperty<Ptr> Selected;
    Ptr First;
    Ptr Second;
    std::shared_ptr<DropdownWithIconViewModel> Choice;

private:
    void Initialize(const UserReadGuard&) override { Note("Initialize"); }
    void Subscribe(const UserReadGuard&) override { Note("Subscribe"); }
    void Refresh() override { Note("Refresh"); }
    void OnDisable() override { Note("Disable"); }
    void OnDispose() override { Note("Dispose"); }
    void IsClosing() override { Note("Closing"); }

    // The name is read at the moment of the call: a probe named "A" notes "A Refresh", and one
    // without a name just "Refresh". Several probes share one list, so the prefix is what tells
    // them apart.
    void Note(const std::string& call) const {
        Process::Get<ProbeCalls>().Calls.push_back(Name.Value().empty() ? call : Name.Value() + " " + call);
    }
};

// Shows elements that are bound to one probe.
class ProbeTest : public UiTest {
protected:
    ProbeTest() { Tags().Add<View<ProbeViewModel>>("ProbeView"); }

    ViewBase& ShowProbe(const std::string& elements) {
        ViewBase& view = ShowBound(Probe, elements);
        // Drops what binding and showing caused, so that a test's first Take holds only what it
        // did itself.
        ProbeCalls::Take();
        return view;
    }

    // Has no name unless a test sets one, so its notes begin without a prefix.
    ProbeViewModel::Ptr Probe = MakeViewModel<ProbeViewModel>();
};

} // namespace vallowyn

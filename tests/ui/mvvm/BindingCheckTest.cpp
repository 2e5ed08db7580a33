/*
 * Tests a check that finds binding mistakes in a template without showing it. It matches the paths
 * of elements against the members of the view model they would meet, and returns one text per
 * problem with the template's name and line. The fixture wraps elements in a canvas whose view
 * shows a ProbeViewModel, so paths start there. Item templates are followed with the type of their
 * list's items.
 */
#include "ui/mvvm/BindingCheck.h"

#include "ui/ProbeViewModel.h"

namespace vallowyn {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BindingCheck : public ProbeTest {
protected:
    // The elements start on line 2.
    std::vector<std::string> ProblemsOf(const std::string& elements) {
        // Defines "Screen" anew at each call, so one test can check many screens in turn.
        Templates().Define("Screen", "<Canvas view='ProbeView'>\n" + elements + "</Canvas>");
        return CheckTemplate(Templates(), "Screen");
    }
};

TEST_F(BindingCheck, AcceptsWhatWouldBindAndRunsNothing) {
    EXPECT_THAT(ProblemsOf(R"(
        <Label bind="Amount"/>
        <Button bind="Selected.First.Name" command="GoBack" bindInteractable="!Flag"/>
        <Slider bind="Number" bindMax="Limit"/>
        <Box masterPath="Choice">
          <Dropdown DropdownWithImageOptionsBinding.path="SelectedIndex" bindOptions="DropdownOptions"/>
        </Box>
        <Image ImageStateBinding.path="State" DropPointerEventActionBinding.path="Point"/>)"),
                IsEmpty());
    // No view model has recorded a call and the scene is empty, so the check has neither built nor
    // bound anything.
    EXPECT_THAT(ProbeCalls::Take(), IsEmpty());
    EXPECT_THAT(TheScene().Roots(), IsEmpty());
}

TEST_F(BindingCheck, NamesTheLineOfEachKindOfMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Label bind='Nmae'/>", "ProbeViewModel has no member 'Nmae'"},
        {"<Label bind='Selected.Number.Sign'/>", "int has no member 'Sign'"},
        {"<Box masterPath='Choice'><Label bind='Name'/></Box>", "Cannot bind 'Choice.Name'"},
        {"<Button command='Flag'/>", "'Flag' is not a command"},
        {"<Button command='Pick'/>", "'Pick' takes a int"},
        {"<Label bind='Act'/>", "'Act' is a command"},
        {"<Label bind='Ping'/>", "'Ping' is a Trigger"},
        {"<Button bindInteractable='Text'/>", "'Text' is a string, and not a bool"},
        {"<TextField bind='Key'/>", "'Key' cannot be set"},
        {"<TextField bind='Number'/>", "'Number' cannot hold a string"},
        {"<Slider bind='Amount' bindMax='Most'/>", "has no member 'Most'"},
        {"<Dropdown bind='Number' bindOptions='Rows'/>", "not a list of DropdownValueViewModel"},
        {"<Column items='Text'/>", "not a list of ViewModelBase"},
        {"<Column items='Rows'/>", "no item template"},
        {"<Box view='Label'/>", "There is no view 'Label'"},
        {"<Box bind='Text'/>", "`bind` needs"},
    };
    // ElementsAre with a single matcher also demands that there be exactly one problem, so a
    // mistake must not set off a second report. The element is printed on failure to tell the
    // cases apart.
    for (const auto& [element, problem] : cases)
        EXPECT_THAT(ProblemsOf(element), ElementsAre(AllOf(HasSubstr("Screen:2:"), HasSubstr(problem)))) << element;
}

TEST_F(BindingCheck, ChecksRowsAgainstTheItemsOfTheirList) {
    Templates().Define("Option", R"(<Row>
        <Label bind="Option"/>
        <Label bind="Name"/>
        <Label bind="Name" with="SkipPath"/>
        <Label bind="Option" with="SkipPath"/>
    </Row>)");
    // Checked alone, the template has no list to tell the type of its items, so its paths are not
    // judged.
    EXPECT_THAT(CheckTemplate(Templates(), "Option"), IsEmpty());
    EXPECT_THAT(ProblemsOf("<Column items='Choice.DropdownOptions' itemTemplate='Option'/>"),
                ElementsAre(HasSubstr("Option:3:"), HasSubstr("Option:5:")));

    // The template names itself for its rows, so the check has to notice that it has been here
    // before or it would not end.
    Templates().Define("Branch", "<Column items='Rows' itemTemplate='Branch' view='ProbeView'/>");
    EXPECT_THAT(ProblemsOf("<Column items='Rows' itemTemplate='Branch'/>"), IsEmpty());
    // The items are not of the type that Branch's own view shows, which is one problem for the
    // row's view.
    EXPECT_THAT(ProblemsOf("<Column items='Choice.DropdownOptions' itemTemplate='Branch'/>"),
                ElementsAre(HasSubstr("The view shows a ProbeViewModel")));
}

} // namespace
} // namespace vallowyn

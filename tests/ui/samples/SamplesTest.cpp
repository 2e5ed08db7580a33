/*
 * Instantiates a sample screen from its template and checks that its collection, text bindings,
 * dropdown, timed updates and button callbacks connect the view with its view model.
 */
#include "ui/samples/Samples.h"

#include "engine/controls/Dropdown.h"
#include "support/UiTest.h"

namespace vallowyn {
namespace {

using SampleScreen = UiTest;

TEST_F(SampleScreen, FillsItselfTicksAndAnswersItsButtons) {
    Templates().Get("Samples/UiViewExample").Instantiate();
    RunFrames();
    EXPECT_EQ(Named("Items").Children().size(), 3u);
    EXPECT_EQ(TextOf("Featured"), "ViewModelTest");
    const auto& menu = *TheScene().FindComponent<Dropdown>();
    EXPECT_EQ(menu.Options().at(menu.SelectedIndex()).Text, "Dropdown thing 3");

    RunSeconds(2.1);
    auto& viewModel = *TheScene().FindComponent<View<UiViewModelExample>>()->ViewModel();
    EXPECT_EQ(TextOf("Story"), "String Binding Alright");
    EXPECT_EQ(viewModel.Magnitude.Value(), 2);

    int clickedIcon = -1;
    // clickedIcon leaves its starting value of -1 and becomes 3 only if the tap on ItemView1
    // reaches the callback set here.
    viewModel.ItemCollection[1]->Set({.IconIndex = 3, .Callback = [&](int icon) { clickedIcon = icon; }});
    for (const char* name : {"ItemView1", "ItemView0", "Click"}) Tap(name);
    EXPECT_EQ(clickedIcon, 3);
    EXPECT_EQ(TextOf("Story"), "Clicked!");
}

} // namespace
} // namespace vallowyn

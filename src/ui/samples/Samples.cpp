/*
 * Shows how a view model exposes its members by name, fills them at the start and changes them
 * later from a timer or a command. The screen's Initialize sets the first values and starts a
 * two-second tick; ticks and button clicks then write to the same text, so either one builds on
 * what the other left.
 */
#include "ui/samples/Samples.h"

#include <vector>

#include "base/async/FrameLoop.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void ItemViewModelExample::Describe(Fields<ItemViewModelExample>& fields) {
    fields.Base<ViewModelBase>()
        .Property("ItemName", &ItemViewModelExample::ItemName)
        .Property("ItemDescription", &ItemViewModelExample::ItemDescription)
        .Property("ExampleItemIcon", &ItemViewModelExample::ExampleItemIcon)
        .Command("ClickedItem", &ItemViewModelExample::ClickedItem);
}

// Keeps the whole record besides publishing three of its fields, because a later click needs the
// callback and the icon index from it.
void ItemViewModelExample::Set(const ItemModelExample& item) {
    _item = item;
    ItemName.Set(item.Name);
    ItemDescription.Set(item.Description);
    ExampleItemIcon.Set(item.IconIndex);
}

void ItemViewModelExample::ClickedItem() const {
    // The callback is optional, and the sample rows leave it out. Calling an empty std::function
    // would throw, so such a row ignores the click.
    if (_item.Callback) _item.Callback(_item.IconIndex);
}

void UiViewModelExample::Describe(Fields<UiViewModelExample>& fields) {
    fields.Base<UiViewModel>()
        .Property("MenuTitleImagePath", &UiViewModelExample::MenuTitleImagePath)
        .Property("ExampleStringProperty", &UiViewModelExample::ExampleStringProperty)
        .Property("ButtonDescriptions", &UiViewModelExample::ButtonDescriptions)
        .Property("ActiveObject", &UiViewModelExample::ActiveObject)
        .Property("ActiveButton", &UiViewModelExample::ActiveButton)
        .Property("Magnitude", &UiViewModelExample::Magnitude)
        .Property("ItemCollection", &UiViewModelExample::ItemCollection)
        .Property("ItemObservable", &UiViewModelExample::ItemObservable)
        .Trigger("DoSomethingOnTrigger", &UiViewModelExample::DoSomethingOnTrigger)
        .Property("Dropdown", &UiViewModelExample::Dropdown)
        .Command("ClickButton", &UiViewModelExample::ClickButton);
}

void UiViewModelExample::Initialize(const UserReadGuard&) {
    ButtonDescriptions.Set("ResizableButton - Will scale based on Text\nSimpleButton - Fixed Resolution button\n");
    ItemCollection.Set(std::vector<ItemModelExample>{
        {"Item1", "It's the first item", "blah", 0},
        {"Item2", "It's the second item", "blah", 1},
        {"Item3", "It's the third item", "blah", 2},
    });
    ItemObservable.Set(MakeViewModelFrom<ItemViewModelExample>(
        ItemModelExample{.Name = "ViewModelTest", .Description = "Desc", .IconIndex = 3}));
    ExampleStringProperty.Set(_exampleText);
    MenuTitleImagePath.Set("🌳");

    // The options go in before the index that points into them.
    Dropdown->Init({"Dropdown thing 1", "Dropdown thing 2", "Dropdown thing 3"});
    Dropdown->SelectedIndex.Set(2);

    Every(*this, 2, [this] { Tick(); });
}

void UiViewModelExample::Tick() {
    // The text grows with each tick: "String Binding" becomes "String Binding Alright", then
    // "String Binding Alright Alright".
    _exampleText += " Alright";
    // The counter starts at 1 and is raised before it is shown, so the first tick shows 2.
    Magnitude.Set(++_thingy);
    ActiveObject.Set(!ActiveObject.Value());
    ExampleStringProperty.Set(_exampleText);
    DoSomethingOnTrigger.Set();
}

void UiViewModelExample::ClickButton() {
    // Replaces the stored text and not just the shown one, so the next tick continues from here
    // with "Clicked! Alright".
    _exampleText = "Clicked!";
    ExampleStringProperty.Set(_exampleText);
}

void DetailsViewModelExample::Describe(Fields<DetailsViewModelExample>& fields) {
    fields.Base<UiViewModel>().Property("ResourceModel", &DetailsViewModelExample::ResourceModel);
}

// Two tags share the row's view class; they differ by name alone.
void RegisterSampleViews(ComponentRegistry& registry) {
    registry.Add<View<UiViewModelExample>>("UiViewExample");
    registry.Add<View<ItemViewModelExample>>("ExampleDetailsView");
    registry.Add<View<ItemViewModelExample>>("LoadoutItemView");
}

} // namespace vallowyn

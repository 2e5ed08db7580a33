// A small screen that nothing in the game opens, kept as a model for others. Its template is Samples/UiViewExample.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contracts/economy/ResourceModel.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/DropdownViewModels.h"

namespace vallowyn {

class ComponentRegistry;

struct ItemModelExample {
    std::string Name;
    std::string Description;
    std::string IconPath;
    int IconIndex = 0;
    std::function<void(int iconIndex)> Callback;
};

// A row: it is given a record, and calls back when it is tapped.
class ItemViewModelExample final : public ViewModelBase {
public:
    static void Describe(Fields<ItemViewModelExample>& fields);

    void Set(const ItemModelExample& item);
    void ClickedItem() const;

    StringProperty ItemName;
    StringProperty ItemDescription;
    IntProperty ExampleItemIcon;

private:
    ItemModelExample _item;
};

// A screen with one of everything, some of which changes every two seconds.
class UiViewModelExample final : public UiViewModel {
public:
    static void Describe(Fields<UiViewModelExample>& fields);

    void ClickButton();

    StringProperty MenuTitleImagePath;
    StringProperty ExampleStringProperty;
    StringProperty ButtonDescriptions;
    BoolProperty ActiveObject;
    BoolProperty ActiveButton{true};
    IntProperty Magnitude;
    ViewModelList<ItemViewModelExample> ItemCollection;
    ViewProperty<std::shared_ptr<ItemViewModelExample>> ItemObservable;
    Trigger DoSomethingOnTrigger;
    std::shared_ptr<DropdownViewModel> Dropdown = MakeViewModel<DropdownViewModel>();

private:
    void Initialize(const UserReadGuard& user) override;
    void Tick();

    std::string _exampleText = "String Binding";
    int _thingy = 1;
};

struct DetailsExampleState {
    std::string ResourceKey;
    int ResourceQuantity = 0;
};

// A screen that is opened with a state.
class DetailsViewModelExample final : public UiViewModelWith<DetailsExampleState> {
public:
    static void Describe(Fields<DetailsViewModelExample>& fields);

    ViewProperty<std::shared_ptr<vallowyn::ResourceModel>> ResourceModel;
};

void RegisterSampleViews(ComponentRegistry& registry);

} // namespace vallowyn

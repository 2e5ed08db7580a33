/*
 * Keeps a list of options and a selected index, and shows the chosen option in the caption. A tap
 * opens a list built afresh from the templates, one item for each option; a change of an item's
 * toggle closes it and goes through SetSelectedIndex, as a change from code does. The index is
 * checked against the options wherever it is used to look one up, because it may lie outside them.
 */
#include "engine/controls/Dropdown.h"

#include "base/reflect/Fields.h"
#include "engine/canvas/Canvas.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Toggle.h"
#include "engine/input/KeyShortcut.h"

namespace vallowyn {
namespace {

constexpr int ListSortingOrder = 30000;

// An empty option clears the text and hides the icon object, which a later option with an icon
// shows again.
void ShowOption(const GameObject& object, const DropdownOption& option) {
    if (Label* label = object.GetComponentInChildren<Label>(Inactive::Include)) label->SetText(option.Text);
    if (GameObject* icon = object.FindDescendant("Icon")) {
        icon->GetOrAddComponent<Image>().SetSprite(option.Icon);
        icon->SetActive(static_cast<bool>(option.Icon));
    }
}

} // namespace

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Base<Control>()
        .Accessor("selectedIndex", &Dropdown::SelectedIndex, &Dropdown::SetSelectedIndex)
        .Setter("options", &Dropdown::SetOptionTexts)
        .Field("caption", &Dropdown::Caption)
        .Field("listTemplate", &Dropdown::ListTemplate)
        .Field("itemTemplate", &Dropdown::ItemTemplate)
        .Field("onChange", &Dropdown::ValueChanged);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    _options = std::move(options);
    // An open list was built from the old options, and its items hold indices into them. The
    // selected index stays and ValueChanged is not raised.
    Close();
    ShowSelection();
}

void Dropdown::SetOptionTexts(const std::vector<std::string>& texts) {
    std::vector<DropdownOption> options;
    for (const std::string& text : texts) options.push_back({text});
    SetOptions(std::move(options));
}

void Dropdown::SetSelectedIndex(int index) {
    // Setting the same index again raises nothing. Otherwise the caption is updated first, so
    // listeners find it current.
    if (std::exchange(_selectedIndex, index) == index) return;
    ShowSelection();
    ValueChanged.Raise(index);
}

void Dropdown::ShowSelection() {
    // With index 2 and no options yet the caption is blank; once three options arrive, SetOptions
    // shows the last of them.
    const bool exists = _selectedIndex >= 0 && _selectedIndex < std::ssize(_options);
    if (Caption) ShowOption(*Caption, exists ? _options[_selectedIndex] : DropdownOption());
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    // Closing does not depend on IsInteractable, so a dropdown made unavailable while open can
    // still be closed.
    if (IsOpen())
        Close();
    else if (IsInteractable() && !_options.empty())
        Open();
}

void Dropdown::OnDisabled() {
    Control::OnDisabled();
    Close();
}

void Dropdown::Close() {
    if (_list) _list->Destroy();
}

// The list lies on a canvas of its own above everything. That canvas catches a tap anywhere else, which then comes
// up to the dropdown and closes it; so does Escape, which taps it too.
void Dropdown::Open() {
    _list = Object().CreateChild("OpenList");
    _list->AddComponent<Canvas>().SetSortingOrder(ListSortingOrder);
    _list->Rect()->Stretch();
    _list->Rect()->SetHitTest(true);
    _list->Rect()->SetReach(RectTransform::Unlimited);
    _list->AddComponent<KeyShortcut>();

    GameObject& panel = ListTemplate.Instantiate(_list.Get());
    const Handle<GameObject> items = panel.FindDescendant("Items");
    // The items go in before the panel is measured below, since its size may depend on them.
    for (int index = 0; index < std::ssize(_options); ++index) AddItem(*items, index);

    // It hangs below the dropdown, or stands above it when the screen ends too soon.
    RectTransform& rect = panel.GetOrAddComponent<RectTransform>();
    rect.SetAnchor({0.5f, 1});
    // Offsets count upwards from the top edge: minus the dropdown's height puts the panel under
    // it, and plus the panel's own height lifts it above.
    rect.SetAnchoredPosition({0, -Object().Rect()->Size().y});
    if (ScreenBounds(panel).value_or(Rect()).Min.y < 0) rect.SetAnchoredPosition({0, rect.Size().y});

    ScrollView* scroll = panel.GetComponentInChildren<ScrollView>();
    // The option items are the last children, after whatever the template already holds. With 7
    // children, 5 options and index 1 selected, child 7 - 5 + 1 = 3 is revealed.
    if (scroll && _selectedIndex >= 0 && _selectedIndex < std::ssize(_options))
        scroll->Reveal(*items->Children()[items->Children().size() - _options.size() + _selectedIndex]->Rect());
}

void Dropdown::AddItem(GameObject& parent, int index) {
    GameObject& item = ItemTemplate.Instantiate(&parent);
    item.SetName("Option" + std::to_string(index));
    ShowOption(item, _options[index]);
    Toggle& toggle = item.GetOrAddComponent<Toggle>();
    // Set before subscribing, so that marking the chosen item cannot count as a choice.
    toggle.SetIsOn(index == _selectedIndex);
    toggle.ValueChanged.Subscribe(*this, [this, index] {
        // Changing the toggle of the option already chosen just closes the list, because
        // SetSelectedIndex then returns early.
        Close();
        SetSelectedIndex(index);
    });
}

} // namespace vallowyn

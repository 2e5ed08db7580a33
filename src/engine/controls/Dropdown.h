#pragma once

#include <string>
#include <vector>

#include "engine/canvas/Label.h"
#include "engine/controls/Control.h"
#include "engine/templates/Template.h"

namespace vallowyn {

struct DropdownOption {
    std::string Text;
    Sprite Icon;
};

// Shows one of several options, and on a tap a list of them all to choose from.
class Dropdown final : public Control {
public:
    static void Describe(Fields<Dropdown>& fields);

    Dropdown() { PressScale = 1; }

    const std::vector<DropdownOption>& Options() const { return _options; }
    void SetOptions(std::vector<DropdownOption> options);
    void SetOptionTexts(const std::vector<std::string>& texts);
    // An index is kept even while there is no such option, since the options may arrive after it.
    int SelectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(int index);

    bool IsOpen() const { return static_cast<bool>(_list); }
    void Close();

    // An object that shows the chosen option. Here and in each item, the first label shows the text and the image of
    // a descendant named "Icon" the icon.
    Handle<GameObject> Caption;
    // Made below the dropdown while it is open. The items go into its descendant named "Items".
    Template ListTemplate;
    // Has a toggle, which is on for the chosen option.
    Template ItemTemplate;

    Event<int> ValueChanged;

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnCreated() override { ShowSelection(); }
    void OnDisabled() override;
    void Open();
    void AddItem(GameObject& parent, int index);
    void ShowSelection();

    std::vector<DropdownOption> _options;
    int _selectedIndex = 0;
    Handle<GameObject> _list;
};

} // namespace vallowyn

#pragma once

#include <string>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// One option of a dropdown.
class DropdownValueViewModel final : public ViewModelBase {
public:
    using Data = std::string;

    static void Describe(Fields<DropdownValueViewModel>& fields);

    void Set(const Data& text) { Option.Set(text); }

    StringProperty Option;
};

// One option of a dropdown, with a picture.
class DropdownValueWithIconViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string OptionName;
        Sprite OptionIconSprite;
        std::string OptionIconPath;
        std::string OptionId;
    };

    static void Describe(Fields<DropdownValueWithIconViewModel>& fields);

    void Set(const Data& data);

    StringProperty Option;
    Sprite Icon;
};

// The options of a dropdown and which of them is chosen. A screen nests one for each of its dropdowns.
template <class Option>
class DropdownOf final : public UiViewModel {
public:
    static void Describe(Fields<DropdownOf>& fields) {
        fields.template Base<UiViewModel>()
            .Property("DropdownOptions", &DropdownOf::DropdownOptions)
            .Property("SelectedIndex", &DropdownOf::SelectedIndex);
    }

    void Init(const std::vector<typename Option::Data>& options) { DropdownOptions.Set(options); }

    ViewModelList<Option> DropdownOptions;
    IntProperty SelectedIndex;
};

using DropdownViewModel = DropdownOf<DropdownValueViewModel>;
using DropdownWithIconViewModel = DropdownOf<DropdownValueWithIconViewModel>;

} // namespace vallowyn

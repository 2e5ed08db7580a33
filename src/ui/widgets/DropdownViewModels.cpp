/*
 * Ties the values of dropdown options to the names that templates bind to, and fills the option
 * with a picture from its data. Only the text and the sprite are copied; the path and id that the
 * data also carries stay behind.
 */
#include "ui/widgets/DropdownViewModels.h"

namespace vallowyn {

void DropdownValueViewModel::Describe(Fields<DropdownValueViewModel>& fields) {
    fields.Base<ViewModelBase>().Property("Option", &DropdownValueViewModel::Option);
}

void DropdownValueWithIconViewModel::Describe(Fields<DropdownValueWithIconViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Option", &DropdownValueWithIconViewModel::Option)
        .Property("Icon", &DropdownValueWithIconViewModel::Icon);
}

void DropdownValueWithIconViewModel::Set(const Data& data) {
    Option.Set(data.OptionName);
    Icon = data.OptionIconSprite;
}

} // namespace vallowyn

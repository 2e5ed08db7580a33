/*
 * Names the template fields of property bindings and writes an optional text to the label on the
 * binding's own object.
 */
#include "ui/mvvm/PropertyBinding.h"

#include "engine/canvas/Label.h"

namespace vallowyn {

void PropertyBindingBase::Describe(Fields<PropertyBindingBase>& fields) {
    fields.Base<ViewBinding>()
        .Field("canBeNull", &PropertyBindingBase::CanBeNull)
        .Field("suppressFirstUpdate", &PropertyBindingBase::SuppressFirstUpdate);
}

void TextBindingBase::Describe(Fields<TextBindingBase>& fields) {
    fields.Base<PropertyBindingBase>().Field("format", &TextBindingBase::Format);
}

void TextBindingBase::OnCreated() {
    _label = Own<Label>();
}

// An absent text leaves the label as it was; the handle is tested here because Set uses it
// unchecked.
void TextBindingBase::PropertyUpdated(const std::optional<std::string>& text) {
    if (text && _label) Set(*text);
}

void TextBindingBase::Set(const std::string& text) {
    _label->SetText(text);
}

} // namespace vallowyn

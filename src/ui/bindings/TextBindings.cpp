#include "ui/bindings/TextBindings.h"

#include "base/text/Format.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

// The first screens are shown before there is a localization service. A format that is a text key, such as a chip's
// "Lv {0}", is read in the player's language too.
void TextBinding::Set(const std::string& key) {
    if (key.empty()) return TextBindingBase::Set("");
    const auto* localization = Resolve<ILocalizationService>();
    if (!localization) return TextBindingBase::Set(vallowyn::Format(Format, key));
    const std::string format = Format.starts_with("LOC_") ? localization->Get(Format) : Format;
    TextBindingBase::Set(vallowyn::Format(format, localization->Get(key)));
}

void LocalizedTextBinding::Describe(Fields<LocalizedTextBinding>& fields) {
    fields.Field("key", &LocalizedTextBinding::Key).Field("target", &LocalizedTextBinding::Target);
}

void LocalizedTextBinding::OnCreated() {
    if (!Target) Target = Object().GetComponent<Label>();
    Translate();
}

// Only a label that still reads as its key is touched, so that what was written into it since is kept.
void LocalizedTextBinding::OnEnabled() {
    if (Target && Target->Text() == Key) Translate();
}

void LocalizedTextBinding::Translate() {
    if (!Target) return;
    if (const auto* localization = ServiceLocator::Get<ILocalizationService>()) Target->SetText(localization->Get(Key));
}

void TransformNameStringBinding::Describe(Fields<TransformNameStringBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("format", &TransformNameStringBinding::Format);
}

void TransformNameStringBinding::PropertyUpdated(const std::string& value) {
    Object().SetName(vallowyn::Format(Format, value));
}

void FontAssetBooleanBinding::Describe(Fields<FontAssetBooleanBinding>& fields) {
    fields.Base<TargetBinding>()
        .Field("whenTrue", &FontAssetBooleanBinding::WhenTrue)
        .Field("whenFalse", &FontAssetBooleanBinding::WhenFalse);
}

void FontAssetBooleanBinding::Show(Label& label, bool value) {
    if (WhenTrue && WhenFalse) label.SetFont(value ? *WhenTrue : *WhenFalse);
}

} // namespace vallowyn

/*
 * Lists the languages of the form and keeps one of them marked. A tap travels from the row through
 * its callback to HandleSelected, which sets the selected code; the subscription made in Register
 * then refreshes the mark on each row. Codes of the form and stored preferences are separate
 * enums, joined only by ShippedLanguage.
 */
#include "ui/screens/LanguageSelectionViewModel.h"

#include <vector>

#include "contracts/progression/ISharedPlayerService.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {

// A code without a case here, such as NL or IT, counts as not shipped: its row is listed as
// unavailable and choosing it does nothing.
std::optional<Language> ShippedLanguage(LocalizationCode code) {
    switch (code) {
    case LocalizationCode::EN: return Language::en_US;
    case LocalizationCode::FR: return Language::fr_FR;
    default: return std::nullopt;
    }
}

void LanguageToggleItemViewModel::Describe(Fields<LanguageToggleItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Selected", &LanguageToggleItemViewModel::Selected)
        .Property("ButtonText", &LanguageToggleItemViewModel::ButtonText)
        .Property("IsAvailable", &LanguageToggleItemViewModel::IsAvailable)
        .Command("ButtonClicked", &LanguageToggleItemViewModel::ButtonClicked);
}

std::string LanguageToggleItemViewModel::GetCurrentLanguageString(LocalizationCode code) {
    switch (code) {
    case LocalizationCode::FR: return "French";
    case LocalizationCode::NL: return "Dutch";
    case LocalizationCode::IT: return "Italian";
    default: return "English";
    }
}

void LanguageToggleItemViewModel::Set(const Data& data) {
    _data = data;
    ButtonText.Set(GetCurrentLanguageString(data.Value));
    IsAvailable.Set(data.IsAvailable);
}

void LanguageToggleItemViewModel::ButtonClicked() {
    if (_data.OnSelected) _data.OnSelected(_data.Value);
}

// The row compares the selection with its own code, so Set must have run before the mark means
// anything.
void LanguageToggleItemViewModel::UpdateValue(LocalizationCode currentValue) {
    Selected.Set(currentValue == _data.Value);
}

void LanguageSelectionViewModel::Describe(Fields<LanguageSelectionViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("SupportedLanguages", &LanguageSelectionViewModel::SupportedLanguages)
        .Property("SelectedLanguage", &LanguageSelectionViewModel::SelectedLanguage);
}

void LanguageSelectionViewModel::Register(ServiceContainer& services) {
    _playerService = &services.Require<ISharedPlayerService>();
    _localization = &services.Require<ILocalizationService>();
    SelectedLanguage.Subscribe(*this, [this](LocalizationCode) { UpdateToggleButtons(); });
}

void LanguageSelectionViewModel::Initialize(const UserReadGuard&) {
    _player = _playerService->GetPlayer();
    for (const LocalizationCode code : EnumValues<LocalizationCode>()) {
        const std::optional<Language> language = ShippedLanguage(code);
        // The preference is compared by enum name, so a stored fr_FR selects FR. With no match the
        // selection keeps its initial EN.
        if (language && EnumName(*language) == _localization->LanguagePreference()) SelectedLanguage.Set(code);
    }
    SetSupportedLanguages();
    // The selection above was made before the rows existed, so they still need their marks.
    UpdateToggleButtons();
}

void LanguageSelectionViewModel::SetSupportedLanguages() {
    std::vector<LanguageToggleItemViewModel::Data> languages;
    // Languages that are not shipped are listed too, with IsAvailable false.
    for (const LocalizationCode code : EnumValues<LocalizationCode>())
        languages.push_back({.Value = code,
                             .OnSelected = Guard([this](LocalizationCode chosen) { HandleSelected(chosen); }),
                             .IsAvailable = ShippedLanguage(code).has_value()});
    SupportedLanguages.Set(languages);
}

void LanguageSelectionViewModel::UpdateToggleButtons() {
    for (const auto& item : SupportedLanguages) item->UpdateValue(SelectedLanguage.Value());
}

void LanguageSelectionViewModel::HandleSelected(LocalizationCode locCode) {
    const std::optional<Language> language = ShippedLanguage(locCode);
    // Leaves before the selection changes, so the mark stays on the previous language.
    if (!language) return;
    SelectedLanguage.Set(locCode);
    // Choosing the language that is already the preference does not store it again.
    if (EnumName(*language) != _localization->LanguagePreference()) _localization->SetLanguagePreference(*language);
}

} // namespace vallowyn

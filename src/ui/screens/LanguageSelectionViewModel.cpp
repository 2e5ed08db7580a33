#include "ui/screens/LanguageSelectionViewModel.h"

#include <vector>

#include "contracts/progression/ISharedPlayerService.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {

void LanguageToggleItemViewModel::Describe(Fields<LanguageToggleItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Selected", &LanguageToggleItemViewModel::Selected)
        .Property("ButtonText", &LanguageToggleItemViewModel::ButtonText)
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
}

void LanguageToggleItemViewModel::ButtonClicked() {
    if (_data.OnSelected) _data.OnSelected(_data.Value);
}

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
    SelectedLanguage.Subscribe(*this, [this](LocalizationCode) { UpdateToggleButtons(); });
}

void LanguageSelectionViewModel::Initialize(const UserReadGuard&) {
    _player = _playerService->GetPlayer();
    SetSupportedLanguages();
    UpdateToggleButtons();
}

void LanguageSelectionViewModel::SetSupportedLanguages() {
    std::vector<LanguageToggleItemViewModel::Data> languages;
    for (const LocalizationCode code : EnumValues<LocalizationCode>())
        languages.push_back(
            {.Value = code, .OnSelected = Guard([this](LocalizationCode chosen) { HandleSelected(chosen); })});
    SupportedLanguages.Set(languages);
}

void LanguageSelectionViewModel::UpdateToggleButtons() {
    for (const auto& item : SupportedLanguages) item->UpdateValue(SelectedLanguage.Value());
}

void LanguageSelectionViewModel::HandleSelected(LocalizationCode locCode) {
    SelectedLanguage.Set(locCode);
}

} // namespace vallowyn

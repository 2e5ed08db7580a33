#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/reflect/Enum.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ISharedPlayerService;
struct SharedPlayerModel;

// The languages that the language form offers. They are not the stored language preference's values.
VALLOWYN_ENUM(LocalizationCode, EN, FR, NL, IT);

// One language of the form: its name, and whether it is the marked one.
class LanguageToggleItemViewModel final : public ViewModelBase {
public:
    struct Data {
        LocalizationCode Value = LocalizationCode::EN;
        std::function<void(LocalizationCode)> OnSelected;
    };

    static void Describe(Fields<LanguageToggleItemViewModel>& fields);

    // The names are the languages' own words for themselves in English, not texts of the localisation.
    static std::string GetCurrentLanguageString(LocalizationCode code);

    void Set(const Data& data);
    void ButtonClicked();
    void UpdateValue(LocalizationCode currentValue);

    BoolProperty Selected;
    StringProperty ButtonText;

private:
    Data _data;
};

// The language form. It marks a choice and no more: the loaded texts and the stored preference stay as they are.
class LanguageSelectionViewModel final : public UiViewModel {
public:
    static void Describe(Fields<LanguageSelectionViewModel>& fields);

    void HandleSelected(LocalizationCode locCode);

    ViewModelList<LanguageToggleItemViewModel> SupportedLanguages;
    ViewProperty<LocalizationCode> SelectedLanguage{LocalizationCode::EN};

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void SetSupportedLanguages();
    void UpdateToggleButtons();

    ISharedPlayerService* _playerService = nullptr;
    std::shared_ptr<SharedPlayerModel> _player;
};

} // namespace vallowyn

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/reflect/Enum.h"
#include "core/lookup/ILocalizationService.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ILocalizationService;
class ISharedPlayerService;
struct SharedPlayerModel;

// The languages that the language form offers. They are not the stored language preference's values.
VALLOWYN_ENUM(LocalizationCode, EN, FR, NL, IT);

// The language preference that a code of the form stands for, or none while the pack holds no texts in it.
std::optional<Language> ShippedLanguage(LocalizationCode code);

// One language of the form: its name, and whether it is the marked one.
class LanguageToggleItemViewModel final : public ViewModelBase {
public:
    struct Data {
        LocalizationCode Value = LocalizationCode::EN;
        std::function<void(LocalizationCode)> OnSelected;
        bool IsAvailable = true;
    };

    static void Describe(Fields<LanguageToggleItemViewModel>& fields);

    // The names are the languages' own words for themselves in English, not texts of the localisation.
    static std::string GetCurrentLanguageString(LocalizationCode code);

    void Set(const Data& data);
    void ButtonClicked();
    void UpdateValue(LocalizationCode currentValue);

    BoolProperty Selected;
    StringProperty ButtonText;
    // Whether choosing it changes anything: a language that the pack has no texts in yet says so.
    BoolProperty IsAvailable;

private:
    Data _data;
};

// The language form. It opens with the language of the stored preference marked, and a tap on a language of the pack
// marks it and stores it as the preference, which the next start's login asks for: the loaded texts stay as they are.
// A language that the pack does not hold yet changes nothing.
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
    ILocalizationService* _localization = nullptr;
    std::shared_ptr<SharedPlayerModel> _player;
};

} // namespace vallowyn

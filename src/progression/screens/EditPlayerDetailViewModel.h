#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/progression/ProfileDefinitions.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/DropdownViewModels.h"

namespace vallowyn {

class IAddressableContentResolver;
class ILocalizationService;
class IPopUps;
class IProfanityFilter;
class ISharedPlayerService;
struct SharedPlayerModel;

// What the profile editor is opened with: whom to tell when the details are saved and when it closes.
struct EditPlayerDetailData {
    std::function<void()> OnSavingPlayerDetailsCallback;
    std::function<void()> OnClosingCallback;
};

// The profile's editor: a new name, and a theme and an avatar from two dropdowns with their pictures. A name is
// stored only once it passes the length rule, the forbidden characters and the word filter.
class EditPlayerDetailViewModel final : public UiViewModelWith<EditPlayerDetailData> {
public:
    using Data = EditPlayerDetailData;

    static constexpr int MinNameLength = 3;
    static constexpr int MaxNameLength = 20;
    static constexpr const char* ForbiddenCharacters = "*#";
    static constexpr double LoadingTimeoutSeconds = 2.5;
    static constexpr double SelectionDelaySeconds = 0.05;

    static void Describe(Fields<EditPlayerDetailViewModel>& fields);

    void SavePlayerDetails();

    StringProperty PlayerThemeAvatarFrameImage;
    StringProperty PlayerThemeAvatarBorderImage;
    StringProperty PlayerThemeHeaderImage;
    StringProperty PlayerThemeBackgroundImage;
    StringProperty SelectedPlayerAvatarIcon;
    StringProperty PlayerNamePlaceholder;
    StringProperty PlayerNameInputValue;
    std::shared_ptr<DropdownWithIconViewModel> PlayerThemeDropdown = MakeViewModel<DropdownWithIconViewModel>();
    std::shared_ptr<DropdownWithIconViewModel> PlayerAvatarDropdown = MakeViewModel<DropdownWithIconViewModel>();
    BoolProperty PlayerThemeDropdownReady;
    BoolProperty PlayerAvatarDropdownReady;

private:
    using Option = DropdownValueWithIconViewModel::Data;

    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    void InitializePlayerThemeAndAvatar();
    void RequestIcon(const std::string& key, std::function<void(const PicturePtr&)> arrive);
    void OnPlayerThemesLoadingComplete(bool timeout);
    void OnPlayerAvatarsLoadingComplete(bool timeout);
    void ThemeDropdownSelectedValueChanged();
    void AvatarDropdownSelectedValueChanged();
    bool ValidatePlayerName(std::string& name);
    void ShowNameError(const std::string& content);

    // The option at the dropdown's selection, or null when it has none there.
    static const Option* SelectedOption(const std::vector<Option>& options, const DropdownWithIconViewModel& dropdown);

    ISharedPlayerService* _playerService = nullptr;
    ILocalizationService* _localization = nullptr;
    IAddressableContentResolver* _resolver = nullptr;
    IPopUps* _popUps = nullptr;
    IProfanityFilter* _profanity = nullptr;

    std::shared_ptr<SharedPlayerModel> _player;
    std::vector<std::shared_ptr<PlayerDetailThemeDefinition>> _themes;
    std::vector<std::shared_ptr<PlayerAvatarDefinition>> _avatars;
    std::vector<Option> _themeOptions;
    std::vector<Option> _avatarOptions;
    SubscriptionGroup _themeSelection{*this};
    SubscriptionGroup _avatarSelection{*this};
};

} // namespace vallowyn

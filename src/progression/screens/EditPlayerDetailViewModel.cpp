/*
 * Runs the profile editor's form: it loads theme and avatar options with their pictures, previews
 * the current choice, and writes an accepted name and both choices to the player's record.
 * Initialize requests one picture per option. Each arrival adds an option, and a dropdown is
 * filled once its list is complete or the time is up. Shortly afterwards the player's present
 * choice is selected and later selection changes are followed. The option vectors and the
 * dropdowns share their indices, so options may only be appended, never reordered or removed.
 * Saving reads the selections back through those same indices.
 */
#include "progression/screens/EditPlayerDetailViewModel.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/text/Utf.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/IPopUps.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/threading/AppModel.h"
#include "sdk/ProfanityFilter.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/shell/DialogPopUp.h"

namespace vallowyn {
namespace {

// A look that names no picture keeps the template's own.
void SetPicture(StringProperty& picture, const std::string& key) {
    if (!key.empty()) picture.Set(key);
}

} // namespace

void EditPlayerDetailViewModel::Describe(Fields<EditPlayerDetailViewModel>& fields) {
    using Self = EditPlayerDetailViewModel;
    fields.Base<UiViewModel>()
        .Property("PlayerThemeAvatarFrameImage", &Self::PlayerThemeAvatarFrameImage)
        .Property("PlayerThemeAvatarBorderImage", &Self::PlayerThemeAvatarBorderImage)
        .Property("PlayerThemeHeaderImage", &Self::PlayerThemeHeaderImage)
        .Property("PlayerThemeBackgroundImage", &Self::PlayerThemeBackgroundImage)
        .Property("SelectedPlayerAvatarIcon", &Self::SelectedPlayerAvatarIcon)
        .Property("PlayerNamePlaceholder", &Self::PlayerNamePlaceholder)
        .Property("PlayerNameInputValue", &Self::PlayerNameInputValue)
        .Property("PlayerThemeDropdown", &Self::PlayerThemeDropdown)
        .Property("PlayerAvatarDropdown", &Self::PlayerAvatarDropdown)
        .Property("PlayerThemeDropdownReady", &Self::PlayerThemeDropdownReady)
        .Property("PlayerAvatarDropdownReady", &Self::PlayerAvatarDropdownReady)
        .Command("SavePlayerDetails", &Self::SavePlayerDetails);
}

void EditPlayerDetailViewModel::Register(ServiceContainer& services) {
    _playerService = &services.Require<ISharedPlayerService>();
    _localization = &services.Require<ILocalizationService>();
    // These three are looked up with Resolve rather than Require, and each use checks for null:
    // without them there are no options, no error dialog or no word filter, but the form still
    // works.
    _resolver = services.Resolve<IAddressableContentResolver>();
    _popUps = services.Resolve<IPopUps>();
    _profanity = services.Resolve<IProfanityFilter>();
}

void EditPlayerDetailViewModel::Initialize(const UserReadGuard&) {
    _player = _playerService->GetPlayer();
    // The current name goes into the placeholder, not the input value, so a field left untouched
    // stays empty and saving then keeps the name.
    PlayerNamePlaceholder.Set(_player->Name.Value());
    PlayerThemeDropdownReady.Set(false);
    PlayerAvatarDropdownReady.Set(false);
    InitializePlayerThemeAndAvatar();
}

// Options join in the order in which their pictures arrive; one whose picture never comes is left out when the time
// is up.
void EditPlayerDetailViewModel::InitializePlayerThemeAndAvatar() {
    // Both lists must be complete before any picture is requested. An option without a picture
    // arrives synchronously, inside the loops below, and its completion check compares against the
    // size of the full list.
    _themes = _playerService->GetAllPlayerDetailThemeDefinitions();
    _avatars = _playerService->GetAllPlayerAvatarDefinitions();
    if (_resolver) {
        for (const auto& theme : _themes) {
            const auto arrive = [this, theme](const PicturePtr& picture) {
                _themeOptions.push_back({.OptionName = _localization->Get(theme->Name),
                                         .OptionIconSprite = Sprite(picture),
                                         .OptionId = theme->Id});
                OnPlayerThemesLoadingComplete(false);
            };
            RequestIcon(theme->IconSmall, arrive);
        }
        for (const auto& avatar : _avatars) {
            const auto arrive = [this, avatar](const PicturePtr& picture) {
                _avatarOptions.push_back({.OptionName = _localization->Get(avatar->Name),
                                          .OptionIconSprite = Sprite(picture),
                                          .OptionIconPath = avatar->IconSmall,
                                          .OptionId = avatar->Id});
                OnPlayerAvatarsLoadingComplete(false);
            };
            RequestIcon(avatar->IconSmall, arrive);
        }
    }
    // This timer is also the only way to readiness when there is no resolver or a list is empty,
    // since no arrival then calls the completion methods. The ready flags keep it from filling a
    // dropdown that is already complete.
    After(*this, LoadingTimeoutSeconds, [this] {
        if (!PlayerThemeDropdownReady.Value()) OnPlayerThemesLoadingComplete(true);
        if (!PlayerAvatarDropdownReady.Value()) OnPlayerAvatarsLoadingComplete(true);
    });
}

// A look that has no picture of its own is offered at once, with none.
void EditPlayerDetailViewModel::RequestIcon(const std::string& key, std::function<void(const PicturePtr&)> arrive) {
    if (key.empty()) return arrive(nullptr);
    _resolver->GetAssetReferenceByKey<PicturePtr>(key, Guard(std::move(arrive)));
}

void EditPlayerDetailViewModel::OnPlayerThemesLoadingComplete(bool timeout) {
    // With three themes, the first two arrivals return here and the third fills the dropdown. On a
    // timeout the dropdown takes whatever has arrived, possibly nothing.
    if (!timeout && _themeOptions.size() < _themes.size()) return;
    PlayerThemeDropdown->Init(_themeOptions);
    PlayerThemeDropdownReady.Set(true);
    After(_themeSelection, SelectionDelaySeconds, [this] {
        // Emptying the group first drops the handler of an earlier run, so setting the index below
        // does not reach it and no second handler piles up.
        _themeSelection.Clear();
        const auto theme = _playerService->GetPlayerDetailThemeDefinitionById(_player->PlayerThemeId.Value());
        // The index has to be searched for because options stand in order of arrival: if ids 7, 2
        // and 5 arrived in that order and the player has 5, the index is 2. An unknown theme, or
        // one that did not arrive, falls back to 0.
        const auto chosen = std::ranges::find_if(
            _themeOptions, [&](const Option& option) { return theme && option.OptionId == theme->Id; });
        PlayerThemeDropdown->SelectedIndex.Set(
            chosen == _themeOptions.end() ? 0 : static_cast<int>(chosen - _themeOptions.begin()));
        PlayerThemeDropdown->SelectedIndex.Subscribe(_themeSelection,
                                                     [this](int) { ThemeDropdownSelectedValueChanged(); });
        // The subscription is made only after the index is set, so the first preview is painted by
        // this direct call instead of by a change.
        ThemeDropdownSelectedValueChanged();
    });
}

void EditPlayerDetailViewModel::OnPlayerAvatarsLoadingComplete(bool timeout) {
    if (!timeout && _avatarOptions.size() < _avatars.size()) return;
    PlayerAvatarDropdown->Init(_avatarOptions);
    PlayerAvatarDropdownReady.Set(true);
    // Works as for the themes, but with its own subscription group, so that clearing one
    // dropdown's handler leaves the other's alone.
    After(_avatarSelection, SelectionDelaySeconds, [this] {
        _avatarSelection.Clear();
        const auto avatar = _playerService->GetPlayerAvatarDefinitionById(_player->PlayerAvatarId.Value());
        const auto chosen = std::ranges::find_if(
            _avatarOptions, [&](const Option& option) { return avatar && option.OptionIconPath == avatar->IconSmall; });
        PlayerAvatarDropdown->SelectedIndex.Set(
            chosen == _avatarOptions.end() ? 0 : static_cast<int>(chosen - _avatarOptions.begin()));
        PlayerAvatarDropdown->SelectedIndex.Subscribe(_avatarSelection,
                                                      [this](int) { AvatarDropdownSelectedValueChanged(); });
        AvatarDropdownSelectedValueChanged();
    });
}

const EditPlayerDetailViewModel::Option*
EditPlayerDetailViewModel::SelectedOption(const std::vector<Option>& options,
                                          const DropdownWithIconViewModel& dropdown) {
    const int index = dropdown.SelectedIndex.Value();
    // An empty list has its index set to 0, which is already out of range here and gives null. The
    // returned pointer leads into the vector and holds only until the next option is appended.
    if (index < 0 || index >= static_cast<int>(options.size())) return nullptr;
    return &options[static_cast<std::size_t>(index)];
}

void EditPlayerDetailViewModel::ThemeDropdownSelectedValueChanged() {
    const Option* option = SelectedOption(_themeOptions, *PlayerThemeDropdown);
    if (!option) return;
    // An option carries just the id, name and small icon, so the larger pictures come from the
    // definition.
    const auto theme = _playerService->GetPlayerDetailThemeDefinitionById(option->OptionId);
    if (!theme) return;
    SetPicture(PlayerThemeAvatarFrameImage, theme->IconAvatarFrame);
    SetPicture(PlayerThemeAvatarBorderImage, theme->IconBorder);
    SetPicture(PlayerThemeHeaderImage, theme->IconLarge);
    SetPicture(PlayerThemeBackgroundImage, theme->IconBackground);
}

void EditPlayerDetailViewModel::AvatarDropdownSelectedValueChanged() {
    if (const Option* option = SelectedOption(_avatarOptions, *PlayerAvatarDropdown))
        SetPicture(SelectedPlayerAvatarIcon, option->OptionIconPath);
}

// The name goes into the record's observable name, so that whoever shows it (a community's list) sees it at once. A
// dropdown that has no option at its selection keeps the player's current choice.
void EditPlayerDetailViewModel::SavePlayerDetails() {
    std::string name = PlayerNameInputValue.Value();
    // An empty name skips validation and means no change. A refused name stops the whole save, so
    // the theme and avatar are not written either.
    if (!name.empty() && !ValidatePlayerName(name)) {
        PlayerNameInputValue.Set("");
        return;
    }
    {
        // The write guard lives only for this block, so the saving callback and GoBack run after
        // it has been released.
        const auto user = AppModel::WriteUser();
        if (!name.empty()) _player->Name.Set(name);
        if (const Option* theme = SelectedOption(_themeOptions, *PlayerThemeDropdown))
            _player->PlayerThemeId.Set(theme->OptionId, true);
        if (const Option* avatar = SelectedOption(_avatarOptions, *PlayerAvatarDropdown))
            _player->PlayerAvatarId.Set(avatar->OptionId, true);
    }
    if (const auto saved = CurrentState().OnSavingPlayerDetailsCallback) saved();
    GoBack();
}

// Lengths count UTF-16 units, as the server does. An asterisk cannot have been typed (the forbidden characters are
// refused first), so every asterisk in the filtered text marks a word that the filter took out.
bool EditPlayerDetailViewModel::ValidatePlayerName(std::string& name) {
    const int length = Utf16Length(name);
    // Both limits are inclusive: 3 and 20 units pass, 2 and 21 do not. A character outside the
    // basic plane, such as most emoji, counts as two.
    if (length < MinNameLength || length > MaxNameLength) {
        ShowNameError("LOC_PLAYEREDIT_CHARLIMIT");
        return false;
    }
    if (name.find_first_of(ForbiddenCharacters) != std::string::npos) {
        ShowNameError(_localization->Get("LOC_PLAYEREDIT_ILLEGALCHARS", "* and #"));
        return false;
    }
    const std::string filtered = _profanity ? _profanity->ReplaceAll(name) : name;
    if (filtered.find('*') != std::string::npos) {
        ShowNameError("LOC_PLAYEREDIT_BADWORD");
        PlayerNameInputValue.Set("");
        return false;
    }
    // The name is passed by reference, so the caller stores the filter's text rather than what was
    // typed.
    name = filtered;
    return true;
}

void EditPlayerDetailViewModel::ShowNameError(const std::string& content) {
    if (!_popUps) return;
    // The click handler captures this local pointer instead of the view model, so it does not
    // depend on the editor still existing when the button is pressed.
    IPopUps* popUps = _popUps;
    _popUps->Open(PopUpType::DialogPopUp,
                  DialogPopUpState{.Title = "LOC_PLAYEREDIT_ERROR",
                                   .Content = content,
                                   .Buttons = DialogButtons::Ok,
                                   .ClickCallback = [popUps](DialogButtons) { popUps->CloseAll(); },
                                   .CanBeClosed = false});
}

void EditPlayerDetailViewModel::IsClosing() {
    if (const auto closing = CurrentState().OnClosingCallback) closing();
}

} // namespace vallowyn

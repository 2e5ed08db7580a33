#include "progression/screens/ForcePlayerLevelUpViewModel.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/logging/Logger.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {
namespace {

constexpr Logger ForcePlayerLevelUpViewModelLog("ForcePlayerLevelUpModal");

} // namespace

void ForcePlayerLevelUpBindingProperty::Describe(Fields<ForcePlayerLevelUpBindingProperty>& fields) {
    using Self = ForcePlayerLevelUpBindingProperty;
    fields.Field("PlayerLevel", &Self::PlayerLevel)
        .Field("Progress", &Self::Progress)
        .Field("ProgressText", &Self::ProgressText)
        .Field("AvatarImage", &Self::AvatarImage)
        .Field("PlayerThemeBannerImage", &Self::PlayerThemeBannerImage)
        .Field("PlayerThemeAvatarFrameImage", &Self::PlayerThemeAvatarFrameImage)
        .Field("PlayerThemeBorderImage", &Self::PlayerThemeBorderImage)
        .Field("PlayerThemeFontColor", &Self::PlayerThemeFontColor);
}

void ForcePlayerLevelUpViewModel::Describe(Fields<ForcePlayerLevelUpViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("BindingProperty", &ForcePlayerLevelUpViewModel::BindingProperty)
        .Property("Progress", &ForcePlayerLevelUpViewModel::Progress)
        .Property("ProgressText", &ForcePlayerLevelUpViewModel::ProgressText)
        .Property("CanPressLevelUp", &ForcePlayerLevelUpViewModel::CanPressLevelUp)
        .Command("LevelUp", &ForcePlayerLevelUpViewModel::LevelUp);
}

void ForcePlayerLevelUpViewModel::Register(ServiceContainer& services) {
    _player = &services.Require<IContextualPlayerService>();
    _sharedPlayer = &services.Require<ISharedPlayerService>();
    _storyMessages = &services.Require<IStoryMessageService>();
}

void ForcePlayerLevelUpViewModel::Initialize(const UserReadGuard&) {
    // The turn may have come after the level was raised another way: then there is nothing to press.
    if (!_player->CanLevelUp()) {
        FinishTurn();
        return Close();
    }

    _record = {};
    const auto player = _player->GetPlayer();
    const auto sharedPlayer = _sharedPlayer->GetPlayer();
    _record.PlayerLevel = player->Level.Value() + 1;
    UpdateProgress(player->XP.Value(), player->GetRequiredXP());
    UpdatePlayerAvatar(*sharedPlayer);
    UpdateTheme(*sharedPlayer);
    BindingProperty.Set(_record);

    // The story closes its lines before it ends its step, so the button is lit by the time the tutorial points at it.
    CanPressLevelUp.Set(!_storyMessages->IsAnyStoryMessagePlaying().Response);
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<ShowStoryMessageEvent>(*this, [this] { CanPressLevelUp.Set(false); });
    broker.Subscribe<CloseStoryMessagesEvent>(*this, [this] { CanPressLevelUp.Set(true); });
}

// A level that costs nothing, such as a new player's first, took no XP: it has no progress text, which hides the
// form's XP row rather than showing "0/0", and its bar counts as full rather than a division by zero.
void ForcePlayerLevelUpViewModel::UpdateProgress(int current, int requiredXP) {
    _record.ProgressText = requiredXP > 0 ? std::to_string(current) + "/" + std::to_string(requiredXP) : std::string();
    _record.Progress = requiredXP > 0 ? static_cast<float>(current) / static_cast<float>(requiredXP) : 1.0f;
    Progress.Set(_record.Progress);
    ProgressText.Set(_record.ProgressText);
}

void ForcePlayerLevelUpViewModel::UpdatePlayerAvatar(const SharedPlayerModel& sharedPlayer) {
    const auto avatar = _sharedPlayer->GetPlayerAvatarDefinitionById(sharedPlayer.PlayerAvatarId.Value());
    _record.AvatarImage = avatar ? avatar->IconLarge : std::string();
}

void ForcePlayerLevelUpViewModel::UpdateTheme(const SharedPlayerModel& sharedPlayer) {
    const auto theme = _sharedPlayer->GetPlayerDetailThemeDefinitionById(sharedPlayer.PlayerThemeId.Value());
    if (!theme) return;
    _record.PlayerThemeBannerImage = theme->IconBanner;
    _record.PlayerThemeBorderImage = theme->IconBorder;
    _record.PlayerThemeAvatarFrameImage = theme->IconAvatarFrame;
    _record.PlayerThemeFontColor = theme->TextColor;
}

void ForcePlayerLevelUpViewModel::LevelUp() {
    if (!_player->CanLevelUp()) return;
    ForcePlayerLevelUpViewModelLog.Info("ForcePlayerLevelUpModal - LevelUp");
    _player->LevelUp();
    FinishTurn();
    Close();
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer});
}

// Closing all forms, a restart or a failure ends the modal without its button; the queue must move on all the same.
void ForcePlayerLevelUpViewModel::FinishTurn() {
    if (std::exchange(_hasFinishedTurn, true)) return;
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::ForceLevelUpModal});
}

void ForcePlayerLevelUpBinding::Describe(Fields<ForcePlayerLevelUpBinding>& fields) {
    using Self = ForcePlayerLevelUpBinding;
    fields.Base<PropertyBindingBase>()
        .Field("avatarImage", &Self::_avatarImage)
        .Field("avatarFrameImage", &Self::_avatarFrameImage)
        .Field("levelUpProgressText", &Self::_levelUpProgressText)
        .Field("levelText", &Self::_levelText)
        .Field("progressSlider", &Self::_progressSlider)
        .Field("progressRow", &Self::_progressRow)
        .Field("gatheredText", &Self::_gatheredText)
        .Field("welcomeText", &Self::_welcomeText);
}

void ForcePlayerLevelUpBinding::PropertyUpdated(const ForcePlayerLevelUpBindingProperty& record) {
    if (record.PlayerLevel <= 0) return; // not filled yet
    SetUpImage(_avatarImage, record.AvatarImage, "avatar", record.PlayerLevel);
    SetUpImage(_avatarFrameImage, record.PlayerThemeAvatarFrameImage, "avatar frame", record.PlayerLevel);
    const bool tookXP = !record.ProgressText.empty();
    if (_progressRow) _progressRow->SetActive(tookXP);
    if (_gatheredText) _gatheredText->SetActive(tookXP);
    if (_welcomeText) _welcomeText->SetActive(!tookXP);
    if (_levelUpProgressText) _levelUpProgressText->SetText(record.ProgressText);
    if (_levelText) _levelText->SetText(std::to_string(record.PlayerLevel));
    // More XP than the level needs shows a full bar.
    if (_progressSlider) _progressSlider->SetFillAmount(std::clamp(record.Progress, 0.0f, 1.0f));
}

// A later record's picture wins over one that is still loading, since each load checks the key it was asked for.
void ForcePlayerLevelUpBinding::SetUpImage(Handle<Image>& image, const std::string& key, const char* what, int level) {
    // A player who has chosen no avatar or theme yet keeps the picture that the template gives.
    if (key.empty())
        return ForcePlayerLevelUpViewModelLog.Info("No {} provided for player at level {}. Ignoring.", what, level);
    if (!image) return;
    const auto arrive = [image](const PicturePtr& picture) {
        if (image) image->SetSprite(picture);
    };
    Require<IAddressableContentResolver>().GetAssetReferenceByKey<PicturePtr>(key, Guard(arrive));
}

} // namespace vallowyn

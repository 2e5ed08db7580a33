#pragma once

#include <string>

#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IContextualPlayerService;
class ISharedPlayerService;
class IStoryMessageService;
class GameObject;
class Image;
class Label;
struct SharedPlayerModel;

// What the level-up modal shows, pushed to its binding as a whole.
struct ForcePlayerLevelUpBindingProperty {
    int PlayerLevel = 0; // the level about to be reached
    float Progress = 0;
    std::string ProgressText;
    std::string AvatarImage;
    std::string PlayerThemeBannerImage;
    std::string PlayerThemeAvatarFrameImage;
    std::string PlayerThemeBorderImage;
    std::string PlayerThemeFontColor;

    static void Describe(Fields<ForcePlayerLevelUpBindingProperty>& fields);
    bool operator==(const ForcePlayerLevelUpBindingProperty&) const = default;
};

// The full-screen modal whose button raises the player's level. It is opened for a turn of the UI queue, and ends that
// turn exactly once, whichever way it goes: by its button, by being closed, or by finding nothing to do. While a story
// line is up, every tap turns the story's page, so the button waits, unlit, until the story hands over.
class ForcePlayerLevelUpViewModel final : public UiViewModel {
public:
    static void Describe(Fields<ForcePlayerLevelUpViewModel>& fields);

    void LevelUp();

    ViewProperty<ForcePlayerLevelUpBindingProperty> BindingProperty;
    FloatProperty Progress;
    StringProperty ProgressText;
    BoolProperty CanPressLevelUp;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override { FinishTurn(); }
    void OnDispose() override { FinishTurn(); }

    void UpdateProgress(int current, int requiredXP);
    void UpdatePlayerAvatar(const SharedPlayerModel& sharedPlayer);
    void UpdateTheme(const SharedPlayerModel& sharedPlayer);
    void FinishTurn();

    IContextualPlayerService* _player = nullptr;
    ISharedPlayerService* _sharedPlayer = nullptr;
    IStoryMessageService* _storyMessages = nullptr;
    ForcePlayerLevelUpBindingProperty _record;
    bool _hasFinishedTurn = false;
};

// Shows the modal's record: the level, the XP (when the level took any) and the player's portrait in its frame.
class ForcePlayerLevelUpBinding final : public PropertyBinding<ForcePlayerLevelUpBindingProperty> {
public:
    static void Describe(Fields<ForcePlayerLevelUpBinding>& fields);

private:
    void PropertyUpdated(const ForcePlayerLevelUpBindingProperty& record) override;
    void SetUpImage(Handle<Image>& image, const std::string& key, const char* what, int level);

    Handle<Image> _avatarImage;
    Handle<Image> _avatarFrameImage;
    Handle<Label> _levelUpProgressText;
    Handle<Label> _levelText;
    Handle<Image> _progressSlider;
    Handle<GameObject> _progressRow; // the XP caption, text and bar, hidden for a level that took no XP
    // Which line tells why the level is there: the XP gathered, or a welcome for a level that took none.
    Handle<GameObject> _gatheredText;
    Handle<GameObject> _welcomeText;
};

} // namespace vallowyn

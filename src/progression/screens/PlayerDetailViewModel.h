#pragma once

#include <memory>

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class IContextualPlayerService;
class IForms;
class ILocalizationService;
class ISharedPlayerService;
class ITovrelService;
struct SharedPlayerModel;

// The player's profile: name and tag, level and XP with a level-up button, the chosen theme and avatar, the animals
// collected and the real trees planted. Its edit button opens the editor over it.
class PlayerDetailViewModel final : public UiViewModel {
public:
    static constexpr const char* LevelUpTextColor = "#FFFFFF";
    static constexpr const char* ProgressTextColor = "#9C6E04";

    static void Describe(Fields<PlayerDetailViewModel>& fields);

    void OpenEditPlayerDetailForm();
    void LevelUp();

    StringProperty PlayerName;
    StringProperty PlayerNameTag;
    StringProperty PlayerLevel;
    StringProperty PlayerThemeName;
    StringProperty PlayerThemeImage;
    StringProperty PlayerThemeBannerImage;
    StringProperty PlayerThemeAvatarFrameImage;
    StringProperty PlayerThemeBorderImage;
    StringProperty PlayerThemeFontColor;
    StringProperty PlayerAvatarImage;
    StringProperty TotalRealTreesPlanted;
    StringProperty AnimalCardsCollectedProgress;
    FloatProperty Progress;
    StringProperty ProgressText;
    StringProperty ProgressTextFontColor;
    BoolProperty LevelUpAvailable;
    // The player stands at the last level, with nothing to level towards.
    BoolProperty IsTopLevel;
    BoolProperty PlayerDetailCanvasEnabled{true};

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void UpdatePlayerLevel(int level);
    void RefreshPlayerDetails();
    Task<> UpdateTovrel();
    void SetProgress(int xp, int required);
    void UpdateProgress();

    ITovrelService* _tovrel = nullptr;
    IAnimalService* _animals = nullptr;
    ISharedPlayerService* _sharedPlayer = nullptr;
    IContextualPlayerService* _player = nullptr;
    ILocalizationService* _localization = nullptr;
    IForms* _forms = nullptr;
    std::shared_ptr<SharedPlayerModel> _record;
};

} // namespace vallowyn

/*
 * Reads the player from two sources and turns it into display strings: the shared record gives
 * name, tag, theme and avatar, and the contextual player gives level and XP. Register stores the
 * services that Initialize then uses, so it has to run first. Initialize fills the look, starts
 * the tree count and subscribes to level and XP, and from then on each change runs through
 * UpdateProgress, which either fixes the top-level display or hands over to SetProgress. The
 * editor reaches back through two callbacks, one to read the record again and one to show the
 * canvas.
 */
#include "progression/screens/PlayerDetailViewModel.h"

#include "base/text/Format.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "progression/screens/EditPlayerDetailViewModel.h"

namespace vallowyn {
namespace {

// A look that names no picture keeps the template's own.
void ShowPicture(StringProperty& picture, const std::string& key) {
    if (!key.empty()) picture.Set(key);
}

} // namespace

void PlayerDetailViewModel::Describe(Fields<PlayerDetailViewModel>& fields) {
    using Self = PlayerDetailViewModel;
    // The strings are what these members are published under, so renaming a C++ member is harmless
    // while changing its string breaks whatever refers to it by text.
    fields.Base<UiViewModel>()
        .Property("PlayerName", &Self::PlayerName)
        .Property("PlayerNameTag", &Self::PlayerNameTag)
        .Property("PlayerLevel", &Self::PlayerLevel)
        .Property("PlayerThemeName", &Self::PlayerThemeName)
        .Property("PlayerThemeImage", &Self::PlayerThemeImage)
        .Property("PlayerThemeBannerImage", &Self::PlayerThemeBannerImage)
        .Property("PlayerThemeAvatarFrameImage", &Self::PlayerThemeAvatarFrameImage)
        .Property("PlayerThemeBorderImage", &Self::PlayerThemeBorderImage)
        .Property("PlayerThemeFontColor", &Self::PlayerThemeFontColor)
        .Property("PlayerAvatarImage", &Self::PlayerAvatarImage)
        .Property("TotalRealTreesPlanted", &Self::TotalRealTreesPlanted)
        .Property("AnimalCardsCollectedProgress", &Self::AnimalCardsCollectedProgress)
        .Property("Progress", &Self::Progress)
        .Property("ProgressText", &Self::ProgressText)
        .Property("ProgressTextFontColor", &Self::ProgressTextFontColor)
        .Property("LevelUpAvailable", &Self::LevelUpAvailable)
        .Property("IsTopLevel", &Self::IsTopLevel)
        .Property("PlayerDetailCanvasEnabled", &Self::PlayerDetailCanvasEnabled)
        .Command("OpenEditPlayerDetailForm", &Self::OpenEditPlayerDetailForm)
        .Command("LevelUp", &Self::LevelUp);
}

void PlayerDetailViewModel::Register(ServiceContainer& services) {
    // These two services may be missing, so their users test the pointer first. The four below are
    // required and are used without a test.
    _tovrel = services.Resolve<ITovrelService>();
    _animals = services.Resolve<IAnimalService>();
    _sharedPlayer = &services.Require<ISharedPlayerService>();
    _player = &services.Require<IContextualPlayerService>();
    _localization = &services.Require<ILocalizationService>();
    _forms = &services.Require<IForms>();
}

void PlayerDetailViewModel::Initialize(const UserReadGuard&) {
    // Kept as a member because RefreshPlayerDetails reads the same record again after each save in
    // the editor.
    _record = _sharedPlayer->GetPlayer();
    PlayerName.Set(_record->Name.Value());
    PlayerNameTag.Set(_record->NameTag);

    const auto player = _player->GetPlayer();
    player->Level.Subscribe(*this, [this](int level) { UpdatePlayerLevel(level); });
    RefreshPlayerDetails();
    // Detached, so the rest of the setup does not wait for the inventory.
    UpdateTovrel().Detach();

    if (_animals) {
        // The pair is collected and total: 3 and 12 show as "3/12". An error leaves the text
        // unset.
        const auto animals = _animals->GetCollectibleAnimalsProgress();
        if (!animals.HasError())
            AnimalCardsCollectedProgress.Set(Format("{0}/{1}", animals.Response.first, animals.Response.second));
    }

    // Either value may change while the profile is open; both replay at once, which sets the first progress.
    player->XP.Subscribe(*this, [this](int) { UpdateProgress(); });
    player->Level.Subscribe(*this, [this](int) { UpdateProgress(); });
}

void PlayerDetailViewModel::UpdatePlayerLevel(int level) {
    PlayerLevel.Set(Format("{0}", level));
}

// Also the editor's save callback, so the profile shows the new name, theme and avatar at once.
void PlayerDetailViewModel::RefreshPlayerDetails() {
    PlayerName.Set(_record->Name.Value());
    // An id without a definition leaves every theme property as it is, whereas an unknown avatar
    // clears its picture below.
    if (const auto theme = _sharedPlayer->GetPlayerDetailThemeDefinitionById(_record->PlayerThemeId.Value())) {
        ShowPicture(PlayerThemeImage, theme->IconLarge);
        PlayerThemeName.Set(_localization->Get(theme->Name));
        ShowPicture(PlayerThemeBannerImage, theme->IconBanner);
        ShowPicture(PlayerThemeBorderImage, theme->IconBorder);
        ShowPicture(PlayerThemeAvatarFrameImage, theme->IconAvatarFrame);
        PlayerThemeFontColor.Set(theme->TextColor);
    }
    // An avatar that names no definition leaves no picture of its own; the template shows its portrait in its place.
    const auto avatar = _sharedPlayer->GetPlayerAvatarDefinitionById(_record->PlayerAvatarId.Value());
    PlayerAvatarImage.Set(avatar ? avatar->IconLarge : std::string());
}

// A failed or slow answer leaves the count as it was; the profile may have closed meanwhile, which ends this too.
Task<> PlayerDetailViewModel::UpdateTovrel() {
    if (!_tovrel) co_return;
    const auto inventory = co_await _tovrel->GetInventory(false);
    // An answer can be free of errors and still be empty, so both are tested before the size is
    // read. The figure is the number of inventory entries.
    if (!inventory.HasError() && inventory.Response)
        TotalRealTreesPlanted.Set(Format("{0}", static_cast<int>(inventory.Response->InventoryItems.size())));
}

// At the top level there is no next requirement: the profile says so in place of the bar, and offers nothing.
void PlayerDetailViewModel::UpdateProgress() {
    const auto player = _player->GetPlayer();
    // A player without a level table is treated like one at the top level, since next is null in
    // both cases.
    const auto next = player->Levels ? player->Levels->GetNextLevel(player->Level.Value()) : nullptr;
    IsTopLevel.Set(!next);
    if (!next) {
        // The bar counts as full and the text is the bare XP, such as "420", as there is no
        // requirement to set it against.
        Progress.Set(1);
        ProgressText.Set(Format("{0}", player->XP.Value()));
        ProgressTextFontColor.Set(ProgressTextColor);
        LevelUpAvailable.Set(false);
        return;
    }
    SetProgress(player->XP.Value(), next->XPRequired);
}

void PlayerDetailViewModel::SetProgress(int xp, int required) {
    // The casts keep the fraction: 150 of 200 gives 0.75, where integer division would give 0. A
    // requirement of 0 counts as full and avoids dividing by zero. Nothing caps the value here, so
    // 250 of 200 gives 1.25.
    Progress.Set(required > 0 ? static_cast<float>(xp) / static_cast<float>(required) : 1.0f);
    // Set before the colour, which reads it back two lines down. Reaching the requirement exactly
    // is enough.
    LevelUpAvailable.Set(xp >= required);
    ProgressText.Set(Format("{0} / {1}", xp, required));
    ProgressTextFontColor.Set(LevelUpAvailable.Value() ? LevelUpTextColor : ProgressTextColor);
}

void PlayerDetailViewModel::LevelUp() {
    // The service is asked again at the tap rather than relying on LevelUpAvailable, which dates
    // from the last progress update.
    if (!_player->CanLevelUp()) return;
    GoBack();
    _player->LevelUp();
}

void PlayerDetailViewModel::OpenEditPlayerDetailForm() {
    // Nothing else in this class turns the canvas on again, so the closing callback below has to
    // be handed to the editor.
    PlayerDetailCanvasEnabled.Set(false);
    _forms->OpenWithPrevious(FormType::EditPlayerDetailForm,
                             EditPlayerDetailViewModel::Data{
                                 .OnSavingPlayerDetailsCallback = Guard([this] { RefreshPlayerDetails(); }),
                                 .OnClosingCallback = Guard([this] { PlayerDetailCanvasEnabled.Set(true); }),
                             });
}

} // namespace vallowyn

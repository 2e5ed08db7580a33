/*
 * Works out what the level after the player's current one brings and shows or hides the matching
 * entries. The view model does this once, in Initialize, and publishes the result as a single
 * record; it does not subscribe to the level, so the record stays with the level read then. The
 * binding receives the record and switches its game objects to match.
 */
#include "progression/screens/PlayerNextLevelUnlockContainerViewModel.h"

#include <algorithm>

#include "contracts/island/IZoneService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardString.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

void PlayerNextLevelUnlockContainerBindingProperty::Describe(
    Fields<PlayerNextLevelUnlockContainerBindingProperty>& fields) {
    using Self = PlayerNextLevelUnlockContainerBindingProperty;
    fields.Field("HasNodeUnlock", &Self::HasNodeUnlock)
        .Field("HasAnimalUnlock", &Self::HasAnimalUnlock)
        .Field("HasRewardBox", &Self::HasRewardBox)
        .Field("DisplayContainer", &Self::DisplayContainer);
}

void PlayerNextLevelUnlockContainerViewModel::Describe(Fields<PlayerNextLevelUnlockContainerViewModel>& fields) {
    using Self = PlayerNextLevelUnlockContainerViewModel;
    fields.Base<ViewModelBase>()
        .Property("BindingProperty", &Self::BindingProperty)
        .Property("NodeUnlockTooltipTitle", &Self::NodeUnlockTooltipTitle)
        .Property("NodeUnlockTooltipDescription", &Self::NodeUnlockTooltipDescription)
        .Property("AnimalUnlockTooltipTitle", &Self::AnimalUnlockTooltipTitle)
        .Property("AnimalUnlockTooltipDescription", &Self::AnimalUnlockTooltipDescription)
        .Property("RewardBoxTooltipTitle", &Self::RewardBoxTooltipTitle)
        .Property("RewardBoxTooltipDescription", &Self::RewardBoxTooltipDescription);
}

void PlayerNextLevelUnlockContainerViewModel::Register(ServiceContainer& services) {
    _zones = &services.Require<IZoneService>();
    _player = &services.Require<IContextualPlayerService>();
    _texts = &services.Require<ILocalizationService>();
}

void PlayerNextLevelUnlockContainerViewModel::Initialize(const UserReadGuard&) {
    // A player at level 7 is shown what level 8 brings. At the top level this number has no row,
    // which HasRewardBox allows for.
    const int next = _player->GetPlayer()->Level.Value() + 1;
    PlayerNextLevelUnlockContainerBindingProperty record;
    record.HasNodeUnlock = HasNodeUnlock(next);
    record.HasRewardBox = HasRewardBox(next);
    // Which animals a level brings is not known to the levels, so that entry stays hidden.
    record.HasAnimalUnlock = false;
    // The animal flag is left out because it is false at this point. A level with neither nodes
    // nor a box hides the whole list.
    record.DisplayContainer = record.HasNodeUnlock || record.HasRewardBox;
    // All flags travel in one Set, so the binding never sees a half-updated mix of them.
    BindingProperty.Set(record);
    SetUpTooltips();
}

bool PlayerNextLevelUnlockContainerViewModel::HasNodeUnlock(int nextLevel) const {
    return !_zones->GetUnlockableNodesAtLevel(nextLevel).empty();
}

// At the top level there is no next row, and nothing to show.
bool PlayerNextLevelUnlockContainerViewModel::HasRewardBox(int nextLevel) const {
    const auto& levels = _player->GetPlayer()->Levels;
    // Both the table and the row may be absent, and either way the answer is no reward box.
    const auto row = levels ? levels->GetLevel(nextLevel) : nullptr;
    if (!row || row->Rewards.IsEmpty()) return false;
    const auto rewards = row->Rewards.ToList();
    // One box among the rewards is enough: a row with some other reward and a box gives true.
    return std::ranges::any_of(rewards, [](const Reward& reward) { return reward.Type == RewardType::RewardBox; });
}

// The texts are set whatever the flags say, including those of the hidden animal entry, so they do
// not depend on the record.
void PlayerNextLevelUnlockContainerViewModel::SetUpTooltips() {
    NodeUnlockTooltipTitle.Set(_texts->Get("LOC_PLAYERLEVELUP_NODEUNLOCK_TOOLTIP_TITLE"));
    NodeUnlockTooltipDescription.Set(_texts->Get("LOC_PLAYERLEVELUP_NODEUNLOCK_TOOLTIP_COPY"));
    AnimalUnlockTooltipTitle.Set(_texts->Get("LOC_PLAYERLEVELUP_ANIMALUNLOCK_TOOLTIP_TITLE"));
    AnimalUnlockTooltipDescription.Set(_texts->Get("LOC_PLAYERLEVELUP_ANIMALUNLOCK_TOOLTIP_COPY"));
    RewardBoxTooltipTitle.Set(_texts->Get("LOC_PLAYERLEVELUP_REWARDBOX_TOOLTIP_TITLE"));
    RewardBoxTooltipDescription.Set(_texts->Get("LOC_PLAYERLEVELUP_REWARDBOX_TOOLTIP_COPY"));
}

void PlayerNextLevelUnlockContainerBinding::Describe(Fields<PlayerNextLevelUnlockContainerBinding>& fields) {
    using Self = PlayerNextLevelUnlockContainerBinding;
    fields.Base<PropertyBindingBase>()
        .Field("mapContainer", &Self::_mapContainer)
        .Field("animalContainer", &Self::_animalContainer)
        .Field("rewardBoxContainer", &Self::_rewardBoxContainer)
        .Field("container", &Self::_container);
}

void PlayerNextLevelUnlockContainerBinding::PropertyUpdated(
    const PlayerNextLevelUnlockContainerBindingProperty& record) {
    // Each handle is tested on its own, so a template may leave out some of the four objects and
    // the others still follow the record.
    if (_container) _container->SetActive(record.DisplayContainer);
    if (_mapContainer) _mapContainer->SetActive(record.HasNodeUnlock);
    if (_animalContainer) _animalContainer->SetActive(record.HasAnimalUnlock);
    if (_rewardBoxContainer) _rewardBoxContainer->SetActive(record.HasRewardBox);
}

} // namespace vallowyn

#pragma once

#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IContextualPlayerService;
class ILocalizationService;
class IZoneService;

// Which kinds of thing the next level brings.
struct PlayerNextLevelUnlockContainerBindingProperty {
    bool HasNodeUnlock = false;
    bool HasAnimalUnlock = false;
    bool HasRewardBox = false;
    bool DisplayContainer = false;

    static void Describe(Fields<PlayerNextLevelUnlockContainerBindingProperty>& fields);
    bool operator==(const PlayerNextLevelUnlockContainerBindingProperty&) const = default;
};

// The list, on the level-up modal, of what the next level opens: places on the map and a reward box.
class PlayerNextLevelUnlockContainerViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<PlayerNextLevelUnlockContainerViewModel>& fields);

    ViewProperty<PlayerNextLevelUnlockContainerBindingProperty> BindingProperty;
    StringProperty NodeUnlockTooltipTitle;
    StringProperty NodeUnlockTooltipDescription;
    StringProperty AnimalUnlockTooltipTitle;
    StringProperty AnimalUnlockTooltipDescription;
    StringProperty RewardBoxTooltipTitle;
    StringProperty RewardBoxTooltipDescription;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    bool HasNodeUnlock(int nextLevel) const;
    bool HasRewardBox(int nextLevel) const;
    void SetUpTooltips();

    IZoneService* _zones = nullptr;
    IContextualPlayerService* _player = nullptr;
    ILocalizationService* _texts = nullptr;
};

// Switches the entries of the next-level list, and the whole list, on and off.
class PlayerNextLevelUnlockContainerBinding final
    : public PropertyBinding<PlayerNextLevelUnlockContainerBindingProperty> {
public:
    static void Describe(Fields<PlayerNextLevelUnlockContainerBinding>& fields);

private:
    void PropertyUpdated(const PlayerNextLevelUnlockContainerBindingProperty& record) override;

    Handle<GameObject> _mapContainer;
    Handle<GameObject> _animalContainer;
    Handle<GameObject> _rewardBoxContainer;
    Handle<GameObject> _container;
};

} // namespace vallowyn

/*
 * Declares the bound properties of the merge chain form and the state behind them. The public
 * properties are what the view reads, and the private Fill methods replace whole lists at a time.
 * SetMergeObjectChain drives them all and can be called repeatedly on one instance.
 */
#pragma once

#include <string>

#include "contracts/merge/MergeDefinitions.h"
#include "contracts/ui/RewardFormStates.h"
#include "merge/screens/MergeChainItems.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class IContentDiscoveryService;
class IForms;
class IGameContextManager;
class ILocalizationService;
class ILTEService;
class IMergeLookup;
class IMergeObjectSourceService;
class INodeService;
class IPlantableService;

// The merge chain form: every object of one object's chain, where they are had, what a spawner releases, and the
// time left in the running event.
class MergeObjectChainViewModel final : public UiViewModelWith<MergeObjectChainState> {
public:
    using State = MergeObjectChainState;

    // Seconds between filling the form and moving the cursor to the shown object.
    static constexpr double CursorDelaySeconds = 0.4;
    static constexpr double EventTimerSeconds = 60;
    // Must match the number of items the view lays out in a row, since FillChain uses it to drop
    // the arrow at each row's end.
    static constexpr int ItemsPerRow = 4;
    static constexpr float PlantableLensSize = 6;
    static constexpr const char* ChestIcon = "UI/R6_UI_Assets/Art/Gacha/Small/art_gacha_small_free_1_soil_open";

    static void Describe(Fields<MergeObjectChainViewModel>& fields);

    // Shows another object's chain on the same form.
    void SetMergeObjectChain(const std::string& id);

    StringProperty ObjectNameAndLevel;
    // Zero-based row in MergeChainProductList, or -1 for none.
    IntProperty MergeChainCursor{-1};
    ViewModelList<MergeChainItemViewModel> MergeChainProductList;
    ViewModelList<MergeObjectSourceListItemViewModel> MergeObjectSourceList;
    ViewModelList<SpawnRewardItemViewModel> SpawnerRewardList;
    BoolProperty ShowSocialTimer;
    // True only for spawners, the one case in which SpawnerRewardList is filled.
    BoolProperty ShowProducedMergeObjects;
    StringProperty SocialTimerText;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    void StartEventTimer(const MergeObjectDefinition& definition);
    void FillChain(const MergeObjectDefinitions& chain);
    void FillSources(const std::string& id, int level);
    void FillProducts(const MergeObjectDefinition& spawner, int level);
    std::string SourceTitle(const std::string& name, int level) const;
    void ShowPlantableOnIsland(const std::string& plantableId);

    IMergeLookup* _merge = nullptr;
    IContentDiscoveryService* _discovery = nullptr;
    // This and _contexts can be null.
    ILTEService* _events = nullptr;
    IGameContextManager* _contexts = nullptr;
    IMergeObjectSourceService* _sources = nullptr;
    IPlantableService* _plantables = nullptr;
    IAnimalService* _animals = nullptr;
    INodeService* _nodes = nullptr;
    IForms* _forms = nullptr;
    ILocalizationService* _texts = nullptr;

    MergeObjectDefinitionPtr _definition;
    // One-based, so the object's row in the chain is _level - 1.
    int _level = 0;
    // Holds the cursor delay and the event timer of the object now shown.
    SubscriptionGroup _shown{*this};
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/staticdata/GameContextDefinition.h"
#include "engine/sound/SoundSystem.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAnimalService;
class IAudioProducer;
class IDialog;
class IGameTimeService;
class IGeneratorService;
class IGroupService;
class IMergeLookup;
class IPermissionService;
class IPlantableService;
class ISceneFlow;
class IServerAPI;
class ISharedContextUtil;
class ISharedPlayerService;
class IStoreService;
class ITaskChainService;
class ITovrelRewardLadderService;
class ITovrelService;
class TelemetryAPI;

// The row of buttons at the bottom of the island: it moves the player between the island, the board and the forms
// over them, shows a count on each button whose content has news, keeps the island's music and ambience going, and
// tells the rest of the game which layer has the focus. Anything can send it to a layer.
class NavigationViewModel final : public ViewModelBase {
public:
    static constexpr const char* GameAmbiencePathDay = "AmbienceIdleDay";
    static constexpr const char* GameAmbiencePathNight = "AmbienceIdleNight";
    static constexpr const char* GameMusicPath = "MusicBackgroundIdle";
    static constexpr const char* DopplerParam = "Volume-EQ Ducking";

    static void Describe(Fields<NavigationViewModel>& fields);

    void OpenFtueLayer();
    void OpenIdleLayer();
    void OpenSocialLayer();
    void OpenMergeLayer();
    void OpenTasksLayer();
    void OpenAnimalLayer();
    void OpenMergeStorageLayer();
    void OpenStoreLayer();
    void OpenRealTreeImpactForm();
    void ItemDroppedOnStorage();

    ViewProperty<FocusTarget> NavigationFocusTarget;
    ViewProperty<std::vector<std::string>> Permissions;
    BoolProperty BeeBotAvailable;
    BoolProperty InactivePlantableAvailable;
    BoolProperty NewGeneratorsCompleteBadgeEnabled;
    StringProperty NewGeneratorsCompleteQuantity;
    BoolProperty NewTasksNotificationBadgeEnabled;
    StringProperty NewTasksQuantity;
    BoolProperty MergeLayerNotificationBadgeEnabled;
    StringProperty NewItemsQuantityInMergeLayer;
    BoolProperty AnimalCollectionNotificationBadgeEnabled;
    StringProperty NewAnimalsQuantity;
    BoolProperty SocialRewardAvailable;
    BoolProperty StoreLayerNotificationBadgeEnabled;
    BoolProperty ConnectionUnstable;
    BoolProperty RealTreeImpactSelected;
    BoolProperty RealTreeAvailable;
    StringProperty RealTreeIcon;
    FloatProperty RealTreeCurrency;
    BoolProperty ShowRealTree;
    BoolProperty ShowImpact; // the tab that holds the daily tasks, the pledge and the trees, once one is open
    BoolProperty NewTreesBadgeEnabled;
    StringProperty NewTreesQuantity;
    BoolProperty PledgeNotificationEnabled;
    BoolProperty ShowStorageButton;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void SubscribeToBadges();
    void SubscribeToTreePoints();
    void UpdatePermissions();
    void UpdateNewTreesBadge();
    void UpdateTasksBadge();
    void UpdateMergeBadge();
    void UpdateAnimalsBadge();
    void UpdateStoreBadge();
    void UpdateInactivePlantables();
    void SetBeeBotBadge(bool beeBotIsRoaming);
    void CheckSocialRewardBadge();
    void CheckPledgeAvailabilityBadge();
    void UpdateTreeProgress(double treePoints);
    void UpdateDayNightAmbience();
    void ChangeFocusTarget(FocusTarget target);
    void DoTransition(const ForceNavigationChangeEvent& event);
    void DoSceneTransition(FocusTarget targetLayer, GameScene scene);
    void OpenFormLayer(FocusTarget targetLayer, FormType form);
    void OnNewGeneratorsCompleteInIdle();
    void ShowGeneratorsBadge(int count);
    void UpdateStorageButton(FocusTarget targetLayer);
    FocusTarget HomeLayer() const;
    void PublishFocus(FocusTarget target) const;
    void ReportFocusTag(FocusTarget target) const;

    ISceneFlow* _sceneFlow = nullptr;
    IForms* _forms = nullptr;
    TelemetryAPI* _telemetry = nullptr;
    IDialog* _dialog = nullptr;
    IPermissionService* _permissions = nullptr;
    ITaskChainService* _tasks = nullptr;
    IMergeLookup* _merge = nullptr;
    IAnimalService* _animals = nullptr;
    IPlantableService* _plantables = nullptr;
    IGroupService* _groups = nullptr;
    IStoreService* _store = nullptr;
    IAudioProducer* _audio = nullptr;
    ISharedContextUtil* _sharedContext = nullptr;
    ISharedPlayerService* _sharedPlayer = nullptr;
    ITovrelService* _tovrel = nullptr;
    ITovrelRewardLadderService* _ladder = nullptr;
    IGeneratorService* _generators = nullptr;
    IGameTimeService* _gameTime = nullptr;
    IServerAPI* _server = nullptr;

    GameScene _currentScene = GameScene::IdleLayer;
    // The layer that the store was opened over, whose tab lights again when the store closes.
    FocusTarget _layerUnderStore = FocusTarget::IdleLayer;
    SoundGuid _backgroundAmbienceGuid;
    SoundGuid _backgroundMusicGuid;
    int _newGeneratorsCompleteInIdle = 0;
    bool _isRealTreeAvailable = false;
    bool _isPledgeAvailable = false;
};

} // namespace vallowyn

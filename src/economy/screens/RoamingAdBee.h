#pragma once

#include <functional>
#include <string>

#include "engine/templates/Template.h"
#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IContextualPlayerService;
class IForms;
class IVIPService;

// Follows the ad-hoc offer now on the island, which the bee carries.
class RoamingEntityAdViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<RoamingEntityAdViewModel>& fields);

    void OnSelected();

    StringProperty AdHocGuid; // empty while there is no offer

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    IForms* _forms = nullptr;
    IContextualPlayerService* _player = nullptr;
};

// What a bee is made with: how long it stays, the offer it carries, and what a tap on it does.
struct AdBeeState {
    float DespawnTime = 0; // seconds
    std::string AdHocGuid;
    std::function<void()> ClickCallback;
};

// One bee: a tap opens its offer, and it leaves by itself after a while. The offer stays until its own time is up.
class AdBeeViewModel final : public ViewModelWith<AdBeeState> {
public:
    using State = AdBeeState;

    static void Describe(Fields<AdBeeViewModel>& fields);

    void OnSelected();

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    IForms* _forms = nullptr;
};

// Flies the bee straight ahead.
class AdBeeView final : public View<AdBeeViewModel> {
public:
    static void Describe(Fields<AdBeeView>& fields);

    float BeeSpeed = 0.5f; // scene units a second

private:
    void OnUpdate(float deltaTime) override;
};

// Sends a bee across the island while an offer is there, from one of two sides at random, in VIP colours for a VIP.
class RoamingEntityBinding final : public PropertyBinding<std::string> {
public:
    static constexpr float SideTurnDegrees = 90;

    static void Describe(Fields<RoamingEntityBinding>& fields);

    Template BeeTemplate;
    Template VipTemplate;
    Handle<GameObject> TargetLeft;
    Handle<GameObject> TargetRight;
    float SpawnPositionY = 6;
    float DespawnTime = 20;

private:
    void OnCreated() override;
    void PropertyUpdated(const std::string& adHocGuid) override;
    void Spawn(const std::string& adHocGuid);
    void RemoveBee();

    IVIPService* _vip = nullptr;
    Handle<GameObject> _bee;
};

} // namespace vallowyn

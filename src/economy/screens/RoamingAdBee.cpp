/*
 * Sends a bee carrying an ad offer across the scene and opens the offer when it is tapped. A guid
 * on the player model is mirrored into a view model property, and the binding turns a guid into a
 * spawned bee, or removes the bee when the guid is empty. The bee's own view model runs its timer
 * and handles the tap, but the binding owns the object: both paths end in the callback that the
 * binding put into the bee's state.
 */
#include "economy/screens/RoamingAdBee.h"

#include <glm/gtc/quaternion.hpp>

#include "base/async/FrameLoop.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "economy/screens/AdScreenViewModels.h"

namespace vallowyn {
namespace {

constexpr Logger RoamingAdBeeLog("RoamingAdBee");

void OpenOffer(IForms& forms, const std::string& adHocGuid) {
    // An empty guid is logged and no form opens; the callers need no check of their own.
    if (adHocGuid.empty()) return RoamingAdBeeLog.Error("null adhoc guid");
    forms.Open(FormType::AdHocAdForm, AdHocAdState{.Guid = adHocGuid});
}

} // namespace

void RoamingEntityAdViewModel::Describe(Fields<RoamingEntityAdViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("AdHocGuid", &RoamingEntityAdViewModel::AdHocGuid)
        .Command("OnSelected", &RoamingEntityAdViewModel::OnSelected);
}

void RoamingEntityAdViewModel::Register(ServiceContainer& services) {
    _forms = &services.Require<IForms>();
    _player = &services.Require<IContextualPlayerService>();
}

void RoamingEntityAdViewModel::Initialize(const UserReadGuard&) {
    _player->GetPlayer()->AdHocAdGuid.Subscribe(*this, [this](const std::string& guid) { AdHocGuid.Set(guid); });
}

void RoamingEntityAdViewModel::OnSelected() {
    OpenOffer(*_forms, AdHocGuid.Value());
}

void AdBeeViewModel::Describe(Fields<AdBeeViewModel>& fields) {
    fields.Base<ViewModelBase>().Command("OnSelected", &AdBeeViewModel::OnSelected);
}

void AdBeeViewModel::Register(ServiceContainer& services) {
    _forms = &services.Require<IForms>();
}

void AdBeeViewModel::Initialize(const UserReadGuard&) {
    // The delay is read when the timer is set up, so the state must be in place before this runs.
    // The callback is copied out of the state first, since running it destroys the bee.
    After(*this, CurrentState().DespawnTime, [this] {
        if (const auto remove = CurrentState().ClickCallback) remove();
    });
}

// The bee goes in either case, so that a broken one is not left on the island.
void AdBeeViewModel::OnSelected() {
    // Copied, not referenced: the callback destroys the bee, and the guid and the callback itself
    // must outlive that.
    const State state = CurrentState();
    OpenOffer(*_forms, state.AdHocGuid);
    if (state.ClickCallback) state.ClickCallback();
}

void AdBeeView::Describe(Fields<AdBeeView>& fields) {
    fields.Base<ViewBase>().Field("beeSpeed", &AdBeeView::BeeSpeed);
}

void AdBeeView::OnUpdate(float deltaTime) {
    GameObject& bee = Object();
    const glm::vec3 forward = bee.Rotation() * glm::vec3(0, 0, 1);
    // Scaled by the frame time, so the speed does not depend on the frame rate. At the default 0.5
    // units a second and 20 seconds of life, a bee covers 10 units.
    bee.SetPosition(bee.Position() + forward * (BeeSpeed * deltaTime));
}

void RoamingEntityBinding::Describe(Fields<RoamingEntityBinding>& fields) {
    using Self = RoamingEntityBinding;
    fields.Base<PropertyBindingBase>()
        .Field("template", &Self::BeeTemplate)
        .Field("vipTemplate", &Self::VipTemplate)
        .Field("targetTransformLeft", &Self::TargetLeft)
        .Field("targetTransformRight", &Self::TargetRight)
        .Field("spawnPositionY", &Self::SpawnPositionY)
        .Field("despawnTime", &Self::DespawnTime);
}

void RoamingEntityBinding::OnCreated() {
    _vip = Resolve<IVIPService>();
}

void RoamingEntityBinding::PropertyUpdated(const std::string& adHocGuid) {
    if (adHocGuid.empty()) return RemoveBee();
    Spawn(adHocGuid);
}

void RoamingEntityBinding::Spawn(const std::string& adHocGuid) {
    // Keeps it to one bee at a time. It also comes before the checks below, so a missing template
    // or target leaves no bee rather than the old one with an outdated offer.
    RemoveBee();
    const bool fromLeft = Random::Shared().Below(2) == 0;
    const Handle<GameObject>& target = fromLeft ? TargetLeft : TargetRight;
    const bool isVip = _vip && _vip->GetVIP()->IsVIPActive();
    // A VIP without a VIP template gets the ordinary bee.
    const Template& look = isVip && VipTemplate ? VipTemplate : BeeTemplate;
    if (!look || !target) return;

    GameObject& bee = look.Instantiate(&Object());
    const glm::vec3 start = target->Position();
    // The target gives only x and z; the height is always SpawnPositionY.
    bee.SetPosition({start.x, SpawnPositionY, start.z});
    // Forward is +Z, so a turn of +90 degrees about Y sends a bee from the left along +X, and -90
    // sends one from the right along -X.
    const float turn = glm::radians(fromLeft ? SideTurnDegrees : -SideTurnDegrees);
    bee.SetRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)));
    _bee = Handle<GameObject>(bee);
    MessageBroker::Default().Publish(BeeBotRoaming{.BeeBotIsRoaming = true});

    if (auto* view = bee.GetComponent<AdBeeView>()) {
        view->SetRawState(AdBeeState{
            .DespawnTime = DespawnTime, .AdHocGuid = adHocGuid, .ClickCallback = Guard([this] { RemoveBee(); })});
        view->NotifyAboutChanges();
    }
}

void RoamingEntityBinding::RemoveBee() {
    // Nothing is published when there was no bee, so listeners are not told of an end without a
    // start.
    if (!_bee) return;
    _bee->Destroy();
    _bee = {};
    MessageBroker::Default().Publish(BeeBotRoaming{.BeeBotIsRoaming = false});
}

} // namespace vallowyn

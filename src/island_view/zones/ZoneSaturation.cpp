/*
 * Links zone progress to the look of the ground and the nodes, and zone messages to animations.
 * WorldSaturationGradientListener drives the ZoneSaturation components: it hands them their
 * services, has each choose its pair of saturation maps, and later has them pass those maps on to
 * their nodes. That order matters, because the nodes are coloured from the maps stored in the
 * zone. ZoneAnimationListener works separately, turning RevealZone and TriggerPhaseUpdate into
 * animator triggers, and ZoneSaturation publishes the message that tells of the reveal's end.
 */
#include "island_view/zones/ZoneSaturation.h"

#include "base/async/Task.h"
#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/nodes/NodePlacement.h"
#include "island_view/nodes/NodeStage.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

constexpr Logger ZoneSaturationLog("ZoneSaturation");

} // namespace

void ZoneSaturation::Describe(Fields<ZoneSaturation>& fields) {
    fields.Field("zone", &ZoneSaturation::Zone)
        .Field("zoneId", &ZoneSaturation::ZoneId)
        .Field("tint", &ZoneSaturation::Tint)
        .Field("zoneTransform", &ZoneSaturation::ZoneTransform)
        .Field("saturationMapZones", &ZoneSaturation::SaturationMapZones)
        .Command("ZoneUnveiled", &ZoneSaturation::ZoneUnveiled);
}

void ZoneSaturation::Initialize(IZoneService& zoneService, ISetPieceService& setPieceService,
                                NodeLocator* nodeLocator) {
    // The pointers are kept without ownership, so the services and the locator have to outlive
    // this component. The locator may be null, in which case the nodes are left alone.
    _zoneService = &zoneService;
    _setPieceService = &setPieceService;
    _nodeLocator = nodeLocator;
}

// The ground is drawn in several pieces, so every piece below the zone's ground object takes the maps.
void ZoneSaturation::InitializeZoneSaturation() {
    // The progress serves directly as the index of the current map; without the service the zone
    // is drawn as at the start.
    _zoneSatMapIndex = _setPieceService ? _setPieceService->GetActiveSetPieceGroupProgressForZone(Zone) : 0;
    // Cleared because this runs again when the zone is unlocked.
    _zoneMaterials.clear();
    if (ZoneTransform)
        for (SpriteRenderer* sprite : ZoneTransform->GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
            for (const MaterialPtr& material : sprite->OwnMaterials())
                if (material && material->ShaderName().find(MapShaderName) != std::string::npos)
                    _zoneMaterials.push_back(material);
    _satMapA = GetSatMapAtIndex(_zoneSatMapIndex);
    // With four maps and a progress of 1, A is map 1 and B is map 2. With a progress of 3, A is
    // map 3 and B asks for index 4, which yields map 3 again.
    _satMapB = GetSatMapAtIndex(_zoneSatMapIndex + 1);
    // The blend is reset together with the maps, so a new pair starts at its beginning.
    _satMapLepValue = 0;
    SetSaturationMapTextures(_zoneMaterials, _satMapA, _satMapB);
    SetSaturationMapLerpValue(_zoneMaterials, _satMapLepValue);
}

// A fully restored zone asks for the map after its last one; that is its last map, and no mistake.
PicturePtr ZoneSaturation::GetSatMapAtIndex(int index) const {
    // A zone without maps gets null and logs nothing; this also keeps back() below from being
    // called on an empty list.
    if (SaturationMapZones.empty()) return nullptr;
    const int count = int(SaturationMapZones.size());
    if (index >= 0 && index < count) return SaturationMapZones[std::size_t(index)];
    // With four maps, index 4 passes silently, while 5 or -1 is logged; all three get the last
    // map.
    if (index != count) ZoneSaturationLog.Error("World gradient doesn't have satMap texture defined for: {}", index);
    return SaturationMapZones.back();
}

void ZoneSaturation::SetSaturationMapTextures(const std::vector<MaterialPtr>& materials, const PicturePtr& a,
                                              const PicturePtr& b) {
    for (const MaterialPtr& material : materials) {
        material->SetPicture(Material::SaturationMapA, a);
        material->SetPicture(Material::SaturationMapB, b);
    }
}

void ZoneSaturation::SetSaturationMapLerpValue(const std::vector<MaterialPtr>& materials, float progress) {
    for (const MaterialPtr& material : materials) material->SetFloat(Material::SaturationMapBlend, progress);
}

// Gives a node's material the same maps and blend as the ground. It reads the stored values when
// it is called, so InitializeZoneSaturation has to run first, or the maps are still null.
void ZoneSaturation::UpdateMaterial(Material& material) const {
    material.SetPicture(Material::SaturationMapA, _satMapA);
    material.SetPicture(Material::SaturationMapB, _satMapB);
    material.SetFloat(Material::SaturationMapBlend, _satMapLepValue);
}

void ZoneSaturation::InitializeLockedMaterial() const {
    if (!Tint) return;
    const auto zone = _zoneService ? _zoneService->GetZone(ZoneId) : nullptr;
    // The tint goes away only for a zone known to be unlocked; a missing service or an unknown
    // zone counts as locked.
    Tint->SetActive(!(zone && zone->Unlocked));
}

// Visits the stages of the viewable nodes and passes on whether each is saturated. Nodes with an
// empty id, no placement or no stage are passed over, so a node whose view isn't ready at the time
// of the call is not coloured by it.
template <class Apply>
void ZoneSaturation::ForEachViewableNode(Apply apply) const {
    if (!_setPieceService || !_nodeLocator) return;
    for (const auto& [nodeId, saturated] : _setPieceService->GetPlayerViewableNodesInZone(Zone)) {
        if (nodeId.empty()) continue;
        NodePlacement* placement = _nodeLocator->GetNodePlacement(nodeId);
        if (placement && placement->NodeStage) apply(*placement->NodeStage, saturated);
    }
}

// Sets the nodes' state for a fresh start, where UpdateNodes goes through the stage's lerping
// variant for a change during play. Both hand the stage a callback, so that the stage decides
// which materials receive the zone's maps.
void ZoneSaturation::InitializeNodes() {
    ForEachViewableNode([this](NodeStage& stage, bool saturated) {
        stage.InitializeSaturation([this](Material& material) { UpdateMaterial(material); }, saturated);
    });
}

void ZoneSaturation::UpdateNodes() {
    ForEachViewableNode([this](NodeStage& stage, bool saturated) {
        stage.UpdateSaturationWithLerp([this](Material& material) { UpdateMaterial(material); }, saturated);
    });
}

void ZoneSaturation::ZoneUnveiled() const {
    // The qualified name is needed because inside the class ZoneUnveiled means this method, not
    // the message.
    MessageBroker::Default().Publish(vallowyn::ZoneUnveiled{ZoneId});
}

void WorldSaturationGradientListener::Describe(Fields<WorldSaturationGradientListener>& fields) {
    fields.Field("zones", &WorldSaturationGradientListener::Zones);
}

// Each message waits five frames, so that the node views have taken their placements and shown their stages.
void WorldSaturationGradientListener::OnFirstRun() {
    auto* zoneService = Resolve<IZoneService>();
    auto* setPieceService = Resolve<ISetPieceService>();
    // Without both services nothing is coloured and no message is listened to.
    if (!zoneService || !setPieceService) return;
    auto* locator = ServiceLocator::Get<NodeLocator>();
    for (const Handle<ZoneSaturation>& zone : Zones)
        if (zone) zone->Initialize(*zoneService, *setPieceService, locator);
    for (const Handle<ZoneSaturation>& zone : Zones) {
        if (!zone) continue;
        zone->InitializeZoneSaturation();
        zone->InitializeLockedMaterial();
    }
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<IdleLayerLoaded>(*this, [this](const IdleLayerLoaded&) {
        // Handles are tested again inside the delayed work, since a zone may have gone during the
        // five frames.
        AfterFrames(*this, 5, [this] {
            for (const Handle<ZoneSaturation>& zone : Zones)
                if (zone) zone->InitializeNodes();
        });
    });
    broker.Subscribe<ZoneUnlocked>(*this, [this](const ZoneUnlocked& unlocked) {
        // The id is copied because the message is only a reference and may not last until the
        // delayed call.
        AfterFrames(*this, 5, [this, id = unlocked.ZoneId] {
            for (const Handle<ZoneSaturation>& zone : Zones)
                if (zone && zone->ZoneId == id) {
                    // The maps are chosen anew before the nodes, which copy them.
                    zone->InitializeZoneSaturation();
                    zone->InitializeNodes();
                    return;
                }
        });
    });
    broker.Subscribe<SetPieceStarted>(*this, [this](const SetPieceStarted&) {
        AfterFrames(*this, 5, [this] {
            // Only the nodes are updated here; the ground keeps the maps chosen at load or at the
            // last unlock.
            for (const Handle<ZoneSaturation>& zone : Zones)
                if (zone) zone->UpdateNodes();
        });
    });
}

void ZoneAnimationListener::Describe(Fields<ZoneAnimationListener>& fields) {
    fields.Field("zoneId", &ZoneAnimationListener::ZoneId)
        .Field("animator", &ZoneAnimationListener::ZoneAnimator)
        .Field("audioEventName", &ZoneAnimationListener::AudioEventName)
        .Field("phaseTriggerNames", &ZoneAnimationListener::PhaseTriggerNames)
        .Field("unveilingTriggerNames", &ZoneAnimationListener::UnveilingTriggerNames)
        .Field("delayMs", &ZoneAnimationListener::DelayMs);
}

void ZoneAnimationListener::OnCreated() {
    // The animator rests until the first reveal or phase update; SetTriggers switches it on and
    // nothing here switches it off again.
    if (ZoneAnimator) ZoneAnimator->SetEnabled(false);
    _audioProducer = Resolve<IAudioProducer>();
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<RevealZone>(*this, [this](const RevealZone& reveal) {
        // Listeners of other zones get the same message, hence the id test. The task is discarded
        // because the handler doesn't wait for the animation.
        if (reveal.ZoneId == ZoneId) (void)SetTriggers(*this, *this, UnveilingTriggerNames);
    });
    broker.Subscribe<TriggerPhaseUpdate>(*this, [this](const TriggerPhaseUpdate& phase) {
        if (phase.ZoneId == ZoneId) (void)SetTriggers(*this, *this, PhaseTriggerNames);
    });
}

// The triggers are taken by value, so the coroutine holds its own copy across the delay.
Task<> ZoneAnimationListener::SetTriggers(Scope&, ZoneAnimationListener& self, std::vector<std::string> triggers) {
    // Enabled before the delay: with a DelayMs of 500 the animator runs at once, while the sound
    // and the triggers follow half a second later.
    if (self.ZoneAnimator) self.ZoneAnimator->SetEnabled(true);
    if (self.DelayMs > 0) co_await Delay(self.DelayMs);
    // Reveal and phase update share this one sound, which plays even when there is no animator.
    if (self._audioProducer && !self.AudioEventName.empty())
        self._audioProducer->PlayAudioEventByName(self.AudioEventName);
    // Tested again because the animator may have gone during the delay.
    if (!self.ZoneAnimator) co_return;
    for (const std::string& trigger : triggers) self.ZoneAnimator->SetTrigger(trigger);
}

} // namespace vallowyn

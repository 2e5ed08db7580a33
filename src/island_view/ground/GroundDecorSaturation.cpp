/*
 * Sets the saturation of a zone's sprites from the progress of its active set-piece group. On the
 * first run the component puts one shared material on the sprites and subscribes to four events,
 * each of which leads to a refresh on the next frame. Without a set-piece service the sprites keep
 * their own materials and nothing is subscribed.
 */
#include "island_view/ground/GroundDecorSaturation.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/progression/TaskEvents.h"
#include "core/services/ServiceContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {

void GroundDecorSaturation::Describe(Fields<GroundDecorSaturation>& fields) {
    fields.Field("zone", &GroundDecorSaturation::Zone).Field("steps", &GroundDecorSaturation::Steps);
}

// One material serves every sprite of the zone, so that one change greys or colours them all.
void GroundDecorSaturation::OnFirstRun() {
    if (!Resolve<ISetPieceService>()) return;
    _material = std::make_shared<Material>("GroundDecor");
    for (SpriteRenderer* sprite : Object().GetComponentsInChildren<SpriteRenderer>()) sprite->SetMaterials({_material});
    // Waiting a frame means the result does not depend on whether the service hears the same event
    // before or after this component.
    const auto later = [this](const auto&) { OnNextFrame(*this, [this] { Refresh(); }); };
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<SetPieceStarted>(*this, later);
    broker.Subscribe<SetPieceGroupCompleted>(*this, later);
    broker.Subscribe<TaskChainCompletedEvent>(*this, later);
    broker.Subscribe<ZoneUnlocked>(*this, later);
    Refresh();
}

void GroundDecorSaturation::Refresh() {
    auto* setPieces = Resolve<ISetPieceService>();
    if (!setPieces || !_material) return;
    const int progress = setPieces->GetActiveSetPieceGroupProgressForZone(Zone);
    // Progress 2 of 3 steps gives about 0.67. Steps of 0 counts as 1, which avoids a division by
    // zero, and progress beyond the last step stays at 1.
    _material->SetFloat(Material::Saturation, std::clamp(float(progress) / float(std::max(Steps, 1)), 0.f, 1.f));
}

} // namespace vallowyn

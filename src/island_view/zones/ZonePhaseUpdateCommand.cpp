/*
 * Runs the camera moves and the zone's effect as one coroutine, in which each wait holds back the
 * next step. The effect reports back through a flag that the ShockwaveFinished handler sets and
 * WaitUntil watches.
 */
#include "island_view/zones/ZonePhaseUpdateCommand.h"

#include <memory>
#include <utility>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/island/IZoneService.h"
#include "contracts/ui/NavigationEvents.h"
#include "island_view/camera/FocusAndZoomNodeCommand.h"
#include "island_view/effects/IslandEffectEvents.h"

namespace vallowyn {

ZonePhaseUpdateCommand::ZonePhaseUpdateCommand(std::string nodeId, std::string zoneId)
    : _nodeId(std::move(nodeId)), _zoneId(std::move(zoneId)) {}

Task<> ZonePhaseUpdateCommand::Play() {
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(ForceNavigationChangeEvent{FocusTarget::IdleLayer});
    std::make_shared<FocusAndZoomNodeCommand>(_nodeId, FocusTarget::IdleLayer, WideLensSize, ZoomSeconds, false)
        ->Execute();
    // The 600 milliseconds match the zoom's 0.6 seconds, so the phase starts with the camera in
    // place.
    co_await Delay(SettleMilliseconds);

    // Subscribed before the trigger is published, so that even an immediate answer is caught.
    broker.Subscribe<ShockwaveFinished>(*this, [this] { _hasShockwavePassed = true; });
    broker.Publish(TriggerPhaseUpdate{_zoneId});
    co_await WaitUntil([this] { return _hasShockwavePassed; });

    std::make_shared<FocusAndZoomNodeCommand>(_nodeId, FocusTarget::IdleLayer, CloseLensSize, ZoomSeconds, true)
        ->Execute();
    co_await Delay(SettleMilliseconds);
}

} // namespace vallowyn

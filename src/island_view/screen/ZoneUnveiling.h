#pragma once

#include <optional>
#include <string>

#include "contracts/island/IslandScreenEvents.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

class IZoneService;

// The two camera sequences of the island screen: the unveiling of a zone that has just opened, which flies out to the
// zone, lets its reveal play and flies back in as one turn of the UI queue; and the first pan after the island has
// loaded, to the node whose set-piece task promises the most experience.
class ZoneUnveiling final : public CommandBase {
public:
    static constexpr float RevealLensSize = 18;
    static constexpr float PlayLensSize = 6;
    static constexpr float ZoomSeconds = 0.6f;
    static constexpr float InitialPanSeconds = 2;

    ZoneUnveiling(std::string zoneId, std::string focusNodeId)
        : _zoneId(std::move(zoneId)), _focusNodeId(std::move(focusNodeId)) {}

    // Asks the UI queue for the unveiling. While another unveiling waits or runs, the queue drops this one.
    static void Queue(IZoneService& zones, const std::string& zoneId);

    // Where the first pan goes, if anywhere.
    static std::optional<ForceCameraToPositionEvent> FindActiveInitialNode();

private:
    void OnExecute() override;
    void FlyBackIn();

    std::string _zoneId;
    std::string _focusNodeId;
};

} // namespace vallowyn

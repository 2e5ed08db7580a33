#pragma once

#include <string>

#include "base/async/Task.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// A zone's phase update as the story stages it: the camera draws back over the node so that the whole zone is seen,
// the zone plays its next phase, and once the update's shock wave has passed the camera closes in on the node and the
// player may move it again. It never ends while the shock wave has not come.
class ZonePhaseUpdateCommand final : public CommandBase {
public:
    // A larger lens sees more of the island.
    static constexpr float WideLensSize = 15;
    static constexpr float CloseLensSize = 6;
    static constexpr float ZoomSeconds = 0.6f;
    static constexpr double SettleMilliseconds = 600;

    ZonePhaseUpdateCommand(std::string nodeId, std::string zoneId);

private:
    void OnExecute() override { FinishWith(Play()); }
    Task<> Play();

    std::string _nodeId;
    std::string _zoneId;
    bool _hasShockwavePassed = false;
};

} // namespace vallowyn

/*
 * Fills two detail panels of the island screen through bound properties. Set hands a panel its
 * data, while SetActive or SetSelected shows it, so the data should be set first. Quennow's panel
 * closes through the callback in its data.
 */
#include "island_view/nodes/NodeDetailPanels.h"

#include <string>

#include "contracts/island/IZoneService.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

LockedNodeDetailViewModel::LockedNodeDetailViewModel() : _zones(Require<IZoneService>()) {}

void LockedNodeDetailViewModel::Describe(Fields<LockedNodeDetailViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("UnlockLevel", &LockedNodeDetailViewModel::UnlockLevel)
        .Property("UnlockDescription", &LockedNodeDetailViewModel::UnlockDescription)
        .Property("ShowView", &LockedNodeDetailViewModel::ShowView);
}

void LockedNodeDetailViewModel::Set(const Data& data) {
    _data = data;
    // Without a node the level is 0 and the text reads "(Reach Player Level 0 to Unlock)". Level
    // 12 gives "12" in both properties.
    const std::string level = std::to_string(data.Node ? _zones.GetNodeUnlockLevel(data.Node->NodeId) : 0);
    UnlockLevel.Set(level);
    UnlockDescription.Set("(Reach Player Level " + level + " to Unlock)");
}

QuennowDetailViewModel::QuennowDetailViewModel() : _telemetry(Require<TelemetryAPI>()) {}

void QuennowDetailViewModel::Describe(Fields<QuennowDetailViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("IsActive", &QuennowDetailViewModel::IsActive)
        .Command("Deselect", &QuennowDetailViewModel::Deselect);
}

void QuennowDetailViewModel::SetSelected(bool selected) {
    // Closing passes false and logs nothing.
    if (selected) _telemetry.LogTelemetry(TagEvent::QuennowClicked);
    IsActive.Set(selected);
}

void QuennowDetailViewModel::Deselect() {
    // Calling an empty std::function throws, so a command that comes before Set is ignored.
    if (_data.OnDeselect) _data.OnDeselect();
}

} // namespace vallowyn

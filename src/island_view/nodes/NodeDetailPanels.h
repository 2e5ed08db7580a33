#pragma once

#include <functional>
#include <memory>

#include "contracts/island/NodeModel.h"
#include "contracts/ui/IActiveControl.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IZoneService;
class TelemetryAPI;

struct LockedNodeDetailData {
    std::shared_ptr<NodeModel> Node;
};

// The panel of a node that the player's level still locks: it names the level that opens it.
class LockedNodeDetailViewModel final : public UiViewModel, public IActiveControl {
public:
    using Data = LockedNodeDetailData;

    LockedNodeDetailViewModel();

    static void Describe(Fields<LockedNodeDetailViewModel>& fields);

    void Set(const Data& data);
    void SetActive(bool active) override { ShowView.Set(active); }

    StringProperty UnlockLevel;
    StringProperty UnlockDescription;
    BoolProperty ShowView;

private:
    IZoneService& _zones;
    Data _data;
};

struct QuennowDetailData {
    std::function<void()> OnDeselect;
};

// The panel of the great tree Quennow. Each time it opens, the tap is counted.
class QuennowDetailViewModel final : public ViewModelBase {
public:
    using Data = QuennowDetailData;

    QuennowDetailViewModel();

    static void Describe(Fields<QuennowDetailViewModel>& fields);

    void Set(const Data& data) { _data = data; }
    void SetSelected(bool selected);
    // The panel's close control.
    void Deselect();

    BoolProperty IsActive;

private:
    void Initialize(const UserReadGuard&) override { IsActive.Set(false); }

    Data _data;
    TelemetryAPI& _telemetry;
};

} // namespace vallowyn

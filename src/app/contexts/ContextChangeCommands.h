#pragma once

#include "core/commands/CommandBase.h"

namespace vallowyn {

class IDevice;
class IDialog;

// Holds the context change until the player has accepted the terms of service and the privacy policy, once per
// account. The pop-up offers no way to refuse.
class ShowLicenseAgreementCommand final : public CommandBase {
private:
    void OnExecute() override;
};

// Warns before large downloads over mobile data, or with no network at all. The player goes on or quits the game;
// where closing is allowed, cancelling fails the step instead.
class CheckWifiConnectionBeforeDownloadCommand final : public CommandBase {
public:
    CheckWifiConnectionBeforeDownloadCommand(bool canCloseWithoutContinuing, const IDevice& device);

private:
    void OnExecute() override;

    bool _canCloseWithoutContinuing;
    const IDevice& _device;
    IDialog* _dialog;
};

// Chooses the graphics quality once per account, by the graphics device: lower on the devices known to struggle.
class CheckPerformanceModeCommand final : public CommandBase {
public:
    static constexpr int StrugglingDeviceQuality = 2;
    static constexpr int OtherDeviceQuality = 4;

    explicit CheckPerformanceModeCommand(const IDevice& device) : _device(device) {}

private:
    void OnExecute() override;

    const IDevice& _device;
};

} // namespace vallowyn

/*
 * Declares a thin front to the device's notifications. Scheduling adds telemetry and a change from
 * delay to clock time, while the remaining calls go straight to the device object.
 */
#pragma once

#include <cstdint>
#include <string>

#include "backend/notifications/PlatformNotifications.h"
#include "contracts/backend/ILocalNotificationService.h"

namespace vallowyn {

class TelemetryAPI;

// Turns a delay into a notification on the device, and tells telemetry of it.
class NotificationService final : public Scope, public ILocalNotificationService {
public:
    NotificationService(TelemetryAPI& telemetry, INotificationCenter& center)
        : _telemetry(telemetry), _device(center) {}

    // Returns the device's own task, so whoever awaits this waits for the platform's set-up.
    Task<> Initialize() override { return _device.Initialize(); }
    int ScheduleLocalNotification(const std::string& sender, const std::string& topic, std::int64_t secondsOffset,
                                  const std::string& title, const std::string& body) override;
    void ClearAllScheduledLocalNotifications() override { _device.ClearAllScheduledLocalNotifications(); }
    void ClearAllNotifications() override { _device.ClearAllNotifications(); }
    void OpenNotificationSettings() override { _device.OpenNotificationSettings(); }
    bool HasApplicationPermission() const override { return _device.HasApplicationPermission(); }

private:
    TelemetryAPI& _telemetry;
    // Held by value, so it is built and destroyed with this object. The telemetry is only borrowed
    // and has to live longer.
    AndroidLocalNotificationService _device;
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <string>

namespace vallowyn {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 0;
};

struct DeviceNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;

    // Unix seconds on the device's own clock.
    std::int64_t FireTime = 0;
};

// The device's reminders, which appear while the game is not running.
class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;

    // Answers the new notification's id, which is never 0.
    virtual int Send(const DeviceNotification& notification, const std::string& channelId) = 0;
    virtual void Replace(int id, const DeviceNotification& notification, const std::string& channelId) = 0;
    virtual bool IsScheduled(int id) const = 0;

    virtual void Cancel(int id) = 0;
    virtual void CancelAllScheduled() = 0;

    // Also removes those that are already shown.
    virtual void CancelAll() = 0;

    virtual bool HasPermission() const = 0;
    virtual void OpenSettings() = 0;
};

} // namespace vallowyn

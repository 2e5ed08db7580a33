#pragma once

#include <cstdint>
#include <string>

#include "base/async/Task.h"

namespace vallowyn {

// Puts reminders on the device.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;

    virtual Task<> Initialize() = 0;

    // Answers the device's id for the notification.
    virtual int ScheduleLocalNotification(const std::string& sender, const std::string& topic,
                                          std::int64_t secondsOffset, const std::string& title,
                                          const std::string& body) = 0;

    virtual void ClearAllScheduledLocalNotifications() = 0;

    // Also removes those that are already shown.
    virtual void ClearAllNotifications() = 0;

    virtual void OpenNotificationSettings() = 0;
    virtual bool HasApplicationPermission() const = 0;
};

} // namespace vallowyn

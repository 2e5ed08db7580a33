#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/async/Task.h"

namespace vallowyn {

class INotificationCenter;

// One request to the device layer.
struct LocalNotificationContext {
    std::string Sender;
    std::string Topic;

    // Whether it replaces a pending notification of the same sender and topic, instead of joining it.
    bool UpdateNotification = false;

    std::string Title;
    std::string Body;
    std::string SmallIcon;
    std::string LargeIcon;

    // Unix seconds on the device's own clock.
    std::int64_t ScheduledTime = 0;
};

// The layer between the game's reminders and whatever shows them.
class IPlatformLocalNotificationService {
public:
    virtual ~IPlatformLocalNotificationService() = default;

    virtual Task<> Initialize() = 0;
    virtual bool HasApplicationPermission() const = 0;
    virtual int ScheduleLocalNotification(const LocalNotificationContext& context) = 0;
    virtual void ClearAllNotifications() = 0;
    virtual bool IsLocalNotificationScheduled(int id) const = 0;
    virtual void ClearAllScheduledLocalNotifications() = 0;
    virtual void OpenNotificationSettings() = 0;
};

// Sends notifications on the device's one channel, and remembers the latest of each sender and topic.
class AndroidLocalNotificationService final : public IPlatformLocalNotificationService {
public:
    explicit AndroidLocalNotificationService(INotificationCenter& center) : _center(center) {}

    // Cancels whatever an earlier run has left.
    Task<> Initialize() override;

    bool HasApplicationPermission() const override;
    int ScheduleLocalNotification(const LocalNotificationContext& context) override;
    void ClearAllNotifications() override;
    bool IsLocalNotificationScheduled(int id) const override;
    void ClearAllScheduledLocalNotifications() override;
    void OpenNotificationSettings() override;

    void CancelNotification(int id);

private:
    INotificationCenter& _center;
    std::map<std::string, int> _idsByReference;
};

// A device layer that only writes to the log.
class EditorLocalNotificationService final : public IPlatformLocalNotificationService {
public:
    Task<> Initialize() override { return CompletedTask(); }
    bool HasApplicationPermission() const override;
    int ScheduleLocalNotification(const LocalNotificationContext& context) override;
    void ClearAllNotifications() override;
    bool IsLocalNotificationScheduled(int) const override { return false; }
    void ClearAllScheduledLocalNotifications() override;

    // Stands in for the player's flipping the permission.
    void OpenNotificationSettings() override;

private:
    bool _hasPermission = false;
};

} // namespace vallowyn

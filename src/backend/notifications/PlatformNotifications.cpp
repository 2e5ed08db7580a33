/*
 * Carries notification requests to the device or, in the editor service, only to the log. The
 * Android service turns a request into a device notification and keeps the latest id for each
 * sender and topic, which decides whether a later request replaces that notification or joins it.
 * Both of its clearing methods empty this map along with the center.
 */
#include "backend/notifications/PlatformNotifications.h"

#include "core/logging/Logger.h"
#include "core/time/TimeHelper.h"
#include "sdk/NotificationCenter.h"

namespace vallowyn {
namespace {

constexpr Logger EditorLog("EditorLocalNotificationService");

constexpr const char* DefaultChannelId = "default_channel";
constexpr int DefaultImportance = 3;

} // namespace

Task<> AndroidLocalNotificationService::Initialize() {
    _center.RegisterChannel({DefaultChannelId, "Default Channel", "Generic notifications", DefaultImportance});
    // The ids live only in memory, so notifications of an earlier run could not be replaced from
    // here.
    ClearAllNotifications();
    return CompletedTask();
}

bool AndroidLocalNotificationService::HasApplicationPermission() const {
    return _center.HasPermission();
}

int AndroidLocalNotificationService::ScheduleLocalNotification(const LocalNotificationContext& context) {
    const DeviceNotification notification{context.Title, context.Body, context.SmallIcon, context.LargeIcon,
                                          context.ScheduledTime};
    // A pair seen for the first time gets the id 0, which stands for nothing sent yet. Through the
    // reference, a new id goes straight back into the map.
    int& id = _idsByReference[context.Sender + "/" + context.Topic];
    if (context.UpdateNotification && id != 0 && _center.IsScheduled(id)) {
        _center.Replace(id, notification, DefaultChannelId);
    } else {
        // Without the update flag an id already held is overwritten here: the earlier notification
        // is not cancelled, but no later request can replace it.
        id = _center.Send(notification, DefaultChannelId);
    }
    return id;
}

void AndroidLocalNotificationService::ClearAllNotifications() {
    _center.CancelAll();
    _idsByReference.clear();
}

bool AndroidLocalNotificationService::IsLocalNotificationScheduled(int id) const {
    return _center.IsScheduled(id);
}

void AndroidLocalNotificationService::ClearAllScheduledLocalNotifications() {
    _center.CancelAllScheduled();
    _idsByReference.clear();
}

void AndroidLocalNotificationService::OpenNotificationSettings() {
    _center.OpenSettings();
}

void AndroidLocalNotificationService::CancelNotification(int id) {
    // The map keeps the id; ScheduleLocalNotification asks IsScheduled before it reuses one.
    _center.Cancel(id);
}

bool EditorLocalNotificationService::HasApplicationPermission() const {
    EditorLog.Info("HasPermission: {}", _hasPermission);
    return _hasPermission;
}

int EditorLocalNotificationService::ScheduleLocalNotification(const LocalNotificationContext& context) {
    EditorLog.Info("Local notification scheduled {} - {} - {}; Scheduled for {}.", context.Title, context.Sender,
                   context.Body, TimeHelper::FormatDateString(context.ScheduledTime));
    return 1;
}

void EditorLocalNotificationService::ClearAllNotifications() {
    EditorLog.Info("All local notifications cleared.");
}

void EditorLocalNotificationService::ClearAllScheduledLocalNotifications() {
    EditorLog.Info("Scheduled local notifications cleared.");
}

void EditorLocalNotificationService::OpenNotificationSettings() {
    EditorLog.Info("OpenNotificationSetting requested");
    // The first call grants the permission, the second takes it back.
    _hasPermission = !_hasPermission;
}

} // namespace vallowyn

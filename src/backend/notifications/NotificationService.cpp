/*
 * Reports a notification to telemetry and the log, turns its delay into a time on the device's
 * clock, and passes it to the platform, whose answer goes back to the caller.
 */
#include "backend/notifications/NotificationService.h"

#include "base/async/FrameLoop.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger NotificationServiceLog("NotificationService");

} // namespace

int NotificationService::ScheduleLocalNotification(const std::string& sender, const std::string& topic,
                                                   std::int64_t secondsOffset, const std::string& title,
                                                   const std::string& body) {
    // Sent before the device is asked, so the event tells of a request and not of the platform's
    // success.
    _telemetry.LogTelemetry(TagEvent::LocalNotificationScheduled,
                            {{"sender", sender}, {"topic", topic}, {"offsetInSeconds", secondsOffset}});
    NotificationServiceLog.Debug("Notification ({}) scheduled to arrive in {}.", topic,
                                 TimeHelper::GetTimeRemainingStringHours(secondsOffset, /*allowNegative=*/true));

    // The device goes by its own clock, however far that is from the server's.
    const std::int64_t deviceTime = TimeHelper::MillisecondsToSeconds(FrameLoop::Current().WallTimeMs());
    // The clock's milliseconds become seconds before the offset is added: 5,000,000 ms is 5,000 s,
    // and an offset of 60 gives 5,060. A negative offset is passed on as a time already gone.
    return _device.ScheduleLocalNotification(
        {.Sender = sender, .Topic = topic, .Title = title, .Body = body, .ScheduledTime = deviceTime + secondsOffset});
}

} // namespace vallowyn

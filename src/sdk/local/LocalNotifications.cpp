/*
 * Plays the parts of push messaging and of the device's reminders by keeping their state in memory
 * and recording requests in a journal. The push operations that answer a task do their work one
 * frame later. No timer runs for the reminders: whether one is still scheduled is worked out from
 * its time and the clock whenever that matters.
 */
#include "sdk/local/LocalNotifications.h"

#include <utility>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/async/Waits.h"
#include "base/text/DateTime.h"
#include "sdk/local/Profile.h"

namespace vallowyn {
namespace {

bool IsStillToCome(const DeviceNotification& notification) {
    // The clock is cut to whole seconds: at 10,999 ms it reads 10, so a reminder due at 10 has
    // passed and one due at 11 is still to come.
    return notification.FireTime > FrameLoop::Current().WallTimeMs() / 1000;
}

} // namespace

Task<void> LocalPushMessaging::DeleteToken() {
    co_await NextFrame();
    _token.clear();
    // The topics go with the token, so subscribing to one of them again is recorded anew.
    _topics.clear();
    _journal.Record("DeleteToken");
}

Task<std::string> LocalPushMessaging::GetToken() {
    co_await NextFrame();
    // Looked at after the wait, so of two calls made in the same frame the first makes the token
    // and the second finds it.
    if (_token.empty()) {
        // It reaches nobody, so it need not be secret; it only has to differ from the last, also in a replay.
        _token = fmt::format("local-{}-{}", FrameLoop::Current().WallTimeMs(), ++_tokensIssued);
        _tokenReceived.Raise(_token);
    }
    co_return _token;
}

void LocalPushMessaging::SetDeliveryMetricsExportEnabled(bool enabled) {
    _journal.Record("DeliveryMetrics", {{"enabled", enabled}});
}

Task<void> LocalPushMessaging::Subscribe(std::string topic) {
    co_await NextFrame();
    // A topic that is already in the set leaves no second record.
    if (_topics.insert(topic).second) _journal.Record("Subscribe", {{"topic", topic}});
}

void LocalPushMessaging::OnTokenReceived(Scope& owner, std::function<void(const std::string&)> handler) {
    // Without a token there is nothing to replay, and the handler must not be called with an empty
    // one. It first hears from GetToken's event.
    if (_token.empty()) {
        _tokenReceived.Subscribe(owner, std::move(handler));
    } else {
        _tokenReceived.SubscribeAndReplay(owner, std::move(handler), _token);
    }
}

LocalNotificationCenter::LocalNotificationCenter(Profile& profile) : _journal(profile, "notifications") {}

void LocalNotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    _journal.Record("RegisterChannel", {{"channel", channel.Id}, {"name", channel.Name}});
}

int LocalNotificationCenter::Send(const DeviceNotification& notification, const std::string& channelId) {
    // Sending is replacing under a fresh id, so both leave the same "Schedule" entry, and a
    // repeated id in the journal marks a replacement.
    Replace(++_lastId, notification, channelId);
    return _lastId;
}

void LocalNotificationCenter::Replace(int id, const DeviceNotification& notification, const std::string& channelId) {
    // An id that is not in the map is added, also when it was cancelled before.
    _notifications[id] = notification;
    _journal.Record("Schedule", {{"id", id},
                                 {"channel", channelId},
                                 {"title", notification.Title},
                                 {"text", notification.Text},
                                 {"due", DateTime::FromUnixSeconds(notification.FireTime).ToText()}});
}

bool LocalNotificationCenter::IsScheduled(int id) const {
    const auto found = _notifications.find(id);
    // A reminder whose time has passed stays in the map but no longer counts as scheduled.
    return found != _notifications.end() && IsStillToCome(found->second);
}

void LocalNotificationCenter::Cancel(int id) {
    // An unknown id, or one cancelled already, changes nothing and is not recorded.
    if (_notifications.erase(id) > 0) _journal.Record("Cancel", {{"id", id}});
}

void LocalNotificationCenter::CancelAllScheduled() {
    // Reminders already due are kept; Cancel or CancelAll removes them.
    std::erase_if(_notifications, [](const auto& entry) { return IsStillToCome(entry.second); });
    _journal.Record("CancelAllScheduled");
}

void LocalNotificationCenter::CancelAll() {
    _notifications.clear();
    _journal.Record("CancelAll");
}

} // namespace vallowyn

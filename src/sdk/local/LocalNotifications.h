#pragma once

#include <map>
#include <set>
#include <string>

#include "base/async/Scope.h"
#include "base/reactive/Event.h"
#include "sdk/NotificationCenter.h"
#include "sdk/PushMessaging.h"
#include "sdk/local/Journal.h"

namespace vallowyn {

// Hands out tokens and notes subscriptions in the profile. No message ever arrives.
class LocalPushMessaging final : public Scope, public IPushMessaging {
public:
    explicit LocalPushMessaging(Profile& profile) : _journal(profile, "push") {}

    // The subscriptions go with the token.
    Task<void> DeleteToken() override;
    Task<std::string> GetToken() override;
    void SetDeliveryMetricsExportEnabled(bool enabled) override;
    Task<void> Subscribe(std::string topic) override;
    void OnTokenReceived(Scope& owner, std::function<void(const std::string&)> handler) override;

    const std::set<std::string>& Topics() const { return _topics; }
    const Journal& Records() const { return _journal; }

private:
    Journal _journal;
    Event<std::string> _tokenReceived;
    std::string _token;
    int _tokensIssued = 0;
    std::set<std::string> _topics;
};

// Notes reminders in the profile and knows which are still to come. None is ever shown.
class LocalNotificationCenter final : public INotificationCenter {
public:
    explicit LocalNotificationCenter(Profile& profile);

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const DeviceNotification& notification, const std::string& channelId) override;
    void Replace(int id, const DeviceNotification& notification, const std::string& channelId) override;
    bool IsScheduled(int id) const override;
    void Cancel(int id) override;
    void CancelAllScheduled() override;
    void CancelAll() override;

    bool HasPermission() const override { return _hasPermission; }
    // There are no settings to show, so it is as if the player went there and allowed notifications.
    void OpenSettings() override { _hasPermission = true; }

    void SetPermission(bool allowed) { _hasPermission = allowed; }
    // Those not cancelled, by id, whether or not their time has come.
    const std::map<int, DeviceNotification>& Notifications() const { return _notifications; }
    const Journal& Records() const { return _journal; }

private:
    Journal _journal;
    std::map<int, DeviceNotification> _notifications;
    int _lastId = 0;
    bool _hasPermission = true;
};

} // namespace vallowyn

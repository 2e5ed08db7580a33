#pragma once

#include <string>

#include "contracts/backend/IPushNotificationService.h"

namespace vallowyn {

class IAttribution;
class IPushMessaging;

// On every load of a context, renews the device's push token, keeps it in the save, and subscribes the topics again.
class PushNotificationService final : public Scope, public IPushNotificationService {
public:
    PushNotificationService(IPushMessaging& push, IAttribution& attribution) : _push(push), _attribution(attribution) {}

    Task<> SubscribeToTopic(std::string topic) override;

    std::string GetPersistenceKey() const override { return "pushNotifications"; }
    bool IsContextualData() const override { return false; }
    void LoadStaticData(const StaticDataContext&) override {}
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

private:
    Task<> Init();
    void OnTokenReceived(const std::string& token);

    IPushMessaging& _push;
    IAttribution& _attribution;
    PushNotificationModel _model;
    SubscriptionGroup _tokenListener{*this};
};

} // namespace vallowyn

/*
 * Renews the push token and the topic subscriptions in the background whenever user data is loaded
 * or created. Both entry points start Init detached, so the load does not wait for the messaging
 * service; the token reaches the saved model from Init and later from the listener.
 */
#include "backend/notifications/PushNotificationService.h"

#include <utility>
#include <vector>

#include "base/json/Serialization.h"
#include "core/json/JsonConverter.h"
#include "sdk/Analytics.h"
#include "sdk/PushMessaging.h"

namespace vallowyn {
namespace {

constexpr const char* AllUsersTopic = "allUsers";

} // namespace

Task<> PushNotificationService::LoadUserData(std::string userDataJson) {
    _model = JsonConverter::Deserialize<PushNotificationModel>(userDataJson);
    Init().Detach();
    co_return;
}

Task<> PushNotificationService::CreateDefaultUserData() {
    Init().Detach();
    co_return;
}

std::string PushNotificationService::GetDataForPersistence() {
    return ToJson(_model);
}

Task<> PushNotificationService::Init() {
    co_await _push.DeleteToken();
    _model.FCMToken = co_await _push.GetToken();
    _push.SetDeliveryMetricsExportEnabled(true);

    // Drops the listener of an earlier Init, or each load would add one more and a token would be
    // handled several times.
    _tokenListener.Clear();
    _push.OnTokenReceived(_tokenListener, [this](const std::string& token) { OnTokenReceived(token); });

    co_await SubscribeToTopic(AllUsersTopic);
    // Copied, because a load during one of these waits replaces _model and with it the list.
    for (const std::string& topic : std::vector(_model.Topics)) co_await SubscribeToTopic(topic);
}

void PushNotificationService::OnTokenReceived(const std::string& token) {
    _model.FCMToken = token;
    _attribution.SetUninstallToken(token);
}

Task<> PushNotificationService::SubscribeToTopic(std::string topic) {
    try {
        co_await _push.Subscribe(std::move(topic));
    } catch (const std::exception&) {
        // The player only misses some messages, and the next load asks again.
    }
}

} // namespace vallowyn

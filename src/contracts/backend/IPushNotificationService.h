#pragma once

#include <string>
#include <vector>

#include "base/reflect/Fields.h"
#include "contracts/backend/IPersistableService.h"

namespace vallowyn {

struct PushNotificationModel {
    std::string FCMToken;

    // Subscribed on every start.
    std::vector<std::string> Topics;

    static void Describe(Fields<PushNotificationModel>& fields);
};

// Registers the device for messages pushed by the backend.
class IPushNotificationService : public virtual IPersistableService {
public:
    // Never fails: a topic that cannot be subscribed is passed over.
    virtual Task<> SubscribeToTopic(std::string topic) = 0;
};

} // namespace vallowyn

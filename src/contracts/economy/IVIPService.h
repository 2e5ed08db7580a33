#pragma once

#include <cstdint>
#include <memory>

#include "base/reactive/Event.h"
#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/economy/VIPModel.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// The pass has been extended.
struct VIPStateUpdated {};

// Keeps the VIP pass, across game contexts.
class IVIPService : public IPersistableService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, CannotAddToVIP, TaskPoolRerollNotReady, VIPNotActive);

    // Never null.
    virtual std::shared_ptr<VIPModel> GetVIP() const = 0;

    // Extends the pass and answers its new end. Days that would pass the maximum are refused whole.
    virtual ServiceResponse<std::int64_t> ActivateVIP(int vipDays) = 0;
    virtual bool CanAddToVIP(int vipDays) const = 0;

    virtual int GetDefaultVipLengthInDays() const = 0;
    virtual RewardString GetVipInstantReward() const = 0;

    // Raised with true by an extension, and with false by each CheckIfVipExpired while the pass is not active.
    virtual const Event<bool>& OnVipStatus() const = 0;
    virtual void CheckIfVipExpired() = 0;
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "contracts/social/InboxModel.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// Mirrors the player's inbox, and claims the goods of trades and the grants of administrators as they arrive.
class IInboxService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, InboxItemNotFound, InboxItemInvalidState);

    virtual ~IInboxService() = default;

    virtual ServiceResponse<std::shared_ptr<InboxModel>> GetInbox() const = 0;
    virtual std::vector<std::shared_ptr<InboxItemModel>> GetUnreadInterstitialInBoxItems() const = 0;

    // The item arrives like any other, through the database.
    virtual Task<ServiceResponse<bool>> CreateInboxItem(InboxItemCategory category, InboxItemVisibility visibility,
                                                        std::string title, std::string message,
                                                        RewardString reward) = 0;
    virtual Task<ServiceResponse<bool>> UpdateInboxItemState(std::string itemId, InboxItemState state) = 0;

    // Grants the item's reward, for the reason given, once the server is known to have it as claimed, and answers
    // whether it did.
    virtual Task<bool> ClaimAttachment(std::string key, RewardContext context) = 0;

    // Follows the item's link.
    virtual void HandleInterstitialAction(const InboxItemModel& inboxItem) = 0;
};

} // namespace vallowyn

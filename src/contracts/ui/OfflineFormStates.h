#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace vallowyn {

struct InboxItemModel;

// Opens the pop-up of what the island earned while the player was away.
struct OfflineAccumulationState {
    std::function<void()> OnClaimed = {}; // after a claim
};

// Opens the inbox messages that show themselves, one after the other.
struct InterstitialMessageState {
    std::vector<std::shared_ptr<InboxItemModel>> InboxItemModels;
    std::function<void()> OnClaimed = {};
};

} // namespace vallowyn

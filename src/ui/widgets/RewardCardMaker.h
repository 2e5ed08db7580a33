#pragma once

#include <functional>

#include "core/rewards/Reward.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// Makes the card of one reward just received, keyed by the name of its type, for the screens that list such cards.
// The cards belong to the features of their things, so the game fills this in when it is put together; until then,
// and for a type without a card, it makes nothing.
struct RewardCardMaker {
    using Make = std::function<ViewModelPtr(const Reward& reward)>;
    static Make& Shared();
};

} // namespace vallowyn

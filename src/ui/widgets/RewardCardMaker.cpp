/*
 * Hands out one function-local static by reference, so assigning through it replaces the maker for
 * every caller.
 */
#include "ui/widgets/RewardCardMaker.h"

namespace vallowyn {

RewardCardMaker::Make& RewardCardMaker::Shared() {
    static Make make = [](const Reward&) -> ViewModelPtr { return nullptr; };
    return make;
}

} // namespace vallowyn

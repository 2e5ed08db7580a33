#pragma once

#include <utility>

#include "core/commands/CommandBase.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// Plays the story messages that granting a reward has queued, and ends when the player has read them.
class PlayStoryMessagesInRewardCommand final : public CommandBase {
public:
    explicit PlayStoryMessagesInRewardCommand(RewardString rewards) : _rewards(std::move(rewards)) {}

private:
    void OnExecute() override;
    void Finish();

    RewardString _rewards;
};

} // namespace vallowyn

#pragma once

#include "core/commands/CommandBase.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// Asks the UI queue for the discovery modal around a player level-up, and ends when the modal has closed. When the
// level's rewards bring a reward box or an animal card, the modal leaves without its swipe, since their presentation
// follows at once.
class QueueContentDiscoveryForPlayerLevelUpCommand final : public CommandBase {
public:
    explicit QueueContentDiscoveryForPlayerLevelUpCommand(const RewardString& nextLevelRewards);

private:
    void OnExecute() override;

    bool _noSwipeOut = false;
    bool _hasClosed = false; // the modal closed before this was run
    bool _isRunning = false;
};

// Asks the UI queue for a reward box without the discovery modal, and ends when the box has closed.
class QueueRewardBoxWithoutContentDiscoveryCommand final : public CommandBase {
public:
    explicit QueueRewardBoxWithoutContentDiscoveryCommand(int level);

private:
    void OnExecute() override;

    bool _hasClosed = false;
    bool _isRunning = false;
};

} // namespace vallowyn

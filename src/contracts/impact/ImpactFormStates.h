#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vallowyn {

struct TaskChainModel;

// How the tree-planting forms that the Global Impact form opens on top of itself are opened.

// The explanation of the tree boost: its button to the daily tasks returns to the form below.
struct RealTreeImpactState {
    std::function<void()> GoToDailyTasksAction;
};

// The player's trees.
struct TreeWalletState {
    std::function<void()> ClosingCallback; // runs when the wallet closes
};

// The pledge of the week, to be taken.
struct RealTaskPledgeState {
    std::shared_ptr<TaskChainModel> PledgeTaskModel;
};

// What all players made of the last pledge.
struct ShareResultsState {
    std::int64_t PledgeParticipants = 0;
    std::string PledgeTitle;
    std::string PledgeSubTitle;
    std::string PledgeDescription;
    std::string PledgeShareText;
    std::string PledgeImage;
};

} // namespace vallowyn

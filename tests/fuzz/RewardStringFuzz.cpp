#include <cstddef>
#include <cstdint>
#include <string>

#include "core/rewards/RewardString.h"

// A reward string from a sheet, a server reply or an inbox message: read as a list and as one reward, and what is
// read written back and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vallowyn;
    const RewardString rewards(std::string(reinterpret_cast<const char*>(data), size));
    rewards.ToReward();
    if (rewards.IsEmpty()) return 0;

    const std::vector<Reward> read = rewards.ToList();
    const std::vector<Reward> reread = RewardString::FromRewardList(read).ToList();
    if (reread.size() != read.size()) __builtin_trap();
    return 0;
}

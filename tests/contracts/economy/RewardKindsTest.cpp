#include <gtest/gtest.h>

#include "contracts/economy/RewardKind.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

namespace {

// A new type of reward that is given no kind, or a kind registered under another type, would be granted, shown and
// checked as some other reward.
TEST(RewardKinds, GiveEveryTypeItsOwnKind) {
    for (const RewardType type : EnumValues<RewardType>()) {
        EXPECT_EQ(RewardKinds::Of(type).Type(), type) << EnumName(type);
    }
    EXPECT_EQ(RewardKinds::Of(static_cast<RewardType>(-1)).Type(), RewardType::NotSupported);
    EXPECT_EQ(RewardKinds::Of(static_cast<RewardType>(1000)).Type(), RewardType::NotSupported);
}
} // namespace

} // namespace vallowyn

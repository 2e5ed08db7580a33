/*
 * Works out from a running count which tier a player is at, under two readings of CountRequired
 * that must not be mixed. With tiers of 10 and 20 and a count of 25, the first reading has reached
 * only index 0, since 25 is above 10 and not above 20, while the second is 15 into the tier of 20.
 */
#include "contracts/economy/TieredRewardDefinitions.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void TieredRewardDefinition::Describe(Fields<TieredRewardDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &TieredRewardDefinition::Name)
        .Field("description", &TieredRewardDefinition::Description)
        .Field("grant_type", &TieredRewardDefinition::GrantType);
}

void TieredRewardItem::Describe(Fields<TieredRewardItem>& fields) {
    fields.Field("reward", &TieredRewardItem::Reward)
        .Field("count_required", &TieredRewardItem::CountRequired)
        .Field("title", &TieredRewardItem::Title);
}

bool TieredRewardTableDefinition::IsEarned(int index, int totalCount) const {
    return index >= 0 && index < std::ssize(Items) && totalCount >= Items[index]->CountRequired;
}

int TieredRewardTableDefinition::GetCurrentTieredRewardIndex(int totalCount) const {
    if (totalCount == 0) return -1;
    // Stops at the first tier not reached, so a tier out of ascending order would hide those after
    // it.
    int index = -1;
    while (IsEarned(index + 1, totalCount)) ++index;
    return index;
}

int TieredRewardTableDefinition::GetTotalCountRequired() const {
    int total = 0;
    for (const auto& tier : Items) total += tier->CountRequired;
    return total;
}

// Takes each filled tier off the count. With tiers of 10 and 20, a count of 10 still answers 10,
// and 11 answers 20.
int TieredRewardTableDefinition::GetCurrentCountRequired(int totalCount) const {
    for (const auto& tier : Items) {
        if (totalCount <= tier->CountRequired) return tier->CountRequired;
        totalCount -= tier->CountRequired;
    }
    return -1;
}

// Must walk just as GetCurrentCountRequired does, since together they give progress: for tiers of
// 10 and 20, a count of 11 is 1 of 20, and 31 is -1 in both.
int TieredRewardTableDefinition::GetCurrentCountAccrued(int totalCount) const {
    for (const auto& tier : Items) {
        if (totalCount <= tier->CountRequired) return totalCount;
        totalCount -= tier->CountRequired;
    }
    return -1;
}

} // namespace vallowyn

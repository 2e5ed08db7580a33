/*
 * Builds the rows and bar position for a community's keys ranking and its tiered reward.
 * RankByCount orders and numbers the members, and BuildCommunityTiers turns a reward table and a
 * key total into tier rows plus a TierProgress. The Set methods then turn each row's data into the
 * texts and flags that a template binds. The building functions hold no state, so a changed total
 * means building the rows again.
 */
#include "social/screens/TieredRewardRows.h"

#include <fmt/format.h>

#include "base/collections/Sorting.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/TieredRewardDefinitions.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

void ParticipantListItemViewModel::Describe(Fields<ParticipantListItemViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Rank", &ParticipantListItemViewModel::Rank)
        .Property("Count", &ParticipantListItemViewModel::Count)
        .Property("KeyIcon", &ParticipantListItemViewModel::KeyIcon)
        .Property("PlayerName", &ParticipantListItemViewModel::PlayerName);
}

void ParticipantListItemViewModel::Set(const Data& data) {
    Rank.Set(std::to_string(data.Rank));
    Count.Set(fmt::format("{0} Keys", data.Count));
    KeyIcon.Set(data.KeyIcon);
    PlayerName.Set(data.PlayerName);
}

std::vector<ParticipantListItemViewModel::Data> RankByCount(std::vector<ParticipantListItemViewModel::Data> players) {
    StableSortByDescending(players, &ParticipantListItemViewModel::Data::Count);
    // Any rank that came in is overwritten. Equal counts still get ranks of their own: 5, 9, 5
    // becomes 9, 5, 5 with ranks 1, 2, 3.
    for (std::size_t index = 0; index < players.size(); ++index) players[index].Rank = static_cast<int>(index) + 1;
    return players;
}

void TieredRewardListItemViewModel::Describe(Fields<TieredRewardListItemViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Description", &TieredRewardListItemViewModel::Description)
        .Property("RewardName", &TieredRewardListItemViewModel::RewardName)
        .Property("IconPath", &TieredRewardListItemViewModel::IconPath)
        .Property("IsEarned", &TieredRewardListItemViewModel::IsEarned)
        .Property("IsNextReward", &TieredRewardListItemViewModel::IsNextReward)
        .Property("ShowDescription", &TieredRewardListItemViewModel::ShowDescription)
        .Property("IsCurrentReward", &TieredRewardListItemViewModel::IsCurrentReward);
}

// Only the tier reached says it is earned, and only the one above it counts the keys; the lower tiers show no text.
void TieredRewardListItemViewModel::Set(const Data& data) {
    // With 30 keys and tiers at 10, 25 and 50, the tier at 25 reads "Earned By Group", the one at
    // 50 reads "30/50 Keys Collected By Group", and the one at 10 stays blank.
    if (data.IsEarned && data.IsCurrent) {
        Description.Set("Earned By Group");
    } else if (!data.IsNext || data.IsEventFinished) {
        Description.Set("");
    } else {
        Description.Set(fmt::format("{0}/{1} Keys Collected By Group", data.CurrentAmount, data.RequiredAmount));
    }
    RewardName.Set(data.RewardName);
    IconPath.Set(data.IconPath);
    // The bound flag is narrower than the one in the data: a lower tier comes in as earned but is
    // not shown so, since only the tier reached carries the mark.
    IsEarned.Set(data.IsEarned && data.IsCurrent);
    IsNextReward.Set(data.IsNext && !data.IsEventFinished);
    ShowDescription.Set(data.IsNext || data.IsEarned);
}

TierProgress ProgressOfTiers(int currentIndex, int rowCount, bool isClaimable) {
    TierProgress progress;
    int step = currentIndex + (isClaimable ? 0 : 1);
    // The pair is stored before the step is moved on below, so the number shown stays the real one
    // even where the bar is drawn as full.
    progress.Tuple = {step, rowCount};
    if (step == rowCount - 1) step = rowCount;
    // The fill ends half a row past the step: step 2 of 4 rows gives 5/8. Step 3 of 4 is first
    // raised to 4 and gives 9/8, so the value can pass 1. The test on rowCount also keeps an empty
    // table from dividing by zero.
    if (step > 0 && rowCount > 0) progress.Fill = static_cast<float>(2 * step + 1) / static_cast<float>(2 * rowCount);
    return progress;
}

std::string TierRewardName(const TieredRewardItem& tier, const IRewardService& rewards,
                           const ILocalizationService& localization) {
    if (tier.Reward.IsEmpty()) return {};
    const auto all = tier.Reward.ToList();
    // Only the first reward is looked at, so a box further down the list does not give the tier
    // its name.
    if (all.empty() || all.front().Type != RewardType::RewardBox) return {};
    const auto box = rewards.GetRewardBoxData(all.front().Id);
    if (!box || !box->Definition) return {};
    return localization.Get(box->Definition->Name);
}

std::string TierRewardIcon(const TieredRewardItem& tier, const IRewardService& rewards) {
    if (tier.Reward.IsEmpty()) return {};
    const std::vector<Reward> all = tier.Reward.ToList();
    return all.empty() ? "" : rewards.GetIconForReward(all.front().Type, all.front().Id);
}

std::string TierOtherRewards(const TieredRewardItem& tier, const IRewardService& rewards) {
    if (tier.Reward.IsEmpty()) return {};
    std::vector<Reward> others = tier.Reward.ToList();
    // The first reward is what TierRewardIcon pictures, so it is left out of the words. The erase
    // works on a local list and leaves the tier unchanged.
    if (!others.empty()) others.erase(others.begin());
    return RewardsContainerUtil::RewardsText(others, rewards);
}

CommunityTiers BuildCommunityTiers(const TieredRewardTableDefinition* table, int total, bool isClaimable,
                                   const IRewardService& rewards, const ILocalizationService& localization) {
    CommunityTiers tiers;
    // Without a table the progress keeps its defaults, step 0 of 0 and an empty bar.
    if (!table) return tiers;
    const int current = table->GetCurrentTieredRewardIndex(total);
    const int count = static_cast<int>(table->Items.size());
    // The rows run from the table's end, but index stays the table's own, so it can be compared
    // with current. In a table of three with current at 1, the rows come out as next, current and
    // lowest. The count is signed so that the loop can end below zero, which it does at once for
    // an empty table.
    for (int index = count - 1; index >= 0; --index) {
        const TieredRewardItem& tier = *table->Items[index];
        tiers.Rows.push_back({.CurrentAmount = total,
                              .RewardName = TierRewardName(tier, rewards, localization),
                              .IconPath = TierRewardIcon(tier, rewards),
                              .RequiredAmount = tier.CountRequired,
                              .IsEarned = total >= tier.CountRequired,
                              .IsEventFinished = isClaimable,
                              .IsNext = current + 1 == index,
                              .IsCurrent = current == index});
    }
    // The same isClaimable that marks the rows as finished also keeps the bar at the tier reached,
    // so rows and bar agree on whether the event is over.
    tiers.Progress = ProgressOfTiers(current, count, isClaimable);
    return tiers;
}

} // namespace vallowyn

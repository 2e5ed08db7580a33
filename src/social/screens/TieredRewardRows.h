#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ILocalizationService;
class IRewardService;
struct TieredRewardItem;
struct TieredRewardTableDefinition;

// One member of a community in a ranking by keys.
class ParticipantListItemViewModel final : public UiViewModel {
public:
    struct Data {
        int Rank = 0;
        int Count = 0;
        std::string KeyIcon;
        std::string PlayerName;
    };

    static void Describe(Fields<ParticipantListItemViewModel>& fields);

    void Set(const Data& data);

    StringProperty Rank;
    StringProperty Count;
    StringProperty KeyIcon;
    StringProperty PlayerName;
};

// A community's ranking by keys, the most first, ranked from 1. Equal counts keep the order in which they are given.
std::vector<ParticipantListItemViewModel::Data> RankByCount(std::vector<ParticipantListItemViewModel::Data> players);

// One tier of a community's tiered reward, with how far the community has come towards it.
class TieredRewardListItemViewModel final : public UiViewModel {
public:
    struct Data {
        int CurrentAmount = 0;
        std::string RewardName;
        std::string IconPath;
        int RequiredAmount = 0;
        bool IsEarned = false;
        bool IsEventFinished = false;
        bool IsNext = false;
        bool IsCurrent = false;
    };

    static void Describe(Fields<TieredRewardListItemViewModel>& fields);

    void Set(const Data& data);

    StringProperty Description;
    StringProperty RewardName;
    // The icon of what the tier pays first, as the tier's box wears it.
    StringProperty IconPath;
    BoolProperty IsEarned;
    BoolProperty IsNextReward;
    BoolProperty ShowDescription;
    BoolProperty IsCurrentReward;
};

// Where the bar of a tier list stands: the step shown next to the rows, and the share of the bar that is filled.
struct TierProgress {
    std::pair<int, int> Tuple{0, 0};
    float Fill = 0;
};

// The bar stands at the tier reached, or one further while the reward cannot be claimed yet. A bar one short of the
// last tier is drawn as full, since the last row has no tier above it to lead to. Before the first tier the bar is
// empty, also once the claim opens with no tier reached, where the step falls below zero.
TierProgress ProgressOfTiers(int currentIndex, int rowCount, bool isClaimable);

// The localised name of the box that is a tier's first reward, or the empty text for a tier that pays no box.
std::string TierRewardName(const TieredRewardItem& tier, const IRewardService& rewards,
                           const ILocalizationService& localization);

// The icon of what the row names, a tier's first reward, and the others in words, "+5 Gems": the row's picture is what
// its name says, and nothing that the tier pays is left unsaid.
std::string TierRewardIcon(const TieredRewardItem& tier, const IRewardService& rewards);
std::string TierOtherRewards(const TieredRewardItem& tier, const IRewardService& rewards);

// The rows of a community's tiered reward, the highest tier first, and the bar's place. No table gives no rows.
struct CommunityTiers {
    std::vector<TieredRewardListItemViewModel::Data> Rows;
    TierProgress Progress;
};
CommunityTiers BuildCommunityTiers(const TieredRewardTableDefinition* table, int total, bool isClaimable,
                                   const IRewardService& rewards, const ILocalizationService& localization);

} // namespace vallowyn

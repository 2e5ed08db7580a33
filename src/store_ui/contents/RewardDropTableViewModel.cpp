/*
 * Fills the odds table of a reward box. Initialize takes the box id from the screen's state, asks
 * the reward service for the odds by rarity id, and joins them with the rarity definitions of the
 * current game context. The rows, ordered by falling Index, go to row view models, whose Set turns
 * the name key into text and the fraction into a percentage. Register must run before either,
 * since the service pointers are used unchecked.
 */
#include "store_ui/contents/RewardDropTableViewModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/collections/Sorting.h"
#include "base/text/Numbers.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/economy/IRewardService.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {
namespace {

constexpr Logger RewardDropTableViewModelLog("RewardDropTableViewModel");

} // namespace

void RewardDropTableRowViewModel::Describe(Fields<RewardDropTableRowViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("RarityString", &RewardDropTableRowViewModel::RarityString)
        .Property("RarityIndex", &RewardDropTableRowViewModel::RarityIndex)
        .Property("DropRate", &RewardDropTableRowViewModel::DropRate);
}

void RewardDropTableRowViewModel::Register(ServiceContainer& services) {
    _localizationService = &services.Require<ILocalizationService>();
}

// Small chances keep a decimal, so that 1.2 % does not read as 1 %.
void RewardDropTableRowViewModel::Set(const Data& data) {
    RarityString.Set(_localizationService->Get(data.RarityString));
    RarityIndex.Set(data.RarityIndex);
    // A rate of 1 or more, infinity included, reads as 100%. A rate of 0.25 gives 25 and the text
    // 25%, while 0.034 gives 3.4 and keeps its decimal.
    const double percent = std::isinf(data.DropRate) ? 100.0 : std::min(100.0, data.DropRate * 100.0);
    DropRate.Set(NumberText(percent, percent < 10 ? "0.0" : "0") + "%");
}

void RewardDropTableViewModel::Describe(Fields<RewardDropTableViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("DropTableRows", &RewardDropTableViewModel::DropTableRows)
        .Property("HasOdds", &RewardDropTableViewModel::HasOdds)
        .Command("OnCloseButtonClicked", &RewardDropTableViewModel::OnCloseButtonClicked);
}

void RewardDropTableViewModel::Register(ServiceContainer& services) {
    _rewardService = &services.Require<IRewardService>();
    _gameContextManager = &services.Require<IGameContextManager>();
}

void RewardDropTableViewModel::Initialize(const UserReadGuard&) {
    const std::string& boxId = CurrentState().RewardBoxId;
    const auto odds = _rewardService->GetRewardPoolOdds(boxId);
    _rarityDefinitions = _gameContextManager->GetCurrentContext().GetDefinitions<RarityDefinition>();
    // An odds entry without a definition has no name or rank to show, so it is only logged, and
    // the others still make rows.
    const bool incomplete =
        std::ranges::any_of(odds, [&](const auto& entry) { return !_rarityDefinitions.Find(entry.first); });
    if (incomplete) {
        RewardDropTableViewModelLog.Warn(
            "There are one or more missing rarity definitions for a rarity in reward pool " + boxId +
            ". Odds will be incomplete.");
    }

    std::vector<std::shared_ptr<RarityDefinition>> rarities;
    for (const auto& [id, rarity] : _rarityDefinitions) rarities.push_back(rarity);
    StableSortByDescending(rarities, [](const auto& rarity) { return rarity->Index; });

    std::vector<RewardDropTableRowViewModel::Data> rows;
    for (const auto& rarity : rarities) {
        const float* rate = odds.Find(rarity->Id);
        if (!rate) continue;
        // The row's index is its place among the shown rows, not the definition's Index. With
        // definitions of Index 3, 2 and 1 and odds for 3 and 1 only, the rows get 0 and 1.
        rows.push_back({.RarityString = rarity->Name, .RarityIndex = static_cast<int>(rows.size()), .DropRate = *rate});
    }
    HasOdds.Set(!rows.empty());
    DropTableRows.Set(rows);
}

} // namespace vallowyn

// Events and trees: the limited-time events, their leaderboards and tiers, and the tree ladder.
#include <algorithm>

#include "contracts/economy/TieredRewardDefinitions.h"
#include "contracts/impact/ImpactDefinitions.h"
#include "contracts/social/SocialDefinitions.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "lint/Checks.h"

namespace vallowyn::lint {
namespace {

// A tier table whose every tier begins with a reward box, as the milestone screens show the box.
void CheckTiers(Report& report, const std::string& tableId, std::string_view what) {
    const auto table = report.Context().Data->GetDefinitions<TieredRewardTableDefinition>().ValueOr(tableId);
    if (!table) {
        // An empty id passes without a finding, since the row then names no table; an id that
        // finds nothing is reported. Either way there are no tiers to walk.
        if (!tableId.empty())
            report.OnSheet<TieredRewardTableDefinition>(fmt::format("the {} \"{}\" has no table", what, tableId));
        return;
    }
    for (std::size_t i = 0; i < table->Items.size(); ++i) {
        const RewardString& reward = table->Items[i]->Reward;
        // Just the first reward of a tier counts, so a box further along its list does not satisfy
        // the rule.
        if (RewardLists::FirstOf(reward).Type == RewardType::RewardBox) continue;
        report.OnRow(*table, i, "Reward", fmt::format("every tier of a {} begins with a reward box", what));
    }
}

// firstOrder holds the event ids of the first playable context, in row order, and is the yardstick
// for the contexts after it.
void CheckEvents(Report& report, const Pack& pack, const std::vector<std::string>& firstOrder) {
    const PackContext& context = report.Context();
    const auto events = context.Rows<LTEDefinition>();
    const auto leaderboards = context.Data->GetDefinitions<LeaderboardDefinition>();
    std::vector<std::string> order;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const LTEDefinition& event = *events[i];
        order.push_back(event.Id);
        // Each row is compared with the one before it, and equal starts pass. With starts 10, 30,
        // 20 the third row is reported, as 20 is less than 30.
        if (i > 0 && event.StartsAt < events[i - 1]->StartsAt) {
            report.On(event, "StartsAt", "event rows are in start order; the game takes the first that is running");
        }
        if (!pack.Find(event.Id)) {
            report.On(event, "Id", "an event's id equals the key of the context it is played in");
        }
        if (!leaderboards.contains(event.Id)) {
            report.On(event, "", "each event has a leaderboard of its id, or its ranks pay nothing");
        }
        CheckTiers(report, event.HeadStartTieredReward, "head-start table");
        CheckTiers(report, event.LeaderboardMilestoneTieredRewardId, "milestone table");
    }
    // The comparison covers ids and their order, so a missing, added or swapped row all count. The
    // context that supplied firstOrder equals itself here.
    if (order != firstOrder) {
        report.OnSheet<LTEDefinition>("the event rows are the same in every context, or contexts disagree on "
                                      "which event runs");
    }
    for (const auto& week : context.Rows<SocialEventDefinition>())
        CheckTiers(report, week->TieredRewardId, "weekly table");
}

void CheckLadder(Report& report) {
    const auto ladder = report.Context().Rows<TovrelRewardLadderDefinition>();
    // The empty tests come first because the code below reads the front row without asking again.
    if (ladder.empty() || ladder.front()->Items.empty()) {
        report.OnSheet<TovrelRewardLadderDefinition>("the tree ladder has rows");
        return;
    }
    const auto repeats = std::ranges::count_if(ladder.front()->Items, [](const auto& row) { return row->RepeatPoint; });
    // Zero repeat points are as wrong as two. The count covers the items of the first ladder row.
    if (repeats != 1) {
        report.OnSheet<TovrelRewardLadderDefinition>(
            "the tree ladder has exactly one repeat point, where the climb goes on after the last rung");
    }
}

} // namespace

void CheckEventsAndTrees(const Pack& pack, Findings& findings) {
    // Being optional, this tells "no playable context yet" from "the first playable context has no
    // events". A plain empty list would let a later context set the yardstick anew.
    std::optional<std::vector<std::string>> firstOrder;
    for (const PackContext& context : pack.Contexts) {
        // The skip comes before firstOrder is set, so a context that is not playable cannot become
        // the yardstick.
        if (!context.IsPlayable()) continue;
        Report report(findings, context);
        if (!firstOrder) {
            firstOrder.emplace();
            for (const auto& event : context.Rows<LTEDefinition>()) firstOrder->push_back(event->Id);
        }
        CheckEvents(report, pack, *firstOrder);
        CheckLadder(report);
    }
}

} // namespace vallowyn::lint

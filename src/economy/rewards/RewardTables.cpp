/*
 * Gathers the definitions that rolling needs and links each box to its items and theme. Load runs
 * once per set of static data and returns finished tables; the lookups afterwards only read them.
 * Broken box links stop the load, whereas a malformed pool id found later is logged and yields
 * nothing.
 */
#include "economy/rewards/RewardTables.h"

#include "base/math/Rounding.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

namespace {

constexpr Logger RewardTablesLog("RewardService");

std::vector<std::shared_ptr<RewardBoxItemDefinition>> ItemsOf(const RewardBoxDefinition& box,
                                                              const DefinitionMap<RewardBoxItemDefinition>& known) {
    std::vector<std::shared_ptr<RewardBoxItemDefinition>> items;
    // The written order is kept, and an id that is listed twice gives two entries sharing one
    // definition.
    for (const std::string& id : SplitTrimmed(box.RewardBoxItemIds, ',')) {
        if (!known.contains(id)) {
            // The throw leaves Load before its result is assigned, so the service's _tables member
            // is not replaced.
            throw StaticDataValidationException(
                fmt::format("RewardBoxDefinition {} names the unknown item \"{}\".", box.Id, id));
        }
        items.push_back(known.at(id));
    }
    return items;
}

} // namespace

int RewardPool::QuantityOf(const RewardPoolItem& item) const {
    // The budget buys as many as the value allows: 100 at a value of 25 gives 4. The cast keeps
    // the fraction until ToInt, and a value of 0 gives none instead of dividing by zero.
    return item.Value == 0 ? 0 : ToInt(static_cast<double>(Budget) / item.Value);
}

RewardTables RewardTables::Load(const StaticDataContext& staticData) {
    RewardTables tables{
        .Boxes = staticData.GetDefinitions<RewardBoxDefinition>(),
        .Types = staticData.GetDefinitions<RewardTypeDefinition>(),
        .LootTables = staticData.GetDefinitions<LootTableDefinition>(),
        .Rarities = staticData.GetDefinitions<RarityDefinition>(),
        .RarityWeights = staticData.GetDefinitions<RarityWeightTableDefinition>(),
        .Pools = staticData.GetDefinitions<RewardPoolDefinition>(),
    };

    // A context keeps its definitions from one load to the next, so links are replaced and never added to.
    const auto items = staticData.GetDefinitions<RewardBoxItemDefinition>();
    const auto themes = staticData.GetDefinitions<RewardBoxThemeDefinition>();
    for (const auto& [id, box] : tables.Boxes) {
        box->RewardBoxItems = ItemsOf(*box, items);
        // Unlike an unknown item, an unknown theme is tolerated: the box keeps the theme it
        // already had.
        box->Theme = themes.ValueOr(box->ThemeId, box->Theme);
    }
    return tables;
}

std::vector<LootTableItem> RewardTables::RowsOf(const std::string& lootTableId) const {
    std::vector<LootTableItem> rows;
    if (const auto table = LootTables.ValueOr(lootTableId)) {
        // Rows are copied, so a caller may reorder or drop them without touching the definitions.
        for (const auto& row : table->Items) rows.push_back(*row);
    }
    return rows;
}

std::optional<RewardPool> RewardTables::GetRewardPoolParts(const std::string& rewardId) const {
    const auto refuse = [&](const std::string& reason) {
        RewardTablesLog.Error("Error with Reward Pool parse: {}\n\n{}", rewardId, reason);
        return std::nullopt;
    };

    // The order is pool, weight table, budget: "forest-common-500" reads as pool forest, weights
    // common and budget 500. A hyphen inside either id would make a fourth part and be refused.
    const std::vector<std::string> parts = Split(rewardId, '-');
    if (parts.size() != 3) {
        return refuse("Expected reward pool string to be three hyphen-separated values, received " + rewardId + ".");
    }
    if (!Pools.contains(parts[0])) return refuse("There is no pool " + parts[0] + ".");
    if (!RarityWeights.contains(parts[1])) return refuse("There is no rarity weight table " + parts[1] + ".");
    const std::optional<int> budget = ParseInt(parts[2]);
    if (!budget) return refuse("The budget " + parts[2] + " is not a whole number.");

    // Both lookups are sure to succeed after the checks above.
    return RewardPool{Pools.at(parts[0]), RarityWeights.at(parts[1]), *budget};
}

} // namespace vallowyn

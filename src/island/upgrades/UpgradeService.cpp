/*
 * Keeps the player's upgrades by GUID and works out what each one costs and gives. An upgrade
 * points to its definition, which names a boost and a chain of levels; CurrentProgress is the
 * zero-based index into that chain. Creating and levelling up hand the cost of the level reached
 * to the reward service, while the queries read the current or next chain entry afresh on each
 * call. Static data must be loaded before user data, because loading binds the upgrades to their
 * definitions.
 */
#include "island/upgrades/UpgradeService.h"

#include <algorithm>

#include "base/math/Rounding.h"
#include "contracts/backend/IIDProvider.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/IBoostService.h"
#include "contracts/island/IGeneratorService.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

constexpr Logger UpgradeServiceLog("UpgradeService");

bool CostsMergeObject(const UpgradeChainItem& level, const std::string& mergeObjectId) {
    // Type and id must match on the same cost entry; an equal id under another reward type does
    // not count.
    return std::ranges::any_of(RewardLists::EntriesOf(level.Cost), [&](const Reward& cost) {
        return cost.Type == RewardType::MergeObject && cost.Id == mergeObjectId;
    });
}

} // namespace

UpgradeService::UpgradeService(IIDProvider& ids, IGeneratorService& generators, IRewardService& rewards,
                               IBoostService& boosts)
    : _ids(ids), _generators(generators), _rewards(rewards), _boosts(boosts) {}

void UpgradeService::LoadStaticData(const StaticDataContext& staticData) {
    // Upgrades that are already loaded keep the definition objects they were bound to, but their
    // chains are looked up by id and so come from the new data.
    _definitions = staticData.GetDefinitions<UpgradeDefinition>();
    _chains = staticData.GetDefinitions<UpgradeChainDefinition>();
}

// An upgrade whose definition has gone stays in the save, without any effect, in case it returns.
Task<> UpgradeService::LoadUserData(std::string userDataJson) {
    _upgrades.clear();
    for (const auto& upgrade : JsonConverter::Deserialize<std::vector<std::shared_ptr<UpgradeModel>>>(userDataJson)) {
        if (!upgrade) continue;
        // Null when the definition is gone. CurrentLevelOf, NextLevelOf and GetBoost test for that
        // and return nothing.
        upgrade->Definition = _definitions.ValueOr(upgrade->DefinitionId);
        // If a GUID occurs twice in the data, the first entry stays.
        _upgrades.emplace(upgrade->Guid, upgrade);
    }
    co_return;
}

Task<> UpgradeService::CreateDefaultUserData() {
    _upgrades.clear();
    co_return;
}

std::string UpgradeService::GetDataForPersistence() {
    return JsonConverter::Serialize(_upgrades.Values());
}

ServiceResponse<std::string> UpgradeService::CreateUpgrade(const std::string& upgradeDefinitionId) {
    const auto definition = _definitions.ValueOr(upgradeDefinitionId);
    if (!definition) return Error(ErrorCodes::DefinitionNotFound);
    // Checked before an id is drawn, so an upgrade without a first level uses up none, whereas a
    // boost that can't be created does.
    const auto firstLevel = TryGetChainItemAt(definition->UpgradeChain, 0);
    if (!firstLevel) return Error(ErrorCodes::NextChainNotFound);

    // The guid is drawn before the boost is looked at, as ids are handed out in a fixed order.
    const auto upgrade = std::make_shared<UpgradeModel>();
    upgrade->Guid = _ids.GetNext();
    upgrade->DefinitionId = upgradeDefinitionId;
    upgrade->Definition = definition;
    // The boost is not kept; making it shows that BoostId can be resolved before the upgrade is
    // stored and charged. GetBoost makes a new one whenever it is asked.
    if (const auto boost = _boosts.CreateBoost(definition->BoostId); boost.HasError()) return Error(boost.ErrorCode);

    _upgrades.emplace(upgrade->Guid, upgrade);

    // Creation charges index 0, and LevelUpUpgrade charges the entry it moves to. With costs of
    // 10, 20 and 30, creation charges 10 and the step from progress 0 to 1 charges 20.
    _rewards.ProcessRewardAction(RewardContext::UpgradeCreate, firstLevel->Cost);
    return Ok(upgrade->Guid);
}

ServiceResponse<std::string> UpgradeService::CreateUpgradeByPlantableId(const std::string& plantableId) {
    const auto definition = GetDefinitionByPlantableId(plantableId);
    if (!definition) return Error(ErrorCodes::ApplicableUpgradeNotFound);
    return CreateUpgrade(definition->Id);
}

ServiceResponse<bool> UpgradeService::RemoveUpgrade(const std::string& upgradeGuid) {
    // Drops the upgrade from the map and nothing more; no cost is paid back here.
    if (_upgrades.erase(upgradeGuid) == 0) return Error(ErrorCodes::GUIDNotFound);
    return Ok(true);
}

ServiceResponse<bool> UpgradeService::LevelUpUpgrade(const std::string& upgradeGuid) {
    const auto upgrade = _upgrades.ValueOr(upgradeGuid);
    if (!upgrade) return Error(ErrorCodes::GUIDNotFound);
    // Fetched before the progress is raised, because NextLevelOf counts from the current progress
    // and would otherwise return the level after. At the end of the chain, or without a
    // definition, this returns early with nothing raised or charged.
    const auto nextLevel = NextLevelOf(upgradeGuid);
    if (!nextLevel) return Error(ErrorCodes::NextChainNotFound);

    upgrade->CurrentProgress.Set(upgrade->CurrentProgress.Value() + 1);
    _rewards.ProcessRewardAction(RewardContext::UpgradeLevelUp, nextLevel->Cost);
    return Ok(true);
}

ServiceResponse<std::shared_ptr<UpgradeModel>> UpgradeService::GetUpgrade(const std::string& upgradeGuid) const {
    const auto upgrade = _upgrades.ValueOr(upgradeGuid);
    if (!upgrade) return Error(ErrorCodes::GUIDNotFound);
    return Ok(upgrade);
}

std::optional<UpgradeChainItem> UpgradeService::CurrentLevelOf(const std::string& upgradeGuid) const {
    const auto upgrade = _upgrades.ValueOr(upgradeGuid);
    if (!upgrade || !upgrade->Definition) return std::nullopt;
    // In a chain of 3 entries, progress 2 is the last level: this reads index 2, while NextLevelOf
    // asks for index 3 and gets nullopt.
    return TryGetChainItemAt(upgrade->Definition->UpgradeChain, upgrade->CurrentProgress.Value());
}

std::optional<UpgradeChainItem> UpgradeService::NextLevelOf(const std::string& upgradeGuid) const {
    const auto upgrade = _upgrades.ValueOr(upgradeGuid);
    if (!upgrade || !upgrade->Definition) return std::nullopt;
    return TryGetChainItemAt(upgrade->Definition->UpgradeChain, upgrade->CurrentProgress.Value() + 1);
}

bool UpgradeService::HasNextLevel(const std::string& upgradeGuid) const {
    return NextLevelOf(upgradeGuid).has_value();
}

std::optional<Boost> UpgradeService::GetBoost(const std::string& upgradeGuid) const {
    const auto upgrade = _upgrades.ValueOr(upgradeGuid);
    if (!upgrade || !upgrade->Definition) return std::nullopt;

    auto boost = _boosts.CreateBoost(upgrade->Definition->BoostId);
    if (boost.HasError()) return std::nullopt;
    // The level's value replaces the one that came with the boost. If the progress lies outside
    // the chain, the boost keeps its own value.
    if (const auto level = CurrentLevelOf(upgradeGuid)) boost.Response.BoostValue = level->BoostValue;
    return boost.Response;
}

ServiceResponse<std::vector<LootTableItem>> UpgradeService::GetLootTableItems(const std::string& upgradeGuid) const {
    const auto level = CurrentLevelOf(upgradeGuid);
    if (!level) return Error(ErrorCodes::GUIDNotFound);

    std::vector<LootTableItem> items;
    for (const Reward& reward : RewardLists::EntriesOf(level->GeneratorRewardModifier))
        items.push_back(Reward::ToLootTableItem(reward));
    return Ok(std::move(items));
}

std::optional<UpgradeChainItem> UpgradeService::GetNextAvailableUpgrade(const std::string& plantableId,
                                                                        const std::string& upgradeGuid) const {
    // An empty GUID stands for an upgrade that does not exist yet, which is offered the first
    // level of its chain. With a GUID, plantableId is not used, and a finished chain gives nullopt
    // without a log entry.
    if (!upgradeGuid.empty()) return NextLevelOf(upgradeGuid);

    const auto definition = GetDefinitionByPlantableId(plantableId);
    auto firstLevel = definition ? TryGetChainItemAt(definition->UpgradeChain, 0) : std::nullopt;
    if (!firstLevel) UpgradeServiceLog.Warn("Upgrade chain Id is empty or invalid.");
    return firstLevel;
}

ServiceResponse<std::shared_ptr<UpgradeDefinition>>
UpgradeService::GetUpgradeDefinitionById(const std::string& upgradeDefinitionId) const {
    const auto definition = _definitions.ValueOr(upgradeDefinitionId);
    if (!definition) return Error(ErrorCodes::DefinitionNotFound);
    return Ok(definition);
}

bool UpgradeService::HasUpgrade(const std::string& plantableId) const {
    // Tells whether a definition names this plantable, not whether the player has such an upgrade.
    return GetDefinitionByPlantableId(plantableId) != nullptr;
}

std::shared_ptr<UpgradeDefinition> UpgradeService::GetDefinitionByPlantableId(const std::string& plantableId) const {
    // A linear scan in map order. If several definitions name the same plantable, the first one
    // wins for creation, offers and products alike.
    for (const auto& [id, definition] : _definitions) {
        if (definition->PlantableId == plantableId) return definition;
    }
    return nullptr;
}

std::optional<std::pair<std::shared_ptr<UpgradeDefinition>, UpgradeChainItem>>
UpgradeService::GetDefinitionByRequiredMergeObject(const std::string& mergeObjectId) const {
    for (const auto& [id, definition] : _definitions) {
        // A definition whose chain is missing is passed over. Among the rest, the first match by
        // definition and then by level is returned, as a copy of the level.
        const auto chain = _chains.ValueOr(definition->UpgradeChain);
        if (!chain) continue;
        for (const auto& level : chain->Items) {
            if (CostsMergeObject(*level, mergeObjectId)) return std::pair(definition, *level);
        }
    }
    return std::nullopt;
}

std::optional<UpgradeChainItem> UpgradeService::TryGetChainItemAt(const std::string& chainId, int index) const {
    const auto chain = _chains.ValueOr(chainId);
    // With 3 entries, 0 to 2 are valid. Callers rely on the upper bound to learn that a chain has
    // ended, since they pass progress plus one without checking it. std::ssize is signed, which
    // keeps the comparison with an int free of unsigned conversion.
    if (!chain || index < 0 || index >= std::ssize(chain->Items)) return std::nullopt;
    return *chain->Items[index];
}

ServiceResponse<std::vector<GeneratorOutput>>
UpgradeService::GetProductsByPlantableId(const std::string& plantableId, int chainIndex,
                                         const std::vector<std::string>& generatorGuids) const {
    // The level comes from chainIndex and not from an upgrade's progress, so products can be
    // worked out for a level that has not been reached.
    const auto definition = GetDefinitionByPlantableId(plantableId);
    if (!definition) return Error(ErrorCodes::ApplicableUpgradeNotFound);
    const auto generators = _generators.GetGeneratorsByGUIDs(generatorGuids);
    if (generators.HasError()) return Error(generators.ErrorCode);
    const auto level = TryGetChainItemAt(definition->UpgradeChain, chainIndex);
    if (!level) return Error(ErrorCodes::NextChainNotFound);

    std::vector<GeneratorOutput> products;
    for (const auto& generator : generators.Response) {
        // Generators that the boost does not target are left out, so the result may be shorter
        // than generatorGuids and its positions need not match.
        if (!_boosts.IsValidTarget(definition->BoostId, *generator)) continue;
        GeneratorOutput& product = products.emplace_back();
        if (!generator->RewardString.IsEmpty()) product.Reward = generator->RewardString.ToReward();
        // Replaces the quantity taken from the reward string: the amount is based on PayoutRate,
        // scaled by the level's boost.
        product.Reward.Quantity = ScaleBy(generator->PayoutRate, level->BoostValue);
        product.PayoutInterval = generator->PayoutTime;
    }

    if (level->GeneratorRewardModifier.IsEmpty()) return Ok(std::move(products));
    // Only the front entry in the reward service's order becomes a product, even if the modifier
    // lists several. PayoutInterval is not set for it.
    if (const auto added = _rewards.GetSortedRewards(level->GeneratorRewardModifier); !added.empty()) {
        GeneratorOutput& product = products.emplace_back();
        product.Reward = added.front();
        product.EnableMergeChainButton = true;
    }
    return Ok(std::move(products));
}

} // namespace vallowyn

/*
 * Creates, saves and spends the charges of spawners, and rolls the rewards that a charge releases.
 * A record links a guid to a definition and holds a maximum fixed at creation and the amount used
 * so far; what remains is always computed from these two. UseSpawner checks the remainder, rolls
 * and then counts the charge. Static data must be loaded before the user data, because each saved
 * record is tied to its definition while loading.
 */
#include "merge/spawners/SpawnerService.h"

#include <utility>

#include "base/math/Rounding.h"
#include "contracts/backend/IIDProvider.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/IRandomGenerator.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

constexpr Logger SpawnerServiceLog("SpawnerService");

// What a float can be trusted with. Its noise beyond that must not round up to a further charge.
constexpr int FloatDigits = 6;

} // namespace

SpawnerService::SpawnerService(IIDProvider& ids, IRandomGenerator& random, IRewardService& rewards)
    : _ids(ids), _random(random), _rewards(rewards) {}

void SpawnerService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<SpawnerDefinition>();
}

Task<> SpawnerService::LoadUserData(std::string userDataJson) {
    const auto saved = JsonConverter::Deserialize<std::optional<Spawners>>(userDataJson);
    // A JSON null parses to an empty optional and is refused, unlike an empty map, which is a
    // valid save without spawners.
    if (!saved) throw JsonError("The saved spawners are empty.");

    // Built aside and moved in at the end, so that a throw halfway leaves the current spawners
    // untouched.
    Spawners known;
    for (const auto& [guid, spawner] : *saved) {
        // A record without a kind fails the whole load, whereas an unknown kind costs just that
        // record, which is then also absent from the next save.
        if (!spawner || spawner->DefinitionId.empty()) throw JsonError("The saved spawner " + guid + " has no kind.");
        spawner->Definition = GetSpawnerDefinitionByID(spawner->DefinitionId);
        if (spawner->Definition) {
            known.emplace(guid, spawner);
        } else {
            SpawnerServiceLog.Error(
                "Invalid spawner Guid: {}, Referencing the DefinitionId: {} but not found in static data", guid,
                spawner->DefinitionId);
        }
    }
    _spawners = std::move(known);
    co_return;
}

Task<> SpawnerService::CreateDefaultUserData() {
    _spawners.clear();
    co_return;
}

std::string SpawnerService::GetDataForPersistence() {
    return JsonConverter::Serialize(_spawners);
}

std::string SpawnerService::CreateSpawner(const std::string& id) {
    const auto definition = GetSpawnerDefinitionByID(id);
    // The empty string tells the caller that nothing was created.
    if (!definition) return {};

    const auto spawner = std::make_shared<SpawnerModel>();
    // Rolled once and stored with the record, so the maximum does not change when the game is
    // loaded again.
    spawner->MaxCharge = _random.GetRange(definition->MinCharge, definition->MaxCharge);
    spawner->Guid = _ids.GetNext();
    spawner->DefinitionId = id;
    spawner->Definition = definition;
    _spawners.emplace(spawner->Guid, spawner);
    return spawner->Guid;
}

void SpawnerService::RemoveSpawner(const std::string& guid) {
    _spawners.erase(guid);
}

std::shared_ptr<SpawnerModel> SpawnerService::GetSpawnerByGuid(const std::string& guid) const {
    return _spawners.ValueOr(guid);
}

std::shared_ptr<SpawnerDefinition> SpawnerService::GetSpawnerDefinitionByID(const std::string& id) const {
    return _definitions.ValueOr(id);
}

void SpawnerService::SetAmountUsed(const std::string& guid, int amount) {
    if (const auto spawner = GetSpawnerByGuid(guid)) spawner->AmountUsed.Set(amount);
}

void SpawnerService::SetAmountUsed(const std::string& guid, float usage) {
    if (const auto spawner = GetSpawnerByGuid(guid)) {
        // The usage is a share of the maximum, and a part of a charge counts as a whole one: 5
        // charges at 0.5 give 2.5, so 3 are used. The float 0.1 is slightly more than 0.1, so 10
        // charges give 1.00000001; rounding to 6 digits first makes that 1, where the ceiling
        // alone would make it 2.
        spawner->AmountUsed.Set(CeilToInt(RoundSignificant(spawner->MaxCharge * double{usage}, FloatDigits)));
    }
}

float SpawnerService::GetAverageUsage(const std::string& guid1, const std::string& guid2) const {
    const auto first = GetSpawnerByGuid(guid1);
    const auto second = GetSpawnerByGuid(guid2);
    if (!first || !second) return 0;

    // Pools the charges instead of averaging two shares: 1 used of 2 and 3 used of 8 give 4 / 10 =
    // 0.4, not 0.4375. The result is a share, as the float overload of SetAmountUsed takes it.
    const float used = static_cast<float>(first->AmountUsed.Value()) + static_cast<float>(second->AmountUsed.Value());
    const float charges = static_cast<float>(first->MaxCharge) + static_cast<float>(second->MaxCharge);
    return charges > 0 ? used / charges : 0;
}

int SpawnerService::GetRemainingAmount(const std::string& guid) const {
    const auto spawner = GetSpawnerByGuid(guid);
    // An unknown guid has nothing left. The result can be negative when the amount used was set
    // above the maximum, which CanInteract treats as spent.
    return spawner ? spawner->MaxCharge - spawner->AmountUsed.Value() : 0;
}

bool SpawnerService::CanInteract(const std::string& guid) const {
    return GetRemainingAmount(guid) > 0;
}

SpawnerInteractionResult SpawnerService::UseSpawner(const std::string& guid) {
    // This also covers an unknown guid, whose remainder is 0, so the spawner fetched next is not
    // null.
    if (!CanInteract(guid)) return {};
    const auto spawner = GetSpawnerByGuid(guid);

    std::vector<Reward> released = Roll(spawner->Definition->SpawnReward);
    // Counted after the roll, so a roll that throws costs no charge, while one that releases
    // nothing still does.
    spawner->AmountUsed.Set(spawner->AmountUsed.Value() + 1);
    // DepleteReward comes with every successful use, not just the last; RemainingAmountToUse,
    // taken after this charge, shows whether the spawner is spent. The record stays until
    // RemoveSpawner.
    return {.RewardsFromInteraction = std::move(released),
            .RemainingAmountToUse = GetRemainingAmount(guid),
            .DepleteReward = spawner->Definition->DepleteReward,
            .IsInteracted = true};
}

// A loot table whose roll fails releases nothing.
std::vector<Reward> SpawnerService::Roll(const RewardString& spawnReward) {
    if (spawnReward.IsEmpty()) return {};

    std::vector<Reward> released;
    for (const Reward& reward : spawnReward.ToList()) {
        // Plain rewards pass through unchanged and in order; each loot table among them is rolled
        // on its own.
        if (reward.Type != RewardType::LootTable) {
            released.push_back(reward);
        } else if (const auto roll = _rewards.RollRewardFromLootTable(RewardString::FromReward(reward));
                   !roll.HasError()) {
            released.push_back(roll.Response);
        }
    }
    return released;
}

OrderedMap<std::string, LootTableItem>
SpawnerService::GetPossibleLootTableItemsBySpawner(const std::string& spawnerId) const {
    const auto definition = GetSpawnerDefinitionByID(spawnerId);
    if (!definition) {
        SpawnerServiceLog.Error("Spawner ID: {} is missing definition data, and will break if used in game", spawnerId);
        return {};
    }

    OrderedMap<std::string, LootTableItem> items;
    if (!definition->DepleteReward.IsEmpty()) {
        const Reward remains = definition->DepleteReward.ToReward();
        LootTableItem& item = items[remains.Id] = Reward::ToLootTableItem(remains);
        // What the spent spawner leaves is certain, so it gets a fixed weight and equal bounds: a
        // quantity of 3 becomes 3 to 3.
        item.Weight = 1;
        item.MinCount = item.MaxCount = remains.WholeQuantity();
    }

    const std::optional<Reward> spawn = definition->SingleSpawnReward();
    if (!spawn || spawn->Type != RewardType::LootTable) return items;
    // emplace keeps an existing entry, so when the table also holds the id of the deplete reward,
    // the entry made above wins.
    for (const auto& [id, item] : _rewards.GetLootTableItemsByLootTableId(spawn->Id)) items.emplace(id, item);
    return items;
}

} // namespace vallowyn

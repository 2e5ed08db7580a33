#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/economy/RewardBoxModel.h"

namespace vallowyn {

class IAnimalService;
class IRewardService;
class RewardRoller;
struct AnimalModel;
struct RewardTables;

// Works out what a box may hold for this player, and with what odds, without rolling anything.
class RewardBoxPreview {
public:
    RewardBoxPreview(const RewardTables& tables, const RewardRoller& roller, const IAnimalService& animals,
                     const IRewardService& rewards)
        : _tables(tables), _roller(roller), _animals(animals), _rewards(rewards) {}

    RewardBoxModel Describe(const std::shared_ptr<RewardBoxDefinition>& box);
    bool MayHold(const std::shared_ptr<RewardBoxDefinition>& box, RewardType type);
    OrderedMap<std::string, float> PoolOdds(const RewardBoxDefinition& box) const;

private:
    // A box's model in the making. Its own entries join the model at the end, after those of nested boxes.
    struct Draft {
        RewardBoxModel Model;
        std::vector<RewardBoxItem> Entries;
    };

    // The model without icons and names; naming a loot table can lead back here.
    RewardBoxModel Outline(const std::shared_ptr<RewardBoxDefinition>& box);
    void AddPlainItem(const RewardBoxItemDefinition& item, Draft& draft) const;
    void AddPool(const RewardBoxItemDefinition& item, Draft& draft) const;
    void AddLootTable(const RewardBoxItemDefinition& item, Draft& draft);
    void AddNestedBox(const std::string& rewardBoxId, RewardBoxModel& model);
    void AddCardShares(const std::vector<LootTableItem>& rows, int rolls, RewardBoxModel& model) const;

    // Null unless there is such an animal, and it has a rarity.
    std::shared_ptr<AnimalModel> FindAnimal(const std::string& id) const;

    const RewardTables& _tables;
    const RewardRoller& _roller;
    const IAnimalService& _animals;
    const IRewardService& _rewards;
    std::vector<std::string> _enclosingBoxIds;
};

} // namespace vallowyn

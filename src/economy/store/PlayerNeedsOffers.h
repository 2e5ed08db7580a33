/*
 * Declares the generator that fills store slots with offers fitted to the player's progress. It
 * keeps static data but no record of past offers: what is already on sale is read from the
 * category passed to Generate.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/StoreModel.h"
#include "core/rewards/Reward.h"

namespace vallowyn {

class IAnimalService;
class IContentDiscoveryService;
class IMergeLookup;
class IRewardService;
class ITaskChainService;
class StaticDataContext;
struct ConfigurationDefinition;

// Makes up store offers from what this player has collected, has discovered, or needs for a task.
class PlayerNeedsOffers {
public:
    // Cost is a Revoke reward and Goods a Grant, so each can be processed as it stands.
    struct Offer {
        Reward Cost;
        Reward Goods;
    };

    // Keeps references only, so the services must outlive this object. Generate cannot be used
    // until LoadStaticData has run.
    PlayerNeedsOffers(IRewardService& rewards, IAnimalService& animals, ITaskChainService& taskChains,
                      IMergeLookup& merge, IContentDiscoveryService& discovery)
        : _rewards(rewards), _animals(animals), _taskChains(taskChains), _merge(merge), _discovery(discovery) {}

    void LoadStaticData(const StaticDataContext& staticData);

    // Fills one slot of a category. Nothing when there is nothing fit to offer.
    std::optional<Offer> Generate(const StoreCategoryModel& category, const StoreItemDefinition& slot);

private:
    using IdsByRarity = OrderedMap<std::string, std::vector<std::string>>;

    // The rarity is kept beside the id because the price of an animal card depends on it.
    struct Draw {
        std::string Id;
        std::string RarityId;
        int Count = 0;
    };

    std::optional<Offer> OfferAnimalCards(const StoreCategoryModel& category, const StoreItemDefinition& slot);
    std::optional<Offer> OfferRolledObject(const StoreItemDefinition& slot);
    std::optional<Offer> OfferDiscoveredObject(const StoreCategoryModel& category, const StoreItemDefinition& slot);
    std::optional<Offer> OfferStepTowardsTask();

    // Shared by the animal card and discovered object strategies, which differ in how they collect
    // candidates and how they price the result.
    std::optional<Draw> DrawByRarity(const IdsByRarity& candidates, const std::string& lootTableId);
    std::optional<Offer> AtListPrice(const std::string& mergeObjectId, int count) const;
    std::optional<Reward> DearestNeed() const;
    double UnitsIn(const std::string& mergeObjectId) const;
    // Random, so two calls for the same need can differ.
    int DrawShareOf(const Reward& need) const;

    IRewardService& _rewards;
    IAnimalService& _animals;
    ITaskChainService& _taskChains;
    IMergeLookup& _merge;
    IContentDiscoveryService& _discovery;
    DefinitionMap<RarityDefinition> _rarities;
    // Null until LoadStaticData; OfferStepTowardsTask and DrawShareOf dereference it without a
    // check.
    std::shared_ptr<ConfigurationDefinition> _configuration;
};

} // namespace vallowyn

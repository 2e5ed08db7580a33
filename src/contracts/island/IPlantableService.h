#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/island/GeneratorModel.h"
#include "contracts/island/PlantableModel.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

struct AnimalAbility;
struct AnimalModel;

// A plantable has had its last activation tap.
struct ActivatedPlantableCountUpdated {};

// What a yield has paid.
struct PayoutResult {
    // The generators' payouts and then the inventory, each listed once even on a surge.
    std::vector<Reward> Payouts;
    // The generators were paid twice.
    bool PayoutSurge = false;
};

// Owns the plantables, sets their generators from level, abilities and boosts, and pays what they produce.
class IPlantableService : public IPersistableService, public ITickable, public IInitializable {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, DefinitionNotFound, GUIDNotFound, ReachedLevelCap, DefinitionDisabled,
                         CompanionAnimalIdNotFound);

    // Kinds of plantable.

    // Both give null when there is none.
    virtual std::shared_ptr<PlantableDefinition> GetPlantableDefinition(const std::string& definitionId) const = 0;
    virtual std::shared_ptr<BiomeDefinition> GetPlantableBiomeDefinition(const std::string& definitionId) const = 0;
    virtual ServiceResponse<std::shared_ptr<PlantableDefinition>>
    GetPlantableDefinitionByCompanionAnimalId(const std::string& animalId) const = 0;
    virtual ServiceResponse<std::vector<std::shared_ptr<PlantableDefinition>>>
    GetPlantableDefinitionsByTagExpression(const std::string& tagExpression) const = 0;
    // The kinds that the player may plant on a tile with these tags.
    virtual ServiceResponse<std::vector<std::shared_ptr<PlantableDefinition>>>
    GetPlantableDefinitionsByTileTags(const std::vector<std::string>& tags) const = 0;
    virtual bool AreTagsValidForPlantable(const std::vector<std::string>& tileTags,
                                          const std::string& definitionId) const = 0;
    // Null when the kind has none.
    virtual std::shared_ptr<AnimalModel> GetCompanionAnimal(const std::string& definitionId) const = 0;
    virtual bool IsPlantablesCompanionAnimalCollected(const std::string& definitionId) const = 0;
    virtual bool IsPlantableAtMaxLevel(int level) const = 0;
    // The milestones folded up to the first one above the level; nothing when there is none above it.
    virtual std::optional<PlantableMileStoneItem> TryGetNextMilestoneItem(const std::string& definitionId,
                                                                          int level) const = 0;
    // For each generator id, the last modifier that the level has reached.
    virtual OrderedMap<std::string, GeneratorModifierItem>
    GetApplicableGeneratorModifierByLevel(const std::string& definitionId, int level) const = 0;
    virtual std::vector<GeneratorOutput> GetProductsAtLevel(const std::string& definitionId, int level) const = 0;
    // Everything that the kind will produce by its last milestone.
    virtual std::vector<GeneratorOutput> GetAllProducts(const std::string& definitionId) const = 0;

    // The plantables themselves.

    // Answers the guid. Every failure has the code "model is null".
    virtual ServiceResponse<std::string> CreatePlantable(const std::string& definitionId,
                                                         const std::string& nodeId) = 0;
    // A plantable that is given its guid is transient.
    virtual ServiceResponse<std::shared_ptr<PlantableModel>>
    CreatePlantable(const std::string& definitionId, const std::string& nodeId,
                    const std::optional<std::string>& overrideGuid) = 0;
    virtual ServiceResponse<bool> RemovePlantableByGUID(const std::string& guid) = 0;
    virtual ServiceResponse<std::shared_ptr<PlantableModel>> GetPlantableByGUID(const std::string& guid) const = 0;
    // Does not find transient plantables.
    virtual ServiceResponse<std::shared_ptr<PlantableModel>>
    GetPlantableByGeneratorGUID(const std::string& guid) const = 0;
    // The transient plantables as JSON, kept by the story while it shows another map.
    virtual std::string GetTransientDataForPersistence() = 0;
    virtual void LoadTransientCache(const std::string& cachedData) = 0;

    // Bringing generators up to date after a change of level, ability or boost.

    virtual void RecalculateAll() = 0;
    virtual void RecalculateByMilestoneType(MilestoneType milestoneType) = 0;
    virtual void UpdatePlantableLevelAndMilestone(const std::string& guid) = 0;
    virtual void RecalculateGenerators(const std::string& guid) = 0;
    virtual void RecalculateMaxStackSize(const std::string& guid) = 0;
    // Recalculates whatever an ability of that type affects.
    virtual void ApplyAbility(const std::string& guid, const AnimalAbility& ability) = 0;
    // Leaves the generators that collect by themselves alone.
    virtual void PauseAllGenerators(const std::string& guid, bool pause) = 0;

    // Activation by taps.

    // Whether the plantable is waiting for taps.
    virtual bool IsPlantActivationEnabled(const std::string& guid) const = 0;
    // Counts a tap if asked to, and pauses or frees the generators. True when that tap completed the activation.
    virtual bool UpdatePlantActivationProgress(const std::string& guid, bool decrementRemainingClicks) = 0;
    virtual void FinishPlantActivation(const std::string& guid) = 0;
    // False while some plantable waits for taps and has nothing to yield.
    virtual bool AreAllPlantablesActivated() const = 0;

    // Payouts.

    // Every unlocked generator has a full stack.
    virtual bool IsFull(const std::string& guid) const = 0;
    // Every unlocked generator has a run waiting.
    virtual bool IsYieldable(const std::string& guid) const = 0;
    virtual bool CanPerformAutoMerge(const std::string& guid) const = 0;
    // What the waiting runs are worth, or with showPotentialRewards one run of each generator. Nothing is paid.
    virtual std::vector<Reward> GetPayout(const std::string& guid, bool autoMerge, bool showPotentialRewards) const = 0;
    // Lists the inventory as grants, and with `reset` empties it. Nothing is paid.
    virtual std::vector<Reward> GetRewardFromInventory(const std::string& guid, bool reset) = 0;
    // Pays the inventory and the waiting runs.
    virtual ServiceResponse<PayoutResult> YieldPayout(const std::string& guid, bool autoMerge) = 0;
    // Sets the completed runs of all its generators.
    virtual void SetPayoutAmount(const std::string& guid, int amount) = 0;
    // One run of every running generator that collects currency by itself, times the seconds.
    virtual double GetCurrencyPayoutInSeconds(int seconds) const = 0;

    // Filling the stacks at once.

    // A revoke of hard currency; nothing when the generators cannot be found.
    virtual std::optional<Reward> GetCostForInstantYield(const std::string& guid) const = 0;
    virtual bool CanAffordInstantYield(const std::string& guid) const = 0;
    // Fills the stacks for free. The player still has to yield them.
    virtual void InstantYield(const std::string& guid) = 0;
    // The same for its cost, if the player can pay.
    virtual void YieldWithHardCurrency(const std::string& guid) = 0;
};

} // namespace vallowyn

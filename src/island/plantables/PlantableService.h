/*
 * Holds plantables in two maps by GUID, one persisted and one transient, and offers calls that
 * create, level, activate, pay out and remove them, most of which take a GUID. Kinds, biomes,
 * milestones and modifiers come from the catalog, while generators belong to another service and
 * are referred to by their own GUIDs. Construction alone is not enough: RegisterDependencies
 * supplies the remaining services, and the catalog must know a kind before a plantable of it can
 * be created.
 */
#pragma once

#include "base/async/Scope.h"
#include "contracts/animals/AnimalAbility.h"
#include "contracts/island/Boost.h"
#include "contracts/island/IPlantableService.h"
#include "island/plantables/PlantableCatalog.h"

namespace vallowyn {

// These types are held below by reference or pointer, so a declaration is enough here; a source
// file that calls into one needs its full header.
struct ConfigurationDefinition;
class IAdWatchService;
class IAnimalService;
class IBoostService;
class IContextualPlayerService;
class IFormulaService;
class IGeneratorService;
class IIDProvider;
class IMergeLookup;
class IPermissionService;
class IRewardService;
class TelemetryAPI;

// Keeps the island's plants, from their creation on a node to the yield of what their generators have made.
class PlantableService final : public Scope, public IPlantableService {
public:
    PlantableService(TelemetryAPI& telemetry, IIDProvider& ids);
    // Second half of the setup. Creation, removal and companion lookups dereference these services
    // directly, so this must come before them.
    void RegisterDependencies(IFormulaService& formulas, IGeneratorService& generators, IBoostService& boosts,
                              IRewardService& rewards, IAnimalService& animals, IMergeLookup& merge,
                              IContextualPlayerService& player, IAdWatchService& ads, IPermissionService& permissions);

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "plantables"; }
    // Taken by value, so that a coroutine body owns the text in its frame and a suspension can't
    // leave it with a dangling reference to the caller's string.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    Task<> Initialize() override;
    std::string GetDataForPersistence() override;
    std::string GetTransientDataForPersistence() override;
    void LoadTransientCache(const std::string& cachedData) override;

    void Tick(float deltaTime) override;

    std::shared_ptr<PlantableDefinition> GetPlantableDefinition(const std::string& definitionId) const override;
    std::shared_ptr<BiomeDefinition> GetPlantableBiomeDefinition(const std::string& definitionId) const override;
    ServiceResponse<std::shared_ptr<PlantableDefinition>>
    GetPlantableDefinitionByCompanionAnimalId(const std::string& animalId) const override;
    ServiceResponse<std::vector<std::shared_ptr<PlantableDefinition>>>
    GetPlantableDefinitionsByTagExpression(const std::string& tagExpression) const override;
    ServiceResponse<std::vector<std::shared_ptr<PlantableDefinition>>>
    GetPlantableDefinitionsByTileTags(const std::vector<std::string>& tags) const override;
    bool AreTagsValidForPlantable(const std::vector<std::string>& tileTags,
                                  const std::string& definitionId) const override;
    // Null for an unknown kind as well as for one without a companion, so a null result does not
    // tell the two apart.
    std::shared_ptr<AnimalModel> GetCompanionAnimal(const std::string& definitionId) const override;
    bool IsPlantablesCompanionAnimalCollected(const std::string& definitionId) const override;
    bool IsPlantableAtMaxLevel(int level) const override;
    std::optional<PlantableMileStoneItem> TryGetNextMilestoneItem(const std::string& definitionId,
                                                                  int level) const override;
    OrderedMap<std::string, GeneratorModifierItem>
    GetApplicableGeneratorModifierByLevel(const std::string& definitionId, int level) const override;
    std::vector<GeneratorOutput> GetProductsAtLevel(const std::string& definitionId, int level) const override;
    std::vector<GeneratorOutput> GetAllProducts(const std::string& definitionId) const override;

    // Makes a persisted plantable and gives back its GUID. The overload below returns the model,
    // and makes it transient when a GUID is supplied.
    ServiceResponse<std::string> CreatePlantable(const std::string& definitionId, const std::string& nodeId) override;
    ServiceResponse<std::shared_ptr<PlantableModel>>
    CreatePlantable(const std::string& definitionId, const std::string& nodeId,
                    const std::optional<std::string>& overrideGuid) override;
    // Also removes the plantable's generators and their index entries. An unknown GUID changes
    // nothing and returns GUIDNotFound.
    ServiceResponse<bool> RemovePlantableByGUID(const std::string& guid) override;
    // The model is shared, not copied: changes made through the pointer reach the stored
    // plantable, and the pointer stays valid after a removal.
    ServiceResponse<std::shared_ptr<PlantableModel>> GetPlantableByGUID(const std::string& guid) const override;
    // Goes through the generator index, which leaves out transient plantables, so their generators
    // give GUIDNotFound here although GetPlantableByGUID finds the plantable itself.
    ServiceResponse<std::shared_ptr<PlantableModel>>
    GetPlantableByGeneratorGUID(const std::string& guid) const override;

    void RecalculateAll() override;
    void RecalculateByMilestoneType(MilestoneType milestoneType) override;
    void UpdatePlantableLevelAndMilestone(const std::string& guid) override;
    void RecalculateGenerators(const std::string& guid) override;
    void RecalculateMaxStackSize(const std::string& guid) override;
    void ApplyAbility(const std::string& guid, const AnimalAbility& ability) override;
    void PauseAllGenerators(const std::string& guid, bool pause) override;

    bool IsPlantActivationEnabled(const std::string& guid) const override;
    bool UpdatePlantActivationProgress(const std::string& guid, bool decrementRemainingClicks) override;
    void FinishPlantActivation(const std::string& guid) override;
    bool AreAllPlantablesActivated() const override;

    bool IsFull(const std::string& guid) const override;
    bool IsYieldable(const std::string& guid) const override;
    bool CanPerformAutoMerge(const std::string& guid) const override;
    std::vector<Reward> GetPayout(const std::string& guid, bool autoMerge, bool showPotentialRewards) const override;
    std::vector<Reward> GetRewardFromInventory(const std::string& guid, bool reset) override;
    ServiceResponse<PayoutResult> YieldPayout(const std::string& guid, bool autoMerge) override;
    void SetPayoutAmount(const std::string& guid, int amount) override;
    double GetCurrencyPayoutInSeconds(int seconds) const override;

    std::optional<Reward> GetCostForInstantYield(const std::string& guid) const override;
    bool CanAffordInstantYield(const std::string& guid) const override;
    void InstantYield(const std::string& guid) override;
    void YieldWithHardCurrency(const std::string& guid) override;

private:
    using PlantableMap = OrderedMap<std::string, std::shared_ptr<PlantableModel>>;
    using Generators = std::vector<std::shared_ptr<GeneratorModel>>;

    // Persisted or transient; null when there is none.
    std::shared_ptr<PlantableModel> Find(const std::string& guid) const;
    // None while one of them is missing, as after a load until the repair.
    Generators GeneratorsOf(const PlantableModel& plantable) const;
    // Unlike GeneratorsOf, this passes on the generator service's error, and it treats a transient
    // GUID as not found.
    ServiceResponse<Generators> GeneratorsOfPersisted(const std::string& guid) const;

    // Derives Definition and Rarity from DefinitionId, so that field must be set first.
    void Bind(PlantableModel& plantable) const;
    // Chooses the map by IsTransient and indexes GeneratorGuids, so both must be settled before
    // the call.
    void Add(const std::shared_ptr<PlantableModel>& plantable);
    void IndexGenerators(const std::shared_ptr<PlantableModel>& plantable);
    // Needs GeneratorGuids still filled, since that list drives the removal from the generator
    // service and from the index alike. The plantable itself stays in its map, which is left to
    // the caller.
    void RemoveGenerators(const PlantableModel& plantable);
    void RepairGenerators(const std::shared_ptr<PlantableModel>& plantable);
    void Clear();

    void ApplyLevel(const PlantableModel& plantable);
    void ApplyBoosts(const PlantableModel& plantable);
    // The abilities of collected animals that reach this kind of plantable.
    std::vector<AnimalAbility> AbilitiesFor(const std::string& definitionId, AbilityType type) const;
    // Those of abilities, then those of ads.
    std::vector<Boost> BoostsFor(const std::string& definitionId) const;

    void UpdateSecondaryGenerator(const PlantableModel& plantable, GeneratorModel& secondary);
    bool CompanionUnlocksSecondaryGenerator(const std::string& definitionId) const;

    std::vector<GeneratorOutput> ModifierProducts(const std::string& definitionId, int level) const;
    bool RollSurge(const PlantableModel& plantable) const;

    TelemetryAPI& _telemetry;
    IIDProvider& _ids;
    // These pointers are not owned, and they stay null until RegisterDependencies has run.
    IFormulaService* _formulas = nullptr;
    IGeneratorService* _generators = nullptr;
    IBoostService* _boosts = nullptr;
    IRewardService* _rewards = nullptr;
    IAnimalService* _animals = nullptr;
    IMergeLookup* _merge = nullptr;
    IContextualPlayerService* _player = nullptr;
    IAdWatchService* _ads = nullptr;
    IPermissionService* _permissions = nullptr;

    PlantableCatalog _catalog;
    // A shared_ptr can hold a type that is only declared here; it is null until assigned.
    std::shared_ptr<ConfigurationDefinition> _configuration;
    // Mutable, so const methods may write to it too; a const call is therefore no promise that the
    // object stays unchanged.
    mutable OrderedMap<std::string, std::vector<GeneratorOutput>> _allProductsByKind;

    // Find looks here before it tries the transient map.
    PlantableMap _persisted;
    PlantableMap _transient;
    // Keyed by generator GUID, not by plantable GUID, with the same shared models as _persisted.
    // It is an owner as well, so an entry left behind would keep a removed plantable alive and
    // within reach of GetPlantableByGeneratorGUID.
    PlantableMap _persistedByGenerator;
};

} // namespace vallowyn

/*
 * Holds the player's animals and decides when they become available, are collected and level up.
 * Static data comes first, then the saved or default models are built upon it, and after that the
 * availability and the abilities are derived. XP drives the rest: granting it can collect an
 * animal, and levelling up spends it and refreshes the abilities. These methods work on the same
 * shared models, so a change made by one is seen by the others and by whoever holds a model.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/narrative/StoryDefinitions.h"

namespace vallowyn {

// The services are named here only through pointers and references, so declarations are enough,
// and the source files include the full interfaces that they use.
class IAnimalAbilityService;
class IContentDiscoveryService;
class IGameTimeService;
class ILocalizationService;
class ILTEService;
class IPlantableService;
class IPlayerConditions;
class IResourceService;
class IRewardService;
class ISetPieceService;
class ITaskChainService;
class TelemetryAPI;

// Keeps one model for each animal of the game context, and the rules by which animals are collected and grow.
class AnimalService final : public Scope, public IAnimalService {
public:
    // Leaves the other services null, so RegisterDependencies has to follow before anything else
    // is called.
    explicit AnimalService(TelemetryAPI& telemetry) : _telemetry(telemetry) {}
    void RegisterDependencies(IRewardService& rewards, IPlantableService& plantables, IAnimalAbilityService& abilities,
                              IResourceService&, ILTEService& events, IGameTimeService& clock,
                              IPlayerConditions& conditions, ITaskChainService& tasks,
                              IContentDiscoveryService& discoveries, ILocalizationService& localization,
                              ISetPieceService& setPieces);

    // Needs the conditions service, and has to come before the user data, which is matched against
    // the definitions.
    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "animals"; }
    // Either this or CreateDefaultUserData builds the models. PostLoadUserData then derives their
    // availability, and Initialize refreshes the abilities once more.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    Task<> Initialize() override;
    std::string GetDataForPersistence() override;

    // The lookups hand out the shared model itself, or an error response if there is none.
    AnimalResponse GetAnimal(const std::string& definitionId) const override;
    AnimalResponse GetAnimalByActiveTaskInTaskChain(const std::string& taskChainId) const override;
    AnimalResponse GetAnimalByTaskChainId(const std::string& taskChainId) const override;
    ServiceResponse<bool> IsActive(const std::string& definitionId) const override;
    // These two read the stored availability. GetActiveAnimalIds narrows their result down to the
    // animals that are about at the moment.
    std::vector<std::string> GetCollectedAnimalIds() const override;
    std::vector<std::shared_ptr<AnimalModel>> GetCollectedAnimalModels() const override;
    std::vector<std::string> GetActiveAnimalIds() const override;
    std::vector<std::string> GetUnlockableAnimalsAtLevel(int level) const override;
    ServiceResponse<std::vector<std::shared_ptr<AnimalModel>>> GetCollectibleAnimals() const override;
    ServiceResponse<std::pair<int, int>> GetCollectibleAnimalsProgress() const override;
    ServiceResponse<int> GetNumberOfNewAnimals() const override;
    std::vector<std::string> GetRarityList() const override;

    // Imposes the given state, whereas UpdateAnimalStatus derives it from the condition and the
    // progress.
    AnimalResponse SetAnimalStatus(const std::string& definitionId, AnimalAvailability newState,
                                   RewardContext context) override;
    AnimalResponse UpdateAnimalStatus(const std::string& definitionId) override;
    void RefreshAnimals() override;
    AnimalResponse UpdateAnimalVisualStatus(const std::string& definitionId) override;
    void RefreshAllAnimalVisualStatus() override;
    // Lasts until another display is set, as changes of availability do not clear it.
    void SetAnimalForceDisplay(const std::string& definitionId, AnimalForceDisplay display) override;
    AnimalResponse SetAnimalHomeLevel(const std::string& definitionId, int homeLevel, RewardContext context) override;

    // Granting XP may change the availability, while revoking it leaves that alone.
    AnimalResponse GrantXP(const std::string& definitionId, int xp, RewardContext context) override;
    AnimalResponse RevokeXP(const std::string& definitionId, int xp, RewardContext context) override;
    AnimalResponse LevelUp(const std::string& definitionId) override;
    // Changes nothing, so it can be asked as often as needed before LevelUp, which makes its own
    // checks.
    ServiceResponse<bool> CanAnimalLevelUp(const AnimalModel& animal) const override;
    ServiceResponse<bool> IsPlayerCurrencyEnoughForLevelUp(const AnimalModel& animal) const override;
    ServiceResponse<std::string> GetAnimalLevelUpXpProgressString(const AnimalModel& animal) const override;
    ServiceResponse<float> GetAnimalLevelUpXpProgress(const AnimalModel& animal) const override;

    // Takes any level, while the two below use the current levels of the collected animals.
    std::vector<AnimalAbility> GetAnimalAbilitiesAtLevel(const std::string& definitionId, int level) const override;
    std::vector<AnimalAbility> GetAllUnlockedAbilities() const override;
    std::vector<AnimalAbility> GetUnlockedAbilities(AbilityType abilityType) const override;

    std::string GetAnimalIntroDialog(const std::string& definitionId) const override;
    std::string TryGetRandomAnimalDialog(const std::string& definitionId) override;

private:
    using Animals = std::vector<std::shared_ptr<AnimalModel>>;

    // Shared by both ways of loading. It replaces all models, so models handed out earlier are no
    // longer those of the service.
    void BuildModels(const Animals& saved);
    void BindDefinitions(AnimalModel& animal, std::shared_ptr<AnimalDefinition> definition) const;
    Animals AnimalsWhere(const std::function<bool(const AnimalModel&)>& isWanted) const;
    DialogPoolDefinition::ItemList LinesOf(const std::string& definitionId) const;

    // Calculates the availability without storing it. The stored value can lag behind until
    // UpdateAnimalStatus or a load brings it up to date.
    AnimalAvailability DeriveAvailability(const AnimalModel& animal) const;
    // Expects the availability to be stored as collected already, since the visual status is read
    // from it.
    void WelcomeToIsland(const AnimalModel& animal);
    // Const because the service itself stays unchanged, but the animal passed in gets a new list
    // of abilities.
    void RefreshAbilities(AnimalModel& animal) const;

    TelemetryAPI& _telemetry;
    // These pointers are set by RegisterDependencies and are not owned, and the methods use them
    // without a null check.
    IRewardService* _rewards = nullptr;
    IPlantableService* _plantables = nullptr;
    IAnimalAbilityService* _abilities = nullptr;
    ILTEService* _events = nullptr;
    IGameTimeService* _clock = nullptr;
    IPlayerConditions* _conditions = nullptr;
    ITaskChainService* _tasks = nullptr;
    IContentDiscoveryService* _discoveries = nullptr;
    ILocalizationService* _localization = nullptr;
    ISetPieceService* _setPieces = nullptr;

    DefinitionMap<AnimalDefinition> _definitions;
    // Keyed by rarity and not by animal, so animals of the same rarity share one level sheet.
    DefinitionMap<AnimalLevelDefinition> _levelsByRarityId;
    DefinitionMap<RarityDefinition> _rarities;
    DefinitionMap<AnimalTypeDefinition> _types;
    DefinitionMap<DialogPoolDefinition> _dialogPools;
    // From a player level to the animals whose condition names it. Rebuilt whenever the static
    // data is loaded.
    std::map<int, std::vector<std::string>> _idsByPlayerLevel;

    // By definition id, with one model for each definition. The pointers are shared with callers
    // and are not null once the models are built.
    OrderedMap<std::string, std::shared_ptr<AnimalModel>> _animals;
};

} // namespace vallowyn

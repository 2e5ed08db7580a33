// Loading and saving the collection, and the questions that can be asked of it.

#include "animals/AnimalService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/social/ILTEService.h"
#include "core/json/JsonConverter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {
namespace {

// An animal speaks up on one occasion in so many.
constexpr int SmallTalkOdds = 10;

// Reads the stored availability, so the answer is as recent as the last time that was set.
bool IsCollected(const AnimalModel& animal) {
    return animal.Availability.Value() == AnimalAvailability::Collected;
}

// Hosts are left out of the collection, and so out of its progress and its count of new animals.
bool IsCollectible(const AnimalModel& animal) {
    return animal.Definition->InteractionType != AnimalInteractionType::Host;
}

// Finds a row that an animal cannot do without. A missing one throws, so faulty data shows up
// while the models are built and not later as a null pointer.
template <class Definition>
std::shared_ptr<Definition> RowFor(const AnimalDefinition& animal, const DefinitionMap<Definition>& sheet,
                                   const std::string& id) {
    if (const auto row = sheet.ValueOr(id)) return row;
    throw StaticDataValidationException(fmt::format("AnimalDefinition: {} names \"{}\", which is no {}.", animal.Id, id,
                                                    StaticDataContext::ClassToType<Definition>()));
}

} // namespace

// Keeps the addresses of the services, which therefore have to outlive this one. It has to run
// before LoadStaticData, which already asks the conditions. The resource service is accepted but
// not kept.
void AnimalService::RegisterDependencies(IRewardService& rewards, IPlantableService& plantables,
                                         IAnimalAbilityService& abilities, IResourceService&, ILTEService& events,
                                         IGameTimeService& clock, IPlayerConditions& conditions,
                                         ITaskChainService& tasks, IContentDiscoveryService& discoveries,
                                         ILocalizationService& localization, ISetPieceService& setPieces) {
    _rewards = &rewards;
    _plantables = &plantables;
    _abilities = &abilities;
    _events = &events;
    _clock = &clock;
    _conditions = &conditions;
    _tasks = &tasks;
    _discoveries = &discoveries;
    _localization = &localization;
    _setPieces = &setPieces;
    // What the plants grow follows the same figures that the cards show, as the player's trees come in.
    MessageBroker::Default().Subscribe<RealTreesCounted>(*this, [this] {
        // The tree count goes into the ability formulas, so the lists stored on the models are out
        // of date once it changes.
        for (const auto& [id, animal] : _animals) RefreshAbilities(*animal);
        _plantables->RecalculateAll();
    });
}

// Fills the sheets that the models are bound to, so it has to run before any user data is loaded.
void AnimalService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<AnimalDefinition>();
    _levelsByRarityId = staticData.GetDefinitions<AnimalLevelDefinition>();
    _rarities = staticData.GetDefinitions<RarityDefinition>();
    _types = staticData.GetDefinitions<AnimalTypeDefinition>();
    _dialogPools = staticData.GetDefinitions<DialogPoolDefinition>();

    // The index grows by appending, so a second load without this would list the animals twice.
    _idsByPlayerLevel.clear();
    for (const auto& [id, definition] : _definitions) {
        // An animal whose condition names no player level stays out of the index, and
        // GetUnlockableAnimalsAtLevel does not report it.
        const auto level = _conditions->TryFindCondition(definition->PlayerCondition, PlayerConditionType::PlayerLevel);
        if (level) _idsByPlayerLevel[level->IntValue()].push_back(id);
    }
}

// Walks the definitions to build the models, so the static data has to be there already.
Task<> AnimalService::LoadUserData(std::string userDataJson) {
    BuildModels(JsonConverter::Deserialize<Animals>(userDataJson));
    co_return;
}

// With nothing saved, the defined animals all start from a fresh model.
Task<> AnimalService::CreateDefaultUserData() {
    BuildModels({});
    co_return;
}

// Every defined animal gets a model, and saved animals that are no longer defined are dropped.
void AnimalService::BuildModels(const Animals& saved) {
    // Whoever still holds a model from before keeps it alive, but the service no longer updates
    // it.
    _animals.clear();
    for (const auto& [id, definition] : _definitions) {
        // Empty entries in the saved list are skipped, and if an id was saved twice the first
        // entry wins.
        const auto found =
            std::ranges::find_if(saved, [&id](const auto& model) { return model && model->DefinitionId == id; });
        // The saved model is taken over as it is, with its progress. An animal that was defined
        // after the save was made has no entry and starts anew.
        const auto animal = found == saved.end() ? std::make_shared<AnimalModel>() : *found;
        BindDefinitions(*animal, definition);
        _animals.emplace(id, animal);
    }
}

// Ties a model to its static data. The rarity and the type have to exist, or RowFor throws.
void AnimalService::BindDefinitions(AnimalModel& animal, std::shared_ptr<AnimalDefinition> definition) const {
    animal.DefinitionId = definition->Id;
    animal.Rarity = RowFor(*definition, _rarities, definition->RarityId);
    animal.AnimalTypeDefinition = RowFor(*definition, _types, definition->AnimalTypeID);
    // Unlike the two above, a missing level sheet is let through and leaves Levels null.
    animal.Levels = _levelsByRarityId.ValueOr(definition->RarityId);
    // Comes last, because moving the pointer empties the parameter that the lines above still
    // read.
    animal.Definition = std::move(definition);
}

// Conditions can be judged only now that every service has its data. Nothing here is news, so nothing is announced.
Task<> AnimalService::PostLoadUserData() {
    for (const auto& [id, animal] : _animals) {
        // Derived anew and not taken from the save, so an animal saved as collected comes back
        // unavailable if its condition no longer holds. UpdateAnimalStatus would mark the animals
        // as new and notify the player.
        animal->Availability.Set(DeriveAvailability(*animal));
        RefreshAbilities(*animal);
    }
    co_return;
}

// The strength of an ability may depend on the player's trees, which can have arrived in the meantime.
Task<> AnimalService::Initialize() {
    for (const auto& [id, animal] : _animals) RefreshAbilities(*animal);
    co_return;
}

// A condition can stop holding, as when a pass runs out. The animal's progress waits for its return.
std::string AnimalService::GetDataForPersistence() {
    // An unavailable animal without progress is left out, since BuildModels gives it a fresh model
    // at the next load anyway.
    return JsonConverter::Serialize(AnimalsWhere([](const AnimalModel& animal) {
        return animal.Availability.Value() != AnimalAvailability::Unavailable || animal.HoldsProgress();
    }));
}

// Returns the live models and not copies, in the order of the map, so a change made through the
// result reaches the service.
AnimalService::Animals AnimalService::AnimalsWhere(const std::function<bool(const AnimalModel&)>& isWanted) const {
    Animals wanted;
    for (const auto& [id, animal] : _animals) {
        if (isWanted(*animal)) wanted.push_back(animal);
    }
    return wanted;
}

AnimalService::AnimalResponse AnimalService::GetAnimal(const std::string& definitionId) const {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    return Ok(animal);
}

AnimalService::AnimalResponse AnimalService::GetAnimalByActiveTaskInTaskChain(const std::string& taskChainId) const {
    const auto chain = _tasks->GetTaskChain(taskChainId);
    // An unknown chain, a chain without an active task and a task whose animal is unknown all end
    // in the same error below.
    const auto task = chain ? chain->ActiveTask.Value() : nullptr;
    const auto animal = task ? _animals.ValueOr(task->AnimalId) : nullptr;
    if (!animal) return Error(ErrorCodes::AnimalWithTaskChainNotFound);
    return Ok(animal);
}

AnimalService::AnimalResponse AnimalService::GetAnimalByTaskChainId(const std::string&) const {
    throw std::logic_error("Deprecated: Animals no longer have tasks; tasks have associated animals. Use "
                           "TaskChainDefinition.AnimalId to get the associated animal.");
}

// Says whether an animal is about at the moment, not whether it is collected. An unknown id is
// answered with false and not with an error.
ServiceResponse<bool> AnimalService::IsActive(const std::string& definitionId) const {
    const auto definition = _definitions.ValueOr(definitionId);
    if (!definition) return Ok(false);

    if (definition->InteractionType == AnimalInteractionType::Host) {
        const auto event = _events->GetActiveLTE();
        // A host is away just while the running event names it as its host. With no event, or with
        // another host's event, it is active. Its day or night presence is not consulted.
        return Ok(!event || event->Host != definitionId);
    }
    // An animal of the night is active while the clock is in that cycle, and one with Both at any
    // time.
    return Ok(definition->Presence == DayNightCyclePresence::Both || definition->Presence == _clock->CurrentCycle());
}

std::vector<std::shared_ptr<AnimalModel>> AnimalService::GetCollectedAnimalModels() const {
    return AnimalsWhere(IsCollected);
}

// Keeps the order of the models, which GetActiveAnimalIds and RefreshAllAnimalVisualStatus then
// follow.
std::vector<std::string> AnimalService::GetCollectedAnimalIds() const {
    std::vector<std::string> ids;
    for (const auto& animal : GetCollectedAnimalModels()) ids.push_back(animal->DefinitionId);
    return ids;
}

// Worked out at each call, as the answer shifts with the clock and the running event.
std::vector<std::string> AnimalService::GetActiveAnimalIds() const {
    std::vector<std::string> ids = GetCollectedAnimalIds();
    std::erase_if(ids, [this](const std::string& id) { return !IsActive(id).Response; });
    return ids;
}

// Matches the level exactly: asking for 5 does not list the animals of level 4. A level that
// unlocks nothing gives an empty list.
std::vector<std::string> AnimalService::GetUnlockableAnimalsAtLevel(int level) const {
    const auto ids = _idsByPlayerLevel.find(level);
    return ids == _idsByPlayerLevel.end() ? std::vector<std::string>() : ids->second;
}

// Includes animals that are still unavailable, since being collectible depends on the definition
// alone.
ServiceResponse<std::vector<std::shared_ptr<AnimalModel>>> AnimalService::GetCollectibleAnimals() const {
    return Ok(AnimalsWhere(IsCollectible));
}

// The first number is how many are collected and the second how many there are, so 3 of 12 gives
// (3, 12). A collected host appears in neither.
ServiceResponse<std::pair<int, int>> AnimalService::GetCollectibleAnimalsProgress() const {
    const Animals all = AnimalsWhere(IsCollectible);
    const auto collected = std::ranges::count_if(all, [](const auto& animal) { return IsCollected(*animal); });
    return Ok(std::pair(static_cast<int>(collected), static_cast<int>(all.size())));
}

// Counts animals that still carry the new mark, which is set when their availability changes and
// not here.
ServiceResponse<int> AnimalService::GetNumberOfNewAnimals() const {
    return Ok(static_cast<int>(std::ranges::count_if(AnimalsWhere(IsCollectible), &AnimalModel::IsNew)));
}

// Gives the names and not the ids, in the order of the rarity sheet.
std::vector<std::string> AnimalService::GetRarityList() const {
    std::vector<std::string> names;
    for (const auto& [id, rarity] : _rarities) names.push_back(rarity->Name);
    return names;
}

// The first line of a pool is the introduction, which TryGetRandomAnimalDialog leaves out. An
// animal without lines gives an empty string.
std::string AnimalService::GetAnimalIntroDialog(const std::string& definitionId) const {
    const auto lines = LinesOf(definitionId);
    return lines.empty() ? std::string() : _localization->Get(lines.front()->Dialog);
}

// An empty string means that the animal says nothing this time. An unknown id is turned away
// before a number is drawn.
std::string AnimalService::TryGetRandomAnimalDialog(const std::string& definitionId) {
    if (!_definitions.contains(definitionId) || Random::Shared().Below(SmallTalkOdds) != 0) return {};
    const auto lines = LinesOf(definitionId);
    if (lines.size() < 2) return {};
    return _localization->Get(lines[Random::Shared().Between(1, static_cast<int>(lines.size()) - 1)]->Dialog);
}

// An unknown animal and a missing pool both give an empty list, so callers need to check just for
// that.
DialogPoolDefinition::ItemList AnimalService::LinesOf(const std::string& definitionId) const {
    const auto definition = _definitions.ValueOr(definitionId);
    const auto pool = definition ? _dialogPools.ValueOr(definition->DialogPoolDefinitionId) : nullptr;
    return pool ? pool->Items : DialogPoolDefinition::ItemList();
}

} // namespace vallowyn

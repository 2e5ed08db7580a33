/*
 * Runs the generators' timers, stacks the runs they complete and works out what those runs pay.
 * Models sit in a persisted and a transient map, and both loaders bind them to their definitions,
 * so the static data must be loaded first. A tick goes from Advance to CompleteRuns once a timer
 * expires, and then to RearmActivation, which may pause the generator. Completed runs wait on the
 * model until SetCompletedRuns changes them. The causes of a general stop are kept in the service
 * too, so that generators created meanwhile are stopped as well.
 */
#include "island/generators/GeneratorService.h"

#include <algorithm>
#include <cmath>

#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IIDProvider.h"
#include "contracts/island/IPlantableService.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

constexpr Logger GeneratorServiceLog("GeneratorService");

// Each of the four conditions is enough to hold the timer. A full stack holds it too, so nothing
// advances until room is made.
bool IsRunning(const GeneratorModel& generator) {
    return !generator.IsLocked.Value() && !generator.IsPaused.Value() && !generator.IsStopped() &&
           !generator.HasCompletedMaxRuns();
}

// Completes the run that has expired and all that fit into the overrun. What the stack cannot hold is lost.
void CompleteRuns(GeneratorModel& generator, double overrun) {
    const double runTime = generator.PayoutTime;

    // A run that milestones have shortened to nothing completes once a tick, not endlessly.
    const double furtherRuns = runTime > 0 ? std::floor(overrun / runTime) : 0;
    // With a run time of 10 and an overrun of 25, two further runs fit and 5 seconds go into the
    // next, which leaves 5 on the timer.
    const double timeIntoRun = runTime > 0 ? std::fmod(overrun, runTime) : 0;

    generator.RemainingTick.Set(static_cast<float>(runTime - timeIntoRun));
    // The 1 is the run whose expiry led here, so the example above adds 3 in all. A negative
    // MaxStack gives 0, not a negative count.
    const int runs = ToInt(generator.CompletedRuns.Value() + furtherRuns + 1);
    generator.CompletedRuns.Set(std::max(0, std::min(runs, generator.MaxStack)));
}

Reward PayoutOf(const GeneratorModel& generator, double runs) {
    // Merge objects are granted by the ceiling of this, so that any noise would add one.
    Reward payout = generator.Reward;
    // Has to come before the rounding to whole units: a product that noise had left just under
    // 37.5 would otherwise become 37 instead of 38.
    payout.Quantity = RoundSignificant(payout.Quantity * runs * generator.PayoutRate);
    // A currency is received in whole units, as its bubble and its notice then say: five runs of 7.5 leaves pay 38.
    if (payout.Type == RewardType::Resource) payout.Quantity = RoundHalfAway(payout.Quantity);
    return payout;
}

} // namespace

GeneratorService::GeneratorService(IIDProvider& ids, IPlantableService& plantables)
    : _ids(ids), _plantables(plantables) {}

void GeneratorService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<GeneratorDefinition>();
}

Task<> GeneratorService::LoadUserData(std::string userDataJson) {
    // Transient generators are cleared as well, so LoadTransientCache has to follow this call, not
    // precede it.
    _persisted.clear();
    _transient.clear();
    for (const auto& generator :
         JsonConverter::Deserialize<std::vector<std::shared_ptr<GeneratorModel>>>(userDataJson)) {
        // Empty entries and those whose definition no longer exists are dropped, and so are
        // missing from the next save too.
        if (generator && Bind(*generator)) _persisted.emplace(generator->Guid, generator);
    }
    co_return;
}

Task<> GeneratorService::CreateDefaultUserData() {
    _persisted.clear();
    _transient.clear();
    co_return;
}

std::string GeneratorService::GetDataForPersistence() {
    // Written as a plain list, since each model carries its own Guid; LoadUserData reads the same
    // shape.
    return JsonConverter::Serialize(_persisted.Values());
}

std::string GeneratorService::GetTransientDataForPersistence() {
    // Written as a map by guid, unlike the persisted data, and read back in that form by
    // LoadTransientCache.
    return JsonConverter::Serialize(_transient);
}

void GeneratorService::LoadTransientCache(const std::string& cachedData) {
    _transient.clear();
    for (const auto& [guid, generator] : JsonConverter::Deserialize<GeneratorMap>(cachedData)) {
        if (generator && Bind(*generator)) _transient.emplace(guid, generator);
    }
}

// Connects a model to the definition that its id names, and returns false when there is none;
// callers that load models then leave it out.
bool GeneratorService::Bind(GeneratorModel& generator) const {
    generator.Definition = _definitions.ValueOr(generator.DefinitionId);
    if (!generator.Definition) {
        GeneratorServiceLog.Warn("defintion not found: {}", generator.DefinitionId);
        return false;
    }
    // A reward string takes precedence over the Reward that the model holds, which stays only when
    // the string is empty.
    if (!generator.RewardString.IsEmpty()) generator.Reward = generator.RewardString.ToReward();
    return true;
}

void GeneratorService::Tick(float deltaTime) {
    // Walks a separate list of shared pointers, so a listener that adds or removes generators
    // during the tick does not disturb the loop.
    for (const auto& generator : GetGenerators()) {
        if (IsRunning(*generator)) Advance(*generator, deltaTime);
    }
}

void GeneratorService::Advance(GeneratorModel& generator, float deltaTime) {
    // The tick rate speeds up time rather than shortening the run: at a rate of 2, a tick of 3
    // seconds takes 6 off the timer.
    const float elapsed = generator.TickRate * deltaTime;
    const float remaining = generator.RemainingTick.Value() - elapsed;
    if (remaining > 0) {
        generator.RemainingTick.Set(remaining);
        return;
    }

    // Reached at exactly zero too, with no overrun. The overrun is in scaled seconds, the same
    // measure as the payout time.
    CompleteRuns(generator, -remaining);
    RearmActivation(generator);
    MessageBroker::Default().Publish(NewGeneratorsCompleteInIdle{});
}

// Until its companion is collected, a plantable needs its taps again after every change to its merge objects.
void GeneratorService::RearmActivation(GeneratorModel& generator) {
    if (generator.Reward.Type != RewardType::MergeObject) return;

    const auto plantable = _plantables.GetPlantableByGeneratorGUID(generator.Guid).Response;
    // A generator without a plantable, or one whose companion has been collected, runs on without
    // taps.
    if (!plantable || _plantables.IsPlantablesCompanionAnimalCollected(plantable->DefinitionId)) return;

    plantable->PlantActivationClicksRemaining.Set(plantable->TotalPlantActivationClicksNeeded);
    // Keeps the generator out of later ticks until the pause is lifted, for instance through
    // SetPause.
    generator.IsPaused.Set(true);
}

ServiceResponse<std::shared_ptr<GeneratorDefinition>>
GeneratorService::GetGeneratorDefinitionById(const std::string& id) const {
    const auto definition = _definitions.ValueOr(id);
    if (!definition) return Error(ErrorCodes::DefinitionNotFound);
    return Ok(definition);
}

ServiceResponse<std::vector<std::shared_ptr<GeneratorDefinition>>>
GeneratorService::GetGeneratorDefinitionsByIds(const std::vector<std::string>& ids) const {
    std::vector<std::shared_ptr<GeneratorDefinition>> definitions;
    for (const std::string& id : ids) {
        definitions.push_back(_definitions.ValueOr(id));
        // One unknown id fails the whole request, so a list that is returned matches the ids place
        // by place.
        if (!definitions.back()) return Error(ErrorCodes::DefinitionNotFound);
    }
    return Ok(std::move(definitions));
}

std::shared_ptr<GeneratorModel> GeneratorService::Find(const std::string& guid) const {
    const auto persisted = _persisted.ValueOr(guid);
    // The persisted map is asked first, and so wins if a guid should be in both.
    return persisted ? persisted : _transient.ValueOr(guid);
}

ServiceResponse<std::shared_ptr<GeneratorModel>> GeneratorService::GetGeneratorByGUID(const std::string& guid) const {
    const auto generator = Find(guid);
    if (!generator) return Error(ErrorCodes::GUIDNotFound);
    return Ok(generator);
}

ServiceResponse<std::vector<std::shared_ptr<GeneratorModel>>>
GeneratorService::GetGeneratorsByGUIDs(const std::vector<std::string>& guids) const {
    std::vector<std::shared_ptr<GeneratorModel>> generators;
    for (const std::string& guid : guids) {
        generators.push_back(Find(guid));
        if (!generators.back()) return Error(ErrorCodes::DefinitionNotFound);
    }
    return Ok(std::move(generators));
}

// Persisted generators come first, then transient ones. The list is new but the models are shared,
// so a change to one of them reaches the service.
std::vector<std::shared_ptr<GeneratorModel>> GeneratorService::GetGenerators() const {
    auto generators = _persisted.Values();
    for (const auto& [guid, generator] : _transient) generators.push_back(generator);
    return generators;
}

bool GeneratorService::HasTag(const std::string& guid, std::string_view tag) const {
    const auto generator = Find(guid);
    return generator && std::ranges::count(generator->GetTags(), tag) > 0;
}

int GeneratorService::GetNumberOfCompletedGenerators() const {
    // One waiting run is enough to be counted; the stack need not be full.
    const auto hasRuns = [](const auto& generator) { return generator->CompletedRuns.Value() > 0; };
    return static_cast<int>(std::ranges::count_if(GetGenerators(), hasRuns));
}

ServiceResponse<std::string> GeneratorService::CreateGeneratorByDefinitionId(const std::string& id, bool isTransient) {
    const auto definition = _definitions.ValueOr(id);
    if (!definition) return Error(ErrorCodes::DefinitionNotFound);

    const auto generator = std::make_shared<GeneratorModel>();
    generator->Guid = _ids.GetNext();
    generator->DefinitionId = id;
    generator->PayoutTime = definition->PayoutTime;
    // A new generator has a whole run ahead of it before its first payout.
    generator->RemainingTick.Set(definition->PayoutTime);
    generator->RewardString = definition->RewardString;
    // Takes over the causes in force, or a generator created during a general stop would run on
    // alone.
    generator->StoppedBy = _stoppedBy;
    // The result needs no check, because the definition was found under the same id above.
    Bind(*generator);

    (isTransient ? _transient : _persisted).emplace(generator->Guid, generator);
    return Ok(generator->Guid);
}

ServiceResponse<std::vector<std::string>>
GeneratorService::CreateGeneratorsByDefinitionIds(const std::vector<std::string>& ids, bool isTransient) {
    std::vector<std::string> guids;
    for (const std::string& id : ids) {
        const auto created = CreateGeneratorByDefinitionId(id, isTransient);
        if (created.HasError()) {
            // Takes back the generators made so far, so that a failed request leaves none behind.
            RemoveGeneratorsByGUIDs(guids);
            return Error(created.ErrorCode);
        }
        guids.push_back(created.Response);
    }
    return Ok(std::move(guids));
}

bool GeneratorService::RemoveGeneratorByGUID(const std::string& guid) {
    // The transient map is searched only when the persisted one had no such guid.
    return _persisted.erase(guid) > 0 || _transient.erase(guid) > 0;
}

void GeneratorService::RemoveGeneratorsByGUIDs(const std::vector<std::string>& guids) {
    for (const std::string& guid : guids) RemoveGeneratorByGUID(guid);
}

// Applies the change only to a generator that exists; the result tells whether it was found, and
// nothing about the change.
template <class Change>
ServiceResponse<bool> GeneratorService::Modify(const std::string& guid, Change change) {
    const auto generator = Find(guid);
    if (!generator) return Error(ErrorCodes::DefinitionNotFound);
    change(*generator);
    return Ok(true);
}

ServiceResponse<bool> GeneratorService::ResetRemainingTicks(const std::string& guid) {
    return Modify(guid, [](GeneratorModel& generator) { generator.RemainingTick.Set(generator.PayoutTime); });
}

// The timer and the tick rate stay as they were. The run under way keeps its old remaining time
// unless ResetRemainingTicks follows, and SetGeneratorTickRate has to be called afterwards for its
// limit to reflect the new time.
ServiceResponse<bool> GeneratorService::SetPayoutTime(const std::string& guid, float payoutTime) {
    return Modify(guid, [&](GeneratorModel& generator) { generator.PayoutTime = payoutTime; });
}

ServiceResponse<bool> GeneratorService::SetReward(const std::string& guid, const Reward& reward) {
    return Modify(guid, [&](GeneratorModel& generator) { generator.Reward = reward; });
}

ServiceResponse<bool> GeneratorService::SetGeneratorPayoutRate(const std::string& guid, double payoutRate) {
    return Modify(guid, [&](GeneratorModel& generator) { generator.PayoutRate = payoutRate; });
}

ServiceResponse<bool> GeneratorService::SetGeneratorTickRate(const std::string& guid, double tickRate) {
    return Modify(guid, [&](GeneratorModel& generator) {
        // A negative rate becomes 0, at which the timer stands still.
        const float wanted = static_cast<float>(std::max(tickRate, 0.0));
        const float shortestRun = generator.Definition->MinimumPayoutTimeInSeconds;
        // Limits the rate so that a run never lasts less than the minimum: a payout time of 60
        // with a minimum of 5 allows at most 12, and 60 / 12 is 5. A minimum of 0 sets no limit.
        generator.TickRate = shortestRun > 0 ? std::min(wanted, generator.PayoutTime / shortestRun) : wanted;
    });
}

ServiceResponse<bool> GeneratorService::SetMaxStack(const std::string& guid, int maxStack) {
    // Runs already stacked are not cut, even when they exceed the new limit.
    return Modify(guid, [&](GeneratorModel& generator) { generator.MaxStack = maxStack; });
}

ServiceResponse<bool> GeneratorService::SetCompletedRuns(const std::string& guid, int completedRuns) {
    const auto generator = Find(guid);
    if (!generator) return Error(ErrorCodes::GUIDNotFound);

    // Must be judged before the new count is written, since it asks whether the stack was full
    // until now.
    const bool restarts = generator->HasCompletedMaxRuns() && completedRuns != generator->CompletedRuns.Value();
    generator->CompletedRuns.Set(completedRuns);
    // A stack that was full begins a whole new run, whatever was left on its timer. One that was
    // not full keeps the progress of its present run.
    if (restarts) generator->RemainingTick.Set(generator->PayoutTime);
    // Taking merge objects away counts as a change as much as completing a run does, so the taps
    // are asked for here too.
    RearmActivation(*generator);
    return Ok(true);
}

ServiceResponse<Reward> GeneratorService::GetPayout(const std::string& guid) const {
    const auto generator = Find(guid);
    if (!generator) return Error(ErrorCodes::GUIDNotFound);
    // Pays for the runs now stacked.
    return Ok(PayoutOf(*generator, generator->CompletedRuns.Value()));
}

ServiceResponse<Reward> GeneratorService::GetPayout(const std::string& guid, double completedRuns) const {
    const auto generator = Find(guid);
    if (!generator) return Error(ErrorCodes::GUIDNotFound);
    // Pays for a supposed number of runs, which may be fractional or beyond the stack, and leaves
    // the generator as it is.
    return Ok(PayoutOf(*generator, completedRuns));
}

// Boosts in the same group add up and the groups multiply: groups that come to 2 and 1.5 give a
// rate of 3. It only calculates; the setters for the rates have to apply the result.
BoostRates GeneratorService::GetBoostRates(const std::string& definitionId, const std::vector<Boost>& boosts) const {
    const auto definition = _definitions.ValueOr(definitionId);
    if (!definition) return {};

    const std::vector<std::string> tags = definition->GetTags();
    OrderedMap<std::string, BoostRates> groups;
    for (const Boost& boost : boosts) {
        // Matched against the definition's tags, so no generator of that kind needs to exist yet.
        if (!TagHelper::IsValid(boost.GeneratorTagExpression(), tags)) continue;
        BoostRates& group = groups[boost.Definition->Group];
        if (boost.Type() == BoostType::PayoutMultiplier) group.PayoutRate += Widen(boost.BoostValue);
        if (boost.Type() == BoostType::SpeedMultiplier) group.TickRate += Widen(boost.BoostValue);
    }

    BoostRates rates;
    for (const auto& [name, group] : groups) {
        rates.PayoutRate *= group.PayoutRate;
        rates.TickRate *= group.TickRate;
    }
    // Rounded at the end, to clear the noise that the sums and products leave.
    return {RoundSignificant(rates.PayoutRate), RoundSignificant(rates.TickRate)};
}

void GeneratorService::SetPause(const std::string& guid, bool pause) {
    // An unknown guid is passed over without an error.
    if (const auto generator = Find(guid)) generator->IsPaused.Set(pause);
}

void GeneratorService::SetLock(const std::string& guid, bool isLocked) {
    if (const auto generator = Find(guid)) generator->IsLocked.Set(isLocked);
}

void GeneratorService::PauseAll(bool pause) {
    // Writes the same flag as SetPause and RearmActivation, so lifting the pause here lifts theirs
    // too.
    for (const auto& generator : GetGenerators()) generator->IsPaused.Set(pause);
}

void GeneratorService::StopAll(bool stop, GeneratorStoppedBy stoppedBy) {
    // Each cause is a flag of its own. If two causes stop the generators and one is lifted, the
    // other still holds them, which a single yes or no could not express.
    _stoppedBy = stop ? _stoppedBy | stoppedBy : _stoppedBy & ~stoppedBy;
    for (const auto& generator : GetGenerators()) generator->StoppedBy = _stoppedBy;
}

} // namespace vallowyn

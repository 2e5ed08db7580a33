#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/island/Boost.h"
#include "contracts/island/GeneratorModel.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// A tick has completed at least one run of a generator.
struct NewGeneratorsCompleteInIdle {};

// What a set of boosts multiplies a generator's payout and speed by.
struct BoostRates {
    double PayoutRate = 1;
    double TickRate = 1;
};

// Owns and ticks all generators. Transient ones belong to a story's map, and stay out of the save.
class IGeneratorService : public IPersistableService, public ITickable {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, DefinitionNotFound, GUIDNotFound);

    virtual ServiceResponse<std::shared_ptr<GeneratorDefinition>>
    GetGeneratorDefinitionById(const std::string& id) const = 0;
    virtual ServiceResponse<std::vector<std::shared_ptr<GeneratorDefinition>>>
    GetGeneratorDefinitionsByIds(const std::vector<std::string>& ids) const = 0;

    virtual ServiceResponse<std::shared_ptr<GeneratorModel>> GetGeneratorByGUID(const std::string& guid) const = 0;
    // One missing guid fails the whole look-up, with DefinitionNotFound.
    virtual ServiceResponse<std::vector<std::shared_ptr<GeneratorModel>>>
    GetGeneratorsByGUIDs(const std::vector<std::string>& guids) const = 0;
    // The saved ones, then the transient ones.
    virtual std::vector<std::shared_ptr<GeneratorModel>> GetGenerators() const = 0;
    virtual bool IsPrimaryGenerator(const std::string& guid) const = 0;
    virtual bool IsSecondaryGenerator(const std::string& guid) const = 0;
    // Those with at least one run waiting.
    virtual int GetNumberOfCompletedGenerators() const = 0;

    // Both answer guids. Of several generators, all are created or none.
    virtual ServiceResponse<std::string> CreateGeneratorByDefinitionId(const std::string& id, bool isTransient) = 0;
    virtual ServiceResponse<std::vector<std::string>>
    CreateGeneratorsByDefinitionIds(const std::vector<std::string>& ids, bool isTransient) = 0;
    virtual bool RemoveGeneratorByGUID(const std::string& guid) = 0;
    virtual void RemoveGeneratorsByGUIDs(const std::vector<std::string>& guids) = 0;

    // Starts the present run afresh.
    virtual ServiceResponse<bool> ResetRemainingTicks(const std::string& guid) = 0;
    virtual ServiceResponse<bool> SetPayoutTime(const std::string& guid, float payoutTime) = 0;
    virtual ServiceResponse<bool> SetReward(const std::string& guid, const Reward& reward) = 0;
    virtual ServiceResponse<bool> SetGeneratorPayoutRate(const std::string& guid, double payoutRate) = 0;
    // Clamped, so that a run never takes less than the definition's minimum.
    virtual ServiceResponse<bool> SetGeneratorTickRate(const std::string& guid, double tickRate) = 0;
    // Runs beyond a lowered limit are kept.
    virtual ServiceResponse<bool> SetMaxStack(const std::string& guid, int maxStack) = 0;
    // Restarts the run of a generator that stood full, and may make its plantable ask for taps again.
    virtual ServiceResponse<bool> SetCompletedRuns(const std::string& guid, int completedRuns) = 0;

    // What the completed runs, or so many runs, are worth. Nothing is paid.
    virtual ServiceResponse<Reward> GetPayout(const std::string& guid) const = 0;
    virtual ServiceResponse<Reward> GetPayout(const std::string& guid, double completedRuns) const = 0;
    // Folds the boosts that target a kind of generator: those of one group add up, and groups multiply.
    virtual BoostRates GetBoostRates(const std::string& definitionId, const std::vector<Boost>& boosts) const = 0;

    virtual void SetPause(const std::string& guid, bool pause) = 0;
    virtual void SetLock(const std::string& guid, bool isLocked) = 0;
    virtual void PauseAll(bool pause) = 0;
    // Sets or lifts one reason to stand still. Generators run while there is none.
    virtual void StopAll(bool stop, GeneratorStoppedBy stoppedBy) = 0;

    // The transient generators as JSON, kept by the story while it shows another map.
    virtual std::string GetTransientDataForPersistence() = 0;
    virtual void LoadTransientCache(const std::string& cachedData) = 0;
};

} // namespace vallowyn

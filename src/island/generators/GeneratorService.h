/*
 * Holds a game context's generators together with their definitions and the current stop reason,
 * and declares the calls that load, create, change, pay and remove them. Static data supplies
 * definitions, while models live in two maps of one type. Callers name a generator by guid and a
 * kind by definition id, and learn of most outcomes through a ServiceResponse.
 */
#pragma once

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "contracts/island/IGeneratorService.h"

namespace vallowyn {

class IIDProvider;
class IPlantableService;

// Keeps the generators of the present game context, and counts their runs down.
class GeneratorService final : public Scope, public IGeneratorService {
public:
    GeneratorService(IIDProvider& ids, IPlantableService& plantables);

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "generators"; }
    // Taken by value so that a coroutine body owns its text across suspensions; a reference could
    // dangle by the time it resumes.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    // Nothing is left to do once the data is in, so an already finished task is returned.
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;
    std::string GetTransientDataForPersistence() override;
    void LoadTransientCache(const std::string& cachedData) override;

    void Tick(float deltaTime) override;

    ServiceResponse<std::shared_ptr<GeneratorDefinition>>
    GetGeneratorDefinitionById(const std::string& id) const override;
    ServiceResponse<std::vector<std::shared_ptr<GeneratorDefinition>>>
    GetGeneratorDefinitionsByIds(const std::vector<std::string>& ids) const override;
    ServiceResponse<std::shared_ptr<GeneratorModel>> GetGeneratorByGUID(const std::string& guid) const override;
    ServiceResponse<std::vector<std::shared_ptr<GeneratorModel>>>
    GetGeneratorsByGUIDs(const std::vector<std::string>& guids) const override;
    // The pointers lead to non-const models, so a caller can change what it receives although the
    // method itself is const.
    std::vector<std::shared_ptr<GeneratorModel>> GetGenerators() const override;
    // The role is a tag looked up through HasTag, not a type. The two questions are independent:
    // nothing here keeps a generator from answering yes to both or to neither.
    bool IsPrimaryGenerator(const std::string& guid) const override { return HasTag(guid, "Primary"); }
    bool IsSecondaryGenerator(const std::string& guid) const override { return HasTag(guid, "Secondary"); }
    int GetNumberOfCompletedGenerators() const override;

    ServiceResponse<std::string> CreateGeneratorByDefinitionId(const std::string& id, bool isTransient) override;
    // One isTransient flag covers the whole batch.
    ServiceResponse<std::vector<std::string>> CreateGeneratorsByDefinitionIds(const std::vector<std::string>& ids,
                                                                              bool isTransient) override;
    bool RemoveGeneratorByGUID(const std::string& guid) override;
    void RemoveGeneratorsByGUIDs(const std::vector<std::string>& guids) override;

    ServiceResponse<bool> ResetRemainingTicks(const std::string& guid) override;
    ServiceResponse<bool> SetPayoutTime(const std::string& guid, float payoutTime) override;
    ServiceResponse<bool> SetReward(const std::string& guid, const Reward& reward) override;
    ServiceResponse<bool> SetGeneratorPayoutRate(const std::string& guid, double payoutRate) override;
    ServiceResponse<bool> SetGeneratorTickRate(const std::string& guid, double tickRate) override;
    ServiceResponse<bool> SetMaxStack(const std::string& guid, int maxStack) override;
    ServiceResponse<bool> SetCompletedRuns(const std::string& guid, int completedRuns) override;

    ServiceResponse<Reward> GetPayout(const std::string& guid) const override;
    // The caller supplies the run count, and as a double, so GetPayout(guid, 3) is evaluated with
    // 3.0 and fractions are accepted.
    ServiceResponse<Reward> GetPayout(const std::string& guid, double completedRuns) const override;
    BoostRates GetBoostRates(const std::string& definitionId, const std::vector<Boost>& boosts) const override;

    void SetPause(const std::string& guid, bool pause) override;
    void SetLock(const std::string& guid, bool isLocked) override;
    void PauseAll(bool pause) override;
    void StopAll(bool stop, GeneratorStoppedBy stoppedBy) override;

private:
    using GeneratorMap = OrderedMap<std::string, std::shared_ptr<GeneratorModel>>;

    std::shared_ptr<GeneratorModel> Find(const std::string& guid) const;
    // The tag is a view without ownership; the literals passed above outlive the call.
    bool HasTag(const std::string& guid, std::string_view tag) const;
    // Change is deduced, so a setter can pass its own lambda directly. The template has no body
    // here and can be used just where its definition is visible.
    template <class Change>
    ServiceResponse<bool> Modify(const std::string& guid, Change change);

    // Gives a generator what is not saved. False, with a warning, when its kind no longer exists.
    bool Bind(GeneratorModel& generator) const;
    void Advance(GeneratorModel& generator, float deltaTime);
    void RearmActivation(GeneratorModel& generator);

    // Held by reference, so both services must outlive this object.
    IIDProvider& _ids;
    IPlantableService& _plantables;

    DefinitionMap<GeneratorDefinition> _definitions;
    GeneratorMap _persisted;
    GeneratorMap _transient;
    // One value for the whole service rather than one per generator.
    GeneratorStoppedBy _stoppedBy = GeneratorStoppedBy::None;
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/progression/DailyTaskModel.h"

namespace vallowyn {

class IContentDiscoveryService;
class IRandomGenerator;

// Makes daily tasks from their definitions, with targets that the player has already met.
class DailyTaskDealer {
public:
    static constexpr int DailyTaskSlots = 7;
    static constexpr int RerollAttempts = 6;

    using Tasks = std::vector<std::shared_ptr<DailyTaskModel>>;
    using DefinitionPtr = std::shared_ptr<DailyTaskDefinition>;

    DailyTaskDealer(IRandomGenerator& random, IContentDiscoveryService& discoveries)
        : _random(random), _discoveries(discoveries) {}

    // Whether a day's random slots may draw the definition: an enabled one that is neither a first task nor a VIP's.
    static bool IsDrawnAtRandom(const DailyTaskDefinition& definition);

    void SetDefinitions(DefinitionMap<DailyTaskDefinition> definitions);
    DefinitionPtr FindDefinition(const std::string& id) const { return _definitions.ValueOr(id); }

    Tasks DealFirstTasks();

    // The VIP tasks, the guaranteed ones, and random ones for the slots that are left.
    Tasks DealDay();

    // Gives a task what is not saved with it. One whose definition is gone gets a disabled one, which nothing advances.
    void Restore(DailyTaskModel& task) const;

private:
    std::vector<DefinitionPtr> EnabledOf(DailyTaskCategory category) const;
    DefinitionPtr DrawRandomDefinition(const Tasks& dealt);
    std::shared_ptr<DailyTaskModel> MakeTask(const DailyTaskDefinition& definition);
    bool HasPrerequisites(const std::string& targetId) const;
    std::string ResolveTarget(const std::string& targetId);
    std::string DrawNumberedTarget(const std::string& prefix, const std::string& function);

    template <class Item>
    Item Draw(const std::vector<Item>& items);

    IRandomGenerator& _random;
    IContentDiscoveryService& _discoveries;

    DefinitionMap<DailyTaskDefinition> _definitions;
    std::vector<DefinitionPtr> _regular;
};

} // namespace vallowyn

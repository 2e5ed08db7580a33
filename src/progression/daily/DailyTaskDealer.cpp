/*
 * Turns daily task definitions into concrete tasks with a target, a required count and a tag
 * condition. SetDefinitions has to run first, because dealing and restoring both look up the
 * stored map. DealFirstTasks and DealDay choose definitions and pass them to MakeTask, which rolls
 * the random parts and ends in Restore. Restore also serves tasks read back from a save, so what
 * it fills in is derived from the definition and the saved fields, never rolled again.
 */
#include "progression/daily/DailyTaskDealer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "contracts/merge/IRandomGenerator.h"
#include "contracts/narrative/IContentDiscoveryService.h"
#include "core/logging/Logger.h"

namespace vallowyn {

namespace {

constexpr Logger DailyTaskDealerLog("DailyTaskService");

bool Holds(const DailyTaskDealer::Tasks& tasks, const std::string& id) {
    return std::ranges::find(tasks, id, &DailyTaskModel::DefinitionId) != tasks.end();
}

} // namespace

// The default item when there is none to draw.
template <class Item>
Item DailyTaskDealer::Draw(const std::vector<Item>& items) {
    // Both ends of the range are inclusive, hence the minus one; an empty list would ask for 0 to
    // -1.
    return items.empty() ? Item() : items[_random.GetRange(0, static_cast<int>(items.size()) - 1)];
}

bool DailyTaskDealer::IsDrawnAtRandom(const DailyTaskDefinition& definition) {
    return !definition.Disabled && !definition.IsOfCategory(DailyTaskCategory::FTUETask) &&
           !definition.IsOfCategory(DailyTaskCategory::VipTask);
}

void DailyTaskDealer::SetDefinitions(DefinitionMap<DailyTaskDefinition> definitions) {
    _definitions = std::move(definitions);
    _regular = _definitions.Values();
    // Guaranteed and fallback definitions stay in this pool, so a random slot can draw a task that
    // DealDay has already placed.
    std::erase_if(_regular, [](const DefinitionPtr& definition) { return !IsDrawnAtRandom(*definition); });
}

std::vector<DailyTaskDealer::DefinitionPtr> DailyTaskDealer::EnabledOf(DailyTaskCategory category) const {
    std::vector<DefinitionPtr> found;
    for (const auto& [id, definition] : _definitions) {
        if (!definition->Disabled && definition->IsOfCategory(category)) found.push_back(definition);
    }
    return found;
}

// Unlike DealDay, this checks neither prerequisites nor the number of slots.
DailyTaskDealer::Tasks DailyTaskDealer::DealFirstTasks() {
    Tasks tasks;
    for (const auto& definition : EnabledOf(DailyTaskCategory::FTUETask)) tasks.push_back(MakeTask(*definition));
    return tasks;
}

DailyTaskDealer::Tasks DailyTaskDealer::DealDay() {
    Tasks tasks;
    for (const auto category : {DailyTaskCategory::VipTask, DailyTaskCategory::GuaranteedTask}) {
        for (const auto& definition : EnabledOf(category)) {
            // A definition whose target is still unknown to the player is skipped, and its slot
            // goes to a random task.
            if (HasPrerequisites(definition->TargetId)) tasks.push_back(MakeTask(*definition));
        }
    }
    // With 2 VIP and 3 guaranteed tasks dealt, two random ones follow to make 7. If the fixed
    // tasks already number 7 or more, they all stay and nothing is drawn. The check for an empty
    // pool also guarantees that the draw below returns a definition to dereference.
    while (!_regular.empty() && std::ssize(tasks) < DailyTaskSlots) {
        tasks.push_back(MakeTask(*DrawRandomDefinition(tasks)));
    }
    return tasks;
}

// A slot is never left empty: after too many unfit draws a fallback fills it, or else the last of those draws.
DailyTaskDealer::DefinitionPtr DailyTaskDealer::DrawRandomDefinition(const Tasks& dealt) {
    // With fewer regular definitions than slots, a day without repeats may be impossible, so
    // repeats are then allowed.
    const bool canAvoidRepeats = std::ssize(_regular) >= DailyTaskSlots;
    DefinitionPtr drawn;
    for (int attempt = 0; attempt < RerollAttempts; ++attempt) {
        drawn = Draw(_regular);
        // A repeat uses up an attempt too, which keeps the loop bounded.
        if (canAvoidRepeats && Holds(dealt, drawn->Id)) continue;
        if (HasPrerequisites(drawn->TargetId)) return drawn;
    }

    const DefinitionPtr fallback = Draw(EnabledOf(DailyTaskCategory::FallbackTask));
    return fallback ? fallback : drawn;
}

std::shared_ptr<DailyTaskModel> DailyTaskDealer::MakeTask(const DailyTaskDefinition& definition) {
    auto task = std::make_shared<DailyTaskModel>();
    task->DefinitionId = definition.Id;
    task->ConstructedTargetId = ResolveTarget(definition.TargetId);
    task->CompletionRequirement = _random.GetRange(definition.TargetMinimum, definition.TargetMaximum);
    // Comes last, since Restore builds the condition from the target set above.
    Restore(*task);
    return task;
}

void DailyTaskDealer::Restore(DailyTaskModel& task) const {
    task.Definition = FindDefinition(task.DefinitionId);
    if (!task.Definition) {
        task.Definition = std::make_shared<DailyTaskDefinition>();
        task.Definition->Id = task.DefinitionId;
        task.Definition->Disabled = true;
    }

    const std::string& target = task.ConstructedTargetId.empty() ? task.Definition->TargetId : task.ConstructedTargetId;
    // Type "Feed" with target "A_Cow" gives "Feed&A_Cow"; without a target it is just "Feed".
    task.ConstructedTagsCondition = task.Definition->DailyTaskType + (target.empty() ? "" : "&" + target);
    task.CanComplete.Set(task.IsComplete());
}

// An id's prefix tells what kind of thing it names. A function draws only from what is known anyway.
bool DailyTaskDealer::HasPrerequisites(const std::string& targetId) const {
    if (targetId.find_first_of("()") != std::string::npos) return true;
    if (targetId.starts_with("A_")) return _discoveries.IsContentDiscovered(ContentDiscoveryType::Animal, targetId);
    if (targetId.starts_with("MO_")) return _discoveries.IsMergeObjectChainDiscovered(targetId);
    if (targetId.starts_with("P_")) return _discoveries.IsContentDiscovered(ContentDiscoveryType::Plantable, targetId);
    return true;
}

std::string DailyTaskDealer::ResolveTarget(const std::string& targetId) {
    if (!ContainsText(targetId, "(") || !ContainsText(targetId, ")")) return targetId;

    // Turning ")" into "(" leaves one separator to split on: "Level(RandomValue:1:3)" yields
    // "Level", then "RandomValue:1:3", which is the part taken.
    const std::string function = Split(ReplaceAll(targetId, ")", "("), '(')[1];
    if (ContainsText(function, "RandomAnimal")) {
        return Draw(_discoveries.GetDiscoveredContentByType(ContentDiscoveryType::Animal));
    }
    if (ContainsText(function, "RandomMergeObject")) {
        return Draw(_discoveries.GetDiscoveredContentByType(ContentDiscoveryType::MergeObject));
    }
    // Text before the parenthesis survives here alone; the two draws above replace the whole
    // target with an id.
    if (ContainsText(function, "RandomValue"))
        return DrawNumberedTarget(targetId.substr(0, targetId.find('(')), function);
    return targetId;
}

// "Level(RandomValue:1:3)" gives Level1, Level2 or Level3.
std::string DailyTaskDealer::DrawNumberedTarget(const std::string& prefix, const std::string& function) {
    const std::vector<std::string> parts = Split(function, ':');
    const std::optional<int> minimum = parts.size() >= 3 ? ParseInt(parts[1]) : std::nullopt;
    const std::optional<int> maximum = parts.size() >= 3 ? ParseInt(parts[2]) : std::nullopt;
    if (!minimum || !maximum) {
        DailyTaskDealerLog.Error("Error value parsing {}: it needs a minimum and a maximum, both whole numbers.",
                                 function);
        // An empty target makes Restore fall back to the definition's own TargetId.
        return {};
    }
    return prefix + std::to_string(_random.GetRange(*minimum, *maximum));
}

} // namespace vallowyn

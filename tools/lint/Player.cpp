// The player and tasks: levels, features and the tasks that hand merge objects in.
#include <algorithm>
#include <map>

#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/progression/DailyTaskModel.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/progression/TaskPoolDefinitions.h"
#include "core/helpers/DataHelper.h"
#include "core/rewards/RewardType.h"
#include "lint/Checks.h"
#include "progression/daily/DailyTaskDealer.h"

namespace vallowyn::lint {
namespace {

template <class T>
void RequireRow(Report& report, std::string_view why) {
    const auto rows = report.Context().Rows<T>();
    if (rows.empty() || rows.front()->Items.empty()) {
        report.OnSheet<T>(std::string(why));
    }
}

template <class T>
void RequireAnyRow(Report& report, std::string_view why) {
    if (report.Context().Rows<T>().empty()) report.OnSheet<T>(std::string(why));
}

// One revoke of a merge object that exists, or nothing.
template <class T>
void CheckCost(Report& report, const T& task, const std::function<void(std::string)>& fail) {
    if (task.CompleteCost.IsEmpty()) return;
    const std::vector<Reward> cost = task.CompleteCost.ToList();
    if (cost.size() != 1 || cost[0].Action != RewardAction::Revoke || cost[0].Type != RewardType::MergeObject) {
        fail("a task costs exactly one revoke of a merge object; the game cannot read a list, and the task "
             "becomes free");
        return;
    }
    if (!report.Context().Data->template GetDefinitions<MergeObjectDefinition>().contains(cost[0].Id)) {
        fail(fmt::format("the task asks for \"{}\", which is no merge object, so it can never be done", cost[0].Id));
    }
}

bool IsRegularDailyTask(const DailyTaskDefinition& task) {
    for (const DailyTaskCategory category : EnumValues<DailyTaskCategory>()) {
        if (task.IsOfCategory(category)) return false;
    }
    return !task.Disabled;
}

// Each task of the story names what it does, once: two tasks that read alike in the task bar look like one task asked
// for twice.
void CheckTaskNames(Report& report) {
    const auto texts = Texts(report.Context());
    std::map<std::string, std::string, std::less<>> named; // what a task reads as, and the first task that reads so
    for (const auto& chain : report.Context().Rows<TaskChainDefinition>()) {
        for (std::size_t i = 0; i < chain->Items.size(); ++i) {
            const TaskDefinition& task = *chain->Items[i];
            if (task.Name.empty()) continue;
            const auto text = texts.find(task.Name);
            const std::string reads = text == texts.end() ? task.Name : text->second;
            const auto [first, isNew] = named.emplace(reads, task.Id);
            if (!isNew) {
                report.OnRow(*chain, i, "Name",
                             fmt::format("\"{}\" is also the name of the task {}: each task names what it does, once, "
                                         "or the task bar seems to ask for the same thing twice",
                                         reads, first->second));
            }
        }
    }
}

} // namespace

void CheckPlayer(Report& report) {
    const PackContext& context = report.Context();
    const auto levels = context.Rows<PlayerLevelsDefinition>();
    if (levels.empty() || levels.front()->Items.empty() || levels.front()->Items.front()->Level != 1) {
        report.OnSheet<PlayerLevelsDefinition>("player levels start at 1, the level of a new player");
    } else {
        const auto& rows = levels.front()->Items;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i]->Level == rows[i - 1]->Level + 1) continue;
            report.OnRow(*levels.front(), i, "Level", "player levels follow each other, or the player stops there");
        }
    }
    RequireRow<CameraFocusOnPlayerLevelUpDefinition>(report, "the camera-focus sheet has a row, one for each level");
    RequireAnyRow<PlayerAvatarDefinition>(report, "there is at least one avatar, which a new player is given");
    RequireAnyRow<PlayerDetailThemeDefinition>(report, "there is at least one profile theme, which a new player has");

    const auto features = context.Data->GetDefinitions<FeatureDefinition>();
    const bool canInteract = std::ranges::any_of(features.Values(), [](const auto& feature) {
        return feature->Feature == Feature::PlayerCanInteract && feature->InitiallyAvailable && feature->Enabled;
    });
    if (!canInteract) {
        report.OnSheet<FeatureDefinition>(
            "a new player holds PlayerCanInteract (enabled and initially available), or no tap reaches the game");
    }
    for (const auto& group : context.Rows<PermissionGroupDefinition>()) {
        for (const std::string& feature : DataHelper::ParseCommaSeparated(group->Features)) {
            if (features.contains(feature)) continue;
            report.On(
                *group, "Features",
                fmt::format("every feature in use has a row; \"{}\" has none, so granting it does nothing", feature));
        }
    }

    const auto daily = context.Rows<DailyTaskDefinition>();
    const auto opensDailyTasks = std::ranges::any_of(context.Rows<FeatureDefinition>(), [](const auto& feature) {
        return feature->Feature == Feature::DailyTasks && feature->Enabled;
    });
    if (daily.empty() && opensDailyTasks) {
        report.OnSheet<DailyTaskDefinition>(
            "the daily tasks are a feature here, so their tab opens, and with no daily task it lists nothing under "
            "the time of a renewal that never brings any");
    }
    if (!daily.empty() && std::ranges::none_of(daily, [](const auto& task) { return IsRegularDailyTask(*task); })) {
        report.OnSheet<DailyTaskDefinition>("there is a regular daily task, or the day's draw finds nothing");
    }
    const auto drawn =
        std::ranges::count_if(daily, [](const auto& task) { return DailyTaskDealer::IsDrawnAtRandom(*task); });
    if (drawn > 0 && drawn < DailyTaskDealer::DailyTaskSlots) {
        report.OnSheet<DailyTaskDefinition>(
            fmt::format("a day deals {} tasks, so the pool it draws from (enabled, neither first nor VIP tasks) holds "
                        "at least as many; with {} the same task comes twice in a day",
                        DailyTaskDealer::DailyTaskSlots, drawn));
    }
    for (const auto& task : daily) {
        if (task->DailyTaskType != "PlantableLeveledUp" && task->DailyTaskType != "PlantActivated") continue;
        report.On(*task, "task_type",
                  "no daily task counts this: it is reported again whenever the island loads, so it fills by itself");
    }
}

void CheckTasks(Report& report) {
    const PackContext& context = report.Context();
    const auto setPieces = context.Rows<SetPieceDefinition>();
    const auto groups = context.Rows<SetPieceGroupDefinition>();
    for (const auto& chain : context.Rows<TaskChainDefinition>()) {
        for (std::size_t i = 0; i < chain->Items.size(); ++i) {
            const auto fail = [&](std::string message) { report.OnRow(*chain, i, "CompleteCost", std::move(message)); };
            // A pledge is answered on its own form, where nothing can be handed in.
            if (chain->Items[i]->TaskType == TaskType::Pledge && !chain->Items[i]->CompleteCost.IsEmpty()) {
                fail("a pledge costs nothing: nothing is handed in to it, so with a cost it is never taken, and comes "
                     "back every time");
                continue;
            }
            CheckCost(report, *chain->Items[i], fail);
        }
        if (chain->Type() != TaskType::SetPiece) continue;
        const auto piece = std::ranges::find(setPieces, chain->Id, &SetPieceDefinition::TaskChainId);
        if (piece == setPieces.end()) {
            report.On(*chain, "", "every set-piece chain has a set piece, or nothing on the island starts it");
            continue;
        }
        const bool isGrouped = std::ranges::any_of(groups, [&](const auto& group) {
            const auto ids = group->GetSetPieceIds();
            return std::ranges::find(ids, (*piece)->Id) != ids.end();
        });
        if (!isGrouped) report.On(*chain, "", "every set-piece chain's set piece is in a group, or it never opens");
    }
    for (const auto& task : context.Rows<TaskPoolDefinition>()) {
        CheckCost(report, *task, [&](std::string message) { report.On(*task, "CompleteCost", std::move(message)); });
    }
    CheckTaskNames(report);
}

} // namespace vallowyn::lint

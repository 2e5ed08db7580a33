// The player and tasks: levels, features and the tasks that hand merge objects in.
#include <algorithm>
#include <cctype>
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

// For sheets whose definitions keep their entries in Items. A missing table, an empty one and a
// first definition without items all count as having no row; later definitions are not looked at.
template <class T>
void RequireRow(Report& report, std::string_view why) {
    const auto rows = report.Context().Rows<T>();
    if (rows.empty() || rows.front()->Items.empty()) {
        report.OnSheet<T>(std::string(why));
    }
}

// For sheets where each definition is itself a row, so there is no Items list to look into.
template <class T>
void RequireAnyRow(Report& report, std::string_view why) {
    if (report.Context().Rows<T>().empty()) report.OnSheet<T>(std::string(why));
}

// One revoke of a merge object that exists, or nothing.
template <class T>
void CheckCost(Report& report, const T& task, const std::function<void(std::string)>& fail) {
    // A task without a cost is allowed, so there is nothing to check.
    if (task.CompleteCost.IsEmpty()) return;
    const std::vector<Reward> cost = task.CompleteCost.ToList();
    // The size is tested first, so cost[0] exists by the time the other tests read it. Leaving
    // after this finding also keeps the lookup below from searching the merge objects for the id
    // of some other kind of reward.
    if (cost.size() != 1 || cost[0].Action != RewardAction::Revoke || cost[0].Type != RewardType::MergeObject) {
        fail("a task costs exactly one revoke of a merge object; the game cannot read a list, and the task "
             "becomes free");
        return;
    }
    // Looks in the tables built for this context, so an object from a shared sheet counts as well.
    if (!report.Context().Data->template GetDefinitions<MergeObjectDefinition>().contains(cost[0].Id)) {
        fail(fmt::format("the task asks for \"{}\", which is no merge object, so it can never be done", cost[0].Id));
    }
}

// Regular means enabled and in none of the special categories. The loop asks about each value of
// the enum, so a category added there later is excluded without a change here.
bool IsRegularDailyTask(const DailyTaskDefinition& task) {
    for (const DailyTaskCategory category : EnumValues<DailyTaskCategory>()) {
        if (task.IsOfCategory(category)) return false;
    }
    return !task.Disabled;
}

// Each task of the story names what it does, once: two tasks that read alike in the task bar look like one task asked
// for twice.
void CheckTaskNames(Report& report) {
    // The map below is filled across all chains, so two tasks clash even when they stand in
    // different chains. What is compared is the text a player reads, not the key: two different
    // keys with the same text are reported.
    const auto texts = Texts(report.Context());
    std::map<std::string, std::string, std::less<>> named; // what a task reads as, and the first task that reads so
    for (const auto& chain : report.Context().Rows<TaskChainDefinition>()) {
        for (std::size_t i = 0; i < chain->Items.size(); ++i) {
            const TaskDefinition& task = *chain->Items[i];
            // Unnamed tasks are skipped, or they would all clash with each other under the empty
            // name.
            if (task.Name.empty()) continue;
            const auto text = texts.find(task.Name);
            // A key without a text stands for itself, so two tasks that share such a key are still
            // found.
            const std::string reads = text == texts.end() ? task.Name : text->second;
            // emplace leaves an existing entry alone, so a third task with the same text is
            // reported against the first one, not the second.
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

// The chain of a merge object: its id without the trailing number, which its members share.
std::string_view ChainOf(std::string_view id) {
    while (!id.empty() && id.back() >= '0' && id.back() <= '9') id.remove_suffix(1);
    // "egg12" gives "egg", and an id made of digits alone gives an empty chain. The result is a
    // view into the argument and must not outlive it.
    return id;
}

// Whether the text names the thing as a word of its own, in the singular or the plural ("egg", "eggs").
bool Names(std::string_view text, std::string_view name) {
    const auto fold = [](std::string_view value) {
        std::string folded(value);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which the bytes of non-ASCII text can have where char is signed.
        for (char& letter : folded) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        return folded;
    };
    const std::string haystack = fold(text);
    const std::string needle = fold(name);
    const auto isLetter = [](char letter) { return std::isalpha(static_cast<unsigned char>(letter)) != 0; };
    // A rejected hit does not end the search, which goes on from the next character: in "eggplant
    // and egg", the first "egg" runs on into a letter and the second one counts. Both calls rule
    // out an empty name beforehand.
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        // A letter just before the hit means it is the tail of a longer word, as "hen" is in
        // "then".
        if (at > 0 && isLetter(haystack[at - 1])) continue;
        std::size_t end = at + needle.size();
        // Covers plurals in "es": for "peach" in "peaches", end is 5, "es" follows and the text
        // stops at 7. The step below would not find it, since it skips a single "s" and here meets
        // an "e". An end equal to the size is fine, as compare then sees an empty string.
        if (haystack.compare(end, 2, "es") == 0 && (end + 2 == haystack.size() || !isLetter(haystack[end + 2])))
            return true;
        // Steps over a plural "s", after which the word still has to end: "eggs" passes, while
        // "eggshell" goes on with an "h" and is rejected.
        if (end < haystack.size() && haystack[end] == 's') ++end;
        if (end == haystack.size() || !isLetter(haystack[end])) return true;
    }
    return false;
}

// A task's own words ask for what it takes: one that names another link of the same chain ("bring another egg" for
// a chick) sends the player to make the wrong thing. A set piece's task speaks of the place, whose name may be an
// object's, so only the other tasks are read.
void CheckTaskWords(Report& report) {
    const auto texts = Texts(report.Context());
    const auto text = [&](const std::string& key) {
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    };
    // Kept for the whole check, since each task looks up its own object here and may then go
    // through all the others.
    const auto objects = report.Context().Data->GetDefinitions<MergeObjectDefinition>();
    for (const auto& chain : report.Context().Rows<TaskChainDefinition>()) {
        for (std::size_t i = 0; i < chain->Items.size(); ++i) {
            const TaskDefinition& task = *chain->Items[i];
            if (task.TaskType == TaskType::SetPiece || task.CompleteCost.IsEmpty()) continue;
            const Reward wanted = task.CompleteCost.ToReward();
            const auto object = objects.ValueOr(wanted.Id);
            // An id that is no merge object is passed over here, because CheckTasks reports it
            // through the cost.
            if (wanted.Type != RewardType::MergeObject || !object) continue;
            // The line break keeps the last word of the name apart from the first word of the
            // description, so the two cannot read as one word.
            const std::string words = text(task.Name) + "\n" + text(task.Description);
            const std::string wantedName = text(object->Name);
            // Once the wanted object is named, the words may name other links too, as in "the
            // chick from the egg" for a chick. An object without a name gives nothing to search
            // for.
            if (wantedName.empty() || Names(words, wantedName)) continue;
            for (const auto& [id, other] : objects) {
                // Only other members of the same chain are compared: with "bird2" wanted, "bird1"
                // is looked for in the words and "fish1" is not.
                if (id == wanted.Id || ChainOf(id) != ChainOf(wanted.Id)) continue;
                const std::string otherName = text(other->Name);
                if (otherName.empty() || !Names(words, otherName)) continue;
                report.OnRow(*chain, i, "Description",
                             fmt::format("the task's words name \"{}\" ({}) and it takes \"{}\" ({}): a task says "
                                         "what it takes, or the player makes the wrong link of the chain",
                                         otherName, id, wantedName, wanted.Id));
                // One finding for a task is enough, so the first wrong link found ends the search.
                break;
            }
        }
    }
}

// A task that builds up a place of the island and belongs to no animal shows that place at the head of its details:
// with no animal's face and no picture of its own, they show only the plain board of a task, which says nothing of it.
// A set piece's task takes its pictures from its set piece.
void CheckTaskPictures(Report& report) {
    for (const auto& chain : report.Context().Rows<TaskChainDefinition>()) {
        for (std::size_t i = 0; i < chain->Items.size(); ++i) {
            const TaskDefinition& task = *chain->Items[i];
            if (task.TaskType == TaskType::SetPiece || !task.AnimalId.empty()) continue;
            if (!task.TaskDetailHeaderImagePath.empty()) continue;
            const std::vector<Reward> rewards = task.Rewards.ToList();
            // A reward of the NodeLevel type is what marks a task as building up a place; tasks
            // without one need no picture here.
            if (std::ranges::none_of(rewards,
                                     [](const Reward& reward) { return reward.Type == RewardType::NodeLevel; }))
                continue;
            report.OnRow(
                *chain, i, "TaskDetailHeaderImagePath",
                "the task builds up a place and belongs to no animal, so its details show the place's picture; "
                "without one they show only the plain board of a task");
        }
    }
}

} // namespace

void CheckPlayer(Report& report) {
    const PackContext& context = report.Context();
    const auto levels = context.Rows<PlayerLevelsDefinition>();
    // The order matters: each test makes sure that the next one has something to read. Only the
    // first definition of the sheet is looked at, here and in the loop below.
    if (levels.empty() || levels.front()->Items.empty() || levels.front()->Items.front()->Level != 1) {
        report.OnSheet<PlayerLevelsDefinition>("player levels start at 1, the level of a new player");
    } else {
        const auto& rows = levels.front()->Items;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Each row is compared with the one before it, not with its position, so a gap is
            // reported once: levels 1, 2, 4, 5 give a finding at the 4 and none at the 5. A
            // repeated or falling level fails as well.
            if (rows[i]->Level == rows[i - 1]->Level + 1) continue;
            report.OnRow(*levels.front(), i, "Level", "player levels follow each other, or the player stops there");
        }
    }
    RequireRow<CameraFocusOnPlayerLevelUpDefinition>(report, "the camera-focus sheet has a row, one for each level");
    RequireAnyRow<PlayerAvatarDefinition>(report, "there is at least one avatar, which a new player is given");
    RequireAnyRow<PlayerDetailThemeDefinition>(report, "there is at least one profile theme, which a new player has");

    // Keyed by id, so the same map serves the search through its values here and the lookup of the
    // permission groups' features below.
    const auto features = context.Data->GetDefinitions<FeatureDefinition>();
    const bool canInteract = std::ranges::any_of(features.Values(), [](const auto& feature) {
        // All three must hold on the same row: a feature that is enabled but not available from
        // the start does not count.
        return feature->Feature == Feature::PlayerCanInteract && feature->InitiallyAvailable && feature->Enabled;
    });
    if (!canInteract) {
        report.OnSheet<FeatureDefinition>(
            "a new player holds PlayerCanInteract (enabled and initially available), or no tap reaches the game");
    }
    for (const auto& group : context.Rows<PermissionGroupDefinition>()) {
        // The list is one comma-separated text, and each name in it is looked up as the id of a
        // feature row.
        for (const std::string& feature : DataHelper::ParseCommaSeparated(group->Features)) {
            if (features.contains(feature)) continue;
            report.On(
                *group, "Features",
                fmt::format("every feature in use has a row; \"{}\" has none, so granting it does nothing", feature));
        }
    }

    const auto daily = context.Rows<DailyTaskDefinition>();
    const auto opensDailyTasks = std::ranges::any_of(context.Rows<FeatureDefinition>(), [](const auto& feature) {
        // Being enabled is enough here, whether or not a new player has the feature from the
        // start.
        return feature->Feature == Feature::DailyTasks && feature->Enabled;
    });
    if (daily.empty() && opensDailyTasks) {
        report.OnSheet<DailyTaskDefinition>(
            "the daily tasks are a feature here, so their tab opens, and with no daily task it lists nothing under "
            "the time of a renewal that never brings any");
    }
    // An empty sheet is left to the check above, so this one speaks up only when there are tasks
    // and none of them is regular.
    if (!daily.empty() && std::ranges::none_of(daily, [](const auto& task) { return IsRegularDailyTask(*task); })) {
        report.OnSheet<DailyTaskDefinition>("there is a regular daily task, or the day's draw finds nothing");
    }
    const auto drawn =
        std::ranges::count_if(daily, [](const auto& task) { return DailyTaskDealer::IsDrawnAtRandom(*task); });
    // Exactly as many tasks as slots is enough. A pool of zero is not reported here, because no
    // task can then repeat.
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

// Checks each chain's costs row by row and then its link to the island, which needs two steps: a
// set piece that names the chain, and a group that lists that set piece. The pool tasks follow
// under the same cost rule, and the checks of names, words and pictures then go through the chains
// again on their own.
void CheckTasks(Report& report) {
    const PackContext& context = report.Context();
    const auto setPieces = context.Rows<SetPieceDefinition>();
    const auto groups = context.Rows<SetPieceGroupDefinition>();
    for (const auto& chain : context.Rows<TaskChainDefinition>()) {
        for (std::size_t i = 0; i < chain->Items.size(); ++i) {
            // Bound to the current chain and row, so whatever CheckCost finds is placed at this
            // task's CompleteCost.
            const auto fail = [&](std::string message) { report.OnRow(*chain, i, "CompleteCost", std::move(message)); };
            // A pledge is answered on its own form, where nothing can be handed in.
            if (chain->Items[i]->TaskType == TaskType::Pledge && !chain->Items[i]->CompleteCost.IsEmpty()) {
                fail("a pledge costs nothing: nothing is handed in to it, so with a cost it is never taken, and comes "
                     "back every time");
                // Skips CheckCost, so a pledge with a cost gets this one finding and no second one
                // about the same field.
                continue;
            }
            CheckCost(report, *chain->Items[i], fail);
        }
        if (chain->Type() != TaskType::SetPiece) continue;
        // Takes the first set piece that names this chain; a further one naming it too is not
        // looked at.
        const auto piece = std::ranges::find(setPieces, chain->Id, &SetPieceDefinition::TaskChainId);
        if (piece == setPieces.end()) {
            report.On(*chain, "", "every set-piece chain has a set piece, or nothing on the island starts it");
            // Without a set piece there is no id to look for in the groups, and reading through
            // piece below would go past the end of the list.
            continue;
        }
        const bool isGrouped = std::ranges::any_of(groups, [&](const auto& group) {
            // Held in a local so that the search and the end it is compared with belong to the
            // same list, even if the call builds a new one each time.
            const auto ids = group->GetSetPieceIds();
            return std::ranges::find(ids, (*piece)->Id) != ids.end();
        });
        if (!isGrouped) report.On(*chain, "", "every set-piece chain's set piece is in a group, or it never opens");
    }
    for (const auto& task : context.Rows<TaskPoolDefinition>()) {
        // A pool task is a definition of its own and not a row of a chain, so its findings are
        // placed on the definition itself.
        CheckCost(report, *task, [&](std::string message) { report.On(*task, "CompleteCost", std::move(message)); });
    }
    CheckTaskNames(report);
    CheckTaskWords(report);
    CheckTaskPictures(report);
}

} // namespace vallowyn::lint

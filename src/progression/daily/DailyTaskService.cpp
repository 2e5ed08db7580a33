#include "progression/daily/DailyTaskService.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/progression/TaskEvents.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

namespace {

constexpr Logger DailyTaskServiceLog("DailyTaskService");

// An unreadable section is logged and answers nothing, so that the caller keeps the bucket it already holds.
std::optional<DailyTaskBucketModel> ReadBucket(const std::string& json) {
    try {
        auto bucket = JsonConverter::Deserialize<DailyTaskBucketModel>(json);
        std::erase(bucket.ActiveTasks, nullptr);
        return bucket;
    } catch (const JsonError& failure) {
        DailyTaskServiceLog.Error("Could not parse previous daily task data: {}", failure.what());
        return std::nullopt;
    }
}

bool IsAdvancedBy(const DailyTaskModel& task, const TagsReported& report) {
    const std::string& type = task.Definition->DailyTaskType;
    return !task.IsComplete() && !type.empty() && report.Contains(type) &&
           TagHelper::IsValid(task.ConstructedTagsCondition, report.Tags);
}

} // namespace

DailyTaskService::DailyTaskService(TelemetryAPI& telemetry, IRewardService& rewards, IRandomGenerator& random,
                                   IContentDiscoveryService& discoveries, INarrativeService& narrative)
    : _telemetry(telemetry), _rewards(rewards), _narrative(narrative), _dealer(random, discoveries) {}

void DailyTaskService::LoadStaticData(const StaticDataContext& staticData) {
    _dealer.SetDefinitions(staticData.GetDefinitions<DailyTaskDefinition>());
}

Task<> DailyTaskService::CreateDefaultUserData() {
    _bucket = {};
    if (!_narrative.IsIdleFtueComplete()) _bucket.ActiveTasks = _dealer.DealFirstTasks();
    co_return;
}

Task<> DailyTaskService::LoadUserData(std::string userDataJson) {
    // A bucket that holds nothing yet is a new one, starting at 0, which the roll check below rolls at once.
    if (auto bucket = ReadBucket(userDataJson)) _bucket = std::move(*bucket);
    for (const auto& task : _bucket.ActiveTasks) _dealer.Restore(*task);
    RollDailyTasksIfExpired();
    co_return;
}

std::string DailyTaskService::GetDataForPersistence() {
    return JsonConverter::Serialize(_bucket);
}

ServiceResponse<std::shared_ptr<DailyTaskDefinition>>
DailyTaskService::GetDailyTaskItemDefinition(const std::string& definitionId) const {
    if (definitionId.empty()) return Error("id is invalid");
    if (const auto definition = _dealer.FindDefinition(definitionId)) return Ok(definition);
    return Error("Definition not found");
}

std::int64_t DailyTaskService::SecondsLeft() const {
    return _bucket.StartUnixTimeSeconds + TimeHelper::OneDayInSeconds - TimeHelper::CurrentUTCTimeInSeconds();
}

std::string DailyTaskService::GetTimeUntilDailyTaskRefresh() const {
    return TimeHelper::GetTimeRemainingStringHours(SecondsLeft());
}

void DailyTaskService::AdjustTimeUntilNextRefresh(std::int64_t seconds) {
    _bucket.StartUnixTimeSeconds -= seconds;
    RollDailyTasksIfExpired();
}

ServiceResponse<bool> DailyTaskService::RollDailyTasksIfExpired() {
    if (!RollIfExpired()) return Ok(false);
    _refreshed.Raise();
    return Ok(true);
}

bool DailyTaskService::RollIfExpired() {
    const bool holdsFirstTasks = std::ranges::any_of(_bucket.ActiveTasks, [](const auto& task) {
        return task->Definition->IsOfCategory(DailyTaskCategory::FTUETask);
    });
    if (holdsFirstTasks || SecondsLeft() > 0) return false;

    // What the player has earned stays until it is claimed.
    DailyTaskDealer::Tasks earned = std::move(_bucket.ActiveTasks);
    std::erase_if(earned, [](const auto& task) { return !task->IsComplete() || task->Definition->Disabled; });

    _bucket = {.ActiveTasks = _dealer.DealDay(), .StartUnixTimeSeconds = TimeHelper::CurrentUTCTimeInSeconds()};
    _bucket.ActiveTasks.insert(_bucket.ActiveTasks.end(), earned.rbegin(), earned.rend());
    return true;
}

ServiceResponse<std::vector<DailyTaskReportModel>>
DailyTaskService::HandleTagsReported(const TagsReported& tagsReported) {
    // A bucket that was never dealt, as in a context the player has just arrived in, is dealt by the first thing the
    // player does rather than by the first look at the daily tab, so that what they did before that look counts.
    if (_bucket.StartUnixTimeSeconds == 0) RollDailyTasksIfExpired();
    std::vector<DailyTaskReportModel> rows;
    const DailyTaskDealer::Tasks tasks = _bucket.ActiveTasks; // a listener may claim one
    for (const auto& task : tasks) {
        DailyTaskReportModel row{.DailyTaskId = task->DefinitionId, .Success = IsAdvancedBy(*task, tagsReported)};
        if (row.Success) {
            Advance(*task);
            row.Progress = ProgressModel{task->TaskProgress, task->CompletionRequirement};
        }
        rows.push_back(std::move(row));
    }
    return Ok(std::move(rows));
}

void DailyTaskService::Advance(DailyTaskModel& task) {
    ++task.TaskProgress;
    if (task.IsComplete()) Report(TagEvent::DailyTaskCompleted, task);
    task.CanComplete.Set(task.IsComplete());
    task.TaskUpdated();
}

ServiceResponse<bool> DailyTaskService::ClaimDailyTask(const std::string& taskId) {
    // Yesterday's earned task can stand behind today's fresh copy of it.
    DailyTaskDealer::Tasks copies = _bucket.ActiveTasks;
    std::erase_if(copies, [&](const auto& task) { return task->DefinitionId != taskId; });
    if (copies.empty()) return Error("active task not found");
    const auto complete = std::ranges::find_if(copies, &DailyTaskModel::IsComplete);
    if (complete == copies.end()) return Error("task still in progress");

    const auto& task = *complete;
    const bool isVip = task->Definition->IsOfCategory(DailyTaskCategory::VipTask);
    const auto granted =
        _rewards.ProcessRewardAction(isVip ? RewardContext::VipReward : RewardContext::TaskComplete, task->Rewards(),
                                     {.UseTapLocationAsAnimationStartingPoint = true});
    if (granted.HasError()) return Error("unable to process reward");

    Report(TagEvent::DailyTaskClaimed, *task);
    std::erase(_bucket.ActiveTasks, task);
    MessageBroker::Default().Publish(TagsReported(TagEvent::DailyTaskCompleted, {task->DefinitionId}));
    MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
    // Claiming the last of the first tasks leaves a bucket that ran out long ago: the first day is dealt at once, so
    // that no screen counts down to a renewal that is already due.
    RollIfExpired();
    _refreshed.Raise();
    return Ok(true);
}

void DailyTaskService::Report(TagEvent name, const DailyTaskModel& task) {
    _telemetry.LogTelemetry(name, {{"task_id", task.DefinitionId},
                                   {"task_type", task.Definition->DailyTaskType},
                                   {"completion_target", task.CompletionRequirement},
                                   {"rewards", task.Rewards()}});
}

} // namespace vallowyn

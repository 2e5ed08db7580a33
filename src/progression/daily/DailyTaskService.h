/*
 * Owns the player's bucket of daily tasks and the dealer that fills it. Static data has to be
 * loaded before user data, since loading restores tasks from their definitions. Reported tags
 * advance tasks, and a claim pays for a complete one and removes it. These calls and the roll to a
 * new day all work on the same bucket, which is also what gets saved.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/progression/IDailyTaskService.h"
#include "progression/daily/DailyTaskDealer.h"

namespace vallowyn {

class INarrativeService;
class IRewardService;
class TelemetryAPI;

// Keeps today's bucket of tasks: renews it, advances its tasks and pays for them.
class DailyTaskService final : public Scope, public IDailyTaskService {
public:
    DailyTaskService(TelemetryAPI& telemetry, IRewardService& rewards, IRandomGenerator& random,
                     IContentDiscoveryService& discoveries, INarrativeService& narrative);

    ServiceResponse<DailyTaskDealer::Tasks> GetActiveDailyTasks() const override { return Ok(_bucket.ActiveTasks); }
    ServiceResponse<std::shared_ptr<DailyTaskDefinition>>
    GetDailyTaskItemDefinition(const std::string& definitionId) const override;
    const Event<>& OnDailyTasksRefreshed() const override { return _refreshed; }
    ServiceResponse<std::vector<DailyTaskReportModel>> HandleTagsReported(const TagsReported& tagsReported) override;
    ServiceResponse<bool> ClaimDailyTask(const std::string& taskId) override;
    ServiceResponse<bool> RollDailyTasksIfExpired() override;
    std::string GetTimeUntilDailyTaskRefresh() const override;
    // Positive seconds move the bucket's start back, which brings the renewal closer and may
    // trigger it at once.
    void AdjustTimeUntilNextRefresh(std::int64_t seconds) override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "daily_tasks_bucket"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

private:
    // Zero or less means that the day is over; a bucket started 20 hours ago has 14400 left.
    std::int64_t SecondsLeft() const;
    // Does not raise _refreshed itself, so its callers do.
    bool RollIfExpired();
    void Advance(DailyTaskModel& task);
    void Report(TagEvent name, const DailyTaskModel& task);

    TelemetryAPI& _telemetry;
    IRewardService& _rewards;
    INarrativeService& _narrative;

    DailyTaskDealer _dealer;
    DailyTaskBucketModel _bucket;
    Event<> _refreshed;
};

} // namespace vallowyn

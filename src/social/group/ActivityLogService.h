/*
 * Declares the feed service, whose state is one log model, the ids already in it and one live
 * subscription. The subscription and RefreshLog both end in Receive, which alone adds to the log.
 * The persistence methods are there to satisfy the interface and carry no data.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "contracts/backend/IPersistableService.h"
#include "contracts/social/IActivityLogService.h"

namespace vallowyn {

class IProfanityFilter;
class IRealtimeDatabaseAPI;
class IServerAPI;
class TelemetryAPI;

// Posts to the group's feed through the game server, and collects the feed from the realtime database.
class ActivityLogService final : public Scope, public IActivityLogService, public IPersistableService {
public:
    ActivityLogService(TelemetryAPI& telemetry, IRealtimeDatabaseAPI& database, IServerAPI& server,
                       const IProfanityFilter& profanityFilter);

    // GroupService uses this log and this log asks the group service for the group, so the link is
    // made after construction. Until then the pointer is null, and RefreshLog must not be called.
    void RegisterDependencies(IGroupService& groupService) override { _groups = &groupService; }

    Task<> ListenForActivity(std::shared_ptr<GroupModel> group) override;
    void RemoveActivityListener(const GroupModel& group) override;
    Task<> LogActivity(ActivityLogCategory category, std::shared_ptr<const SharedPlayerModel> player,
                       std::string content, JsonObject activityParameters) override;
    Task<> RefreshLog(int count) override;
    const std::shared_ptr<ActivityLogModel>& GetActivityLog() const override { return _log; }
    void ClearClientSideActivityLog() override;

    // The feed lives on the backend, so there is nothing to load or to save.
    void LoadStaticData(const StaticDataContext&) override {}
    std::string GetPersistenceKey() const override { return "activityLog"; }
    bool IsContextualData() const override { return false; }
    bool ManagedData() const override { return true; }
    Task<> LoadUserData(std::string) override { return CompletedTask(); }
    Task<> CreateDefaultUserData() override { return CompletedTask(); }
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

private:
    void Receive(ActivityLogItemModel entry);

    TelemetryAPI& _telemetry;
    IRealtimeDatabaseAPI& _database;
    IServerAPI& _server;
    const IProfanityFilter& _profanityFilter;
    IGroupService* _groups = nullptr;

    // The pointer never changes, so observers may keep the model: clearing empties it in place.
    const std::shared_ptr<ActivityLogModel> _log = std::make_shared<ActivityLogModel>();
    std::set<std::int64_t> _heldIds;
    // Declared last and therefore destroyed first, so the subscription ends while the log and the
    // id set that its callback writes to still exist.
    SubscriptionGroup _listener{*this};
};

} // namespace vallowyn

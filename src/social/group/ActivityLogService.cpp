/*
 * Carries the group's activity feed in two separate directions. LogActivity sends an entry to the
 * server and does not touch the local log; entries reach that log through Receive, fed both by the
 * live listener and by RefreshLog. The set of held ids keeps an entry that arrives by both ways
 * from being listed twice. RegisterDependencies must have run before RefreshLog, which asks the
 * group service for the current group.
 */
#include "social/group/ActivityLogService.h"

#include <utility>

#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/social/IGroupService.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/ProfanityFilter.h"

namespace vallowyn {
namespace {

constexpr Logger ActivityLogServiceLog("ActivityLogService");

} // namespace

ActivityLogService::ActivityLogService(TelemetryAPI& telemetry, IRealtimeDatabaseAPI& database, IServerAPI& server,
                                       const IProfanityFilter& profanityFilter)
    : _telemetry(telemetry), _database(database), _server(server), _profanityFilter(profanityFilter) {}

Task<> ActivityLogService::ListenForActivity(std::shared_ptr<GroupModel> group) {
    // Dropping the former subscription first keeps entries of a previously followed group from
    // coming in beside the new ones.
    _listener.Clear();
    co_await _database.LimitedListen<ActivityLogItemModel>(_listener, GroupModel::GetActivityLogPath(group->Id.Value()),
                                                           1, [this](auto entry) { Receive(std::move(entry)); });
}

// The group may have a new id by now, so this ends what was attached rather than what the id names.
void ActivityLogService::RemoveActivityListener(const GroupModel&) {
    _listener.Clear();
}

Task<> ActivityLogService::LogActivity(ActivityLogCategory category, std::shared_ptr<const SharedPlayerModel> player,
                                       std::string content, JsonObject activityParameters) {
    ActivityLogItemModel entry{.PlayerId = player->UserId, .Category = category, .Content = std::move(content)};
    if (!activityParameters.empty()) entry.Params = std::move(activityParameters);
    // Only chat is filtered. Other categories keep their content as given, such as the user id
    // that GroupService passes when a player joins.
    if (category == ActivityLogCategory::PlayerChat) entry.Content = _profanityFilter.ReplaceAll(entry.Content);

    _telemetry.LogTelemetry(TagEvent::ActivityLogged, {{"Category", category}});
    co_await FailureAsError(*this, _server.SendActivity(std::move(entry)));
}

Task<> ActivityLogService::RefreshLog(int count) {
    const auto group = _groups->GetGroup();
    const std::string groupId = group->Id.Value();
    // The last held entry bounds the next read. If its id is 120, the read ends at key "120", and
    // should entry 120 come back, Receive drops it.
    const std::string upperKey = _log->LogItems.empty() ? "" : std::to_string(_log->LogItems.Items().back()->Id);

    using Entries = OrderedMap<std::string, ActivityLogItemModel>;
    const auto entries = co_await _database.Get<Entries>(GroupModel::GetActivityLogPath(groupId), upperKey, count);
    // The group object outlives the wait but its id can change meanwhile. A reply asked for under
    // the old id must not land in the new group's log.
    if (!entries || group->Id.Value() != groupId) co_return;
    for (const auto& [key, entry] : *entries) Receive(entry);
}

void ActivityLogService::ClearClientSideActivityLog() {
    // The ids go together with the items, or Receive would refuse the same entries when they are
    // read again.
    _heldIds.clear();
    _log->LogItems.Clear();
    _log->LatestLogItem.Set(nullptr);
}

std::string ActivityLogService::GetDataForPersistence() {
    ActivityLogServiceLog.Error("This shouldn't be called. ActivityLogService manages it's own data.");
    return {};
}

void ActivityLogService::Receive(ActivityLogItemModel entry) {
    // The insertion is both test and record: its second value is false when the id was already
    // held.
    if (!_heldIds.insert(entry.Id).second) return;

    const auto held = std::make_shared<ActivityLogItemModel>(std::move(entry));
    _log->LogItems.Add(held);
    // This is the entry received last, not necessarily the newest. It is set after the list has
    // grown, so whoever reacts to it finds the entry listed.
    _log->LatestLogItem.Set(held);
}

} // namespace vallowyn

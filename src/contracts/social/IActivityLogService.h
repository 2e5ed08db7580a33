#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "base/reactive/ObservableList.h"
#include "base/reactive/Property.h"
#include "contracts/backend/ActivityLogItemModel.h"

namespace vallowyn {

class IGroupService;
struct GroupModel;
struct SharedPlayerModel;

// The entries of the group's feed that this client has seen, each once.
struct ActivityLogModel {
    ObservableList<std::shared_ptr<ActivityLogItemModel>> LogItems;     // in the order of arrival
    ModelProperty<std::shared_ptr<ActivityLogItemModel>> LatestLogItem; // the last to arrive or be replayed, or null
};

// Carries the community's chat and activity feed.
class IActivityLogService {
public:
    virtual ~IActivityLogService() = default;

    virtual void RegisterDependencies(IGroupService& groupService) = 0;

    virtual Task<> ListenForActivity(std::shared_ptr<GroupModel> group) = 0;
    virtual void RemoveActivityListener(const GroupModel& group) = 0;

    // The entry is not added here: it arrives through the listener once the server has stored it.
    virtual Task<> LogActivity(ActivityLogCategory category, std::shared_ptr<const SharedPlayerModel> player,
                               std::string content, JsonObject activityParameters = {}) = 0;

    // Reads up to `count` entries, ending with the last one held.
    virtual Task<> RefreshLog(int count) = 0;

    virtual const std::shared_ptr<ActivityLogModel>& GetActivityLog() const = 0;
    virtual void ClearClientSideActivityLog() = 0;
};

} // namespace vallowyn

#pragma once

#include "base/reactive/Event.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// Stands between the task services and the task bar, and gathers their changes into few notices.
class IAllTaskServicesWrapper {
public:
    virtual ~IAllTaskServicesWrapper() = default;

    // Raised at most twice a second, when active tasks have changed.
    virtual const Event<>& OnTasksRefreshed() const = 0;

    // Raises it now, if a change is waiting.
    virtual void CheckIfTasksUpdated() = 0;

    // The game's clock calls this when day and night turn.
    virtual void RefreshAllTasks() = 0;

    // Passes the report on to the daily tasks.
    virtual void HandleTagsReported(const TagsReported& tagsReported) = 0;
};

} // namespace vallowyn

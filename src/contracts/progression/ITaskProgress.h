#pragma once

#include "base/reactive/Event.h"

namespace vallowyn {

// The progress of a task of any kind, as the task bar follows it.
struct ITaskProgress {
    virtual ~ITaskProgress() = default;

    virtual int GetTaskProgress() const = 0;

    Event<> OnUpdatedTaskProgress;
    void TaskUpdated() const { OnUpdatedTaskProgress.Raise(); }
};

// How far a task has come, out of how much.
struct ProgressModel {
    int Numerator = 0;
    int Denominator = 0;
};

} // namespace vallowyn

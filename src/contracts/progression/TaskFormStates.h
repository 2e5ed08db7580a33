#pragma once

#include <functional>
#include <string>

namespace vallowyn {

// What the detail form of a task chain in the task bar is opened with.
struct TaskBarItemDetailState {
    std::string Id; // the task chain
    std::function<void()> OnCompleteTaskAction = {};
    std::function<void()> OnClosedCallback = {};
};

} // namespace vallowyn

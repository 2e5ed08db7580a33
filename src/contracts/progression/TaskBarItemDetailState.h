#pragma once

#include <functional>
#include <string>

namespace vallowyn {

// What the task detail form is opened with: the task chain it shows, and whom it tells when it is done.
struct TaskBarItemDetailState {
    std::string Id;
    std::function<void()> OnCompleteTaskAction;
    std::function<void()> OnClosedCallback;
};

} // namespace vallowyn

/*
 * Completes a pool task by its id and then, after a short delay, publishes the message that closes
 * the reward contents; if the pool refuses, the command fails with the pool's error code and that
 * message is not sent.
 */
#include "progression/daily/TaskPoolCompleteCommand.h"

#include <utility>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ITaskPoolService.h"
#include "contracts/ui/ScreenMessages.h"

namespace vallowyn {

namespace {

constexpr int CloseContentsAfterMs = 250;

} // namespace

TaskPoolCompleteCommand::TaskPoolCompleteCommand(std::string taskId)
    : _pool(Require<ITaskPoolService>()), _taskId(std::move(taskId)) {}

void TaskPoolCompleteCommand::OnExecute() {
    const auto completed = _pool.CompleteTask(_taskId);
    if (completed.HasError()) return Fail(completed.ErrorCode);
    FinishWith(CloseRewardContentsSoon());
}

Task<> TaskPoolCompleteCommand::CloseRewardContentsSoon() {
    co_await Delay(CloseContentsAfterMs);
    MessageBroker::Default().Publish(CloseRewardContents{});
}

} // namespace vallowyn

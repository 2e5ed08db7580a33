/*
 * Checks coroutine tasks: when they start, how results, failures and cancellation reach whoever
 * awaits them, and how they end with their owner. A coroutine belongs to the object it is a member
 * of or to the Scope passed as its first argument, which is why free coroutines and lambdas here
 * take a Scope they never name. Await runs the loop until a task is done and then returns its
 * result or throws its failure. RunFrames and RunSeconds advance time without looking at a task.
 */
#include "base/async/Task.h"

#include "base/async/Owned.h"
#include "base/async/Semaphore.h"
#include "base/async/Waits.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using Steps = std::vector<std::string>;
using TaskTest = LoopTest;

// An owner whose coroutines write down how far they got.
class Worker : public Scope {
public:
    explicit Worker(Steps& steps) : _steps(steps) {}

    Task<int> Answer(int milliseconds) {
        _steps.push_back("started");
        co_await Delay(milliseconds);
        _steps.push_back("resumed");
        co_return 42;
    }

    Task<> DestroySelf(Owned<Worker>* holder) {
        co_await NextFrame();
        holder->reset();
        // The worker has just ended, yet this still reads its member, so its memory must outlast
        // the running step.
        _steps.push_back("still running");
        // This wait is already over, but any wait is a point at which a coroutine of an ended
        // owner stops.
        co_await CompletedTask();
        _steps.push_back("past the next wait");
    }

private:
    Steps& _steps;
};

Task<> FailAfter(Scope&, int milliseconds) {
    co_await Delay(milliseconds);
    throw std::runtime_error("boom");
}

Task<int> Relay(Scope&, Task<int> task) {
    co_return co_await task;
}

TEST_F(TaskTest, StartsAtOnceAndHandsItsResultToEveryAwaiter) {
    Steps steps;
    Worker worker(steps);
    const Task<int> answer = worker.Answer(1000);
    const Task<int> first = Relay(Owner, answer), second = Relay(Owner, answer);
    EXPECT_THAT(steps, ElementsAre("started"));

    // 1000 milliseconds are 60 frames, so after 59 the answer is still due.
    RunFrames(59);
    EXPECT_TRUE(answer.IsPending());
    RunFrames(1);
    EXPECT_EQ(first.Result(), 42);
    EXPECT_EQ(second.Result(), 42);
}

TEST_F(TaskTest, EndsWithItsOwnerAndAwaitersHearOfItOnTheNextFrame) {
    Steps steps;
    auto worker = MakeOwned<Worker>(steps);
    const Task<int> answer = worker->Answer(10);
    const Task<int> relay = Relay(Owner, answer);

    worker.reset();
    EXPECT_EQ(answer.Status(), TaskStatus::Cancelled);
    // The task itself is cancelled at once, but its awaiter is not resumed from inside the reset;
    // it hears of it when frames run again.
    EXPECT_TRUE(relay.IsPending());

    RunSeconds(1);
    EXPECT_EQ(relay.Status(), TaskStatus::Cancelled);
    EXPECT_THAT(steps, ElementsAre("started"));
}

TEST_F(TaskTest, ThatDestroysItsOwnOwnerRunsOnlyToItsNextWait) {
    Steps steps;
    auto worker = MakeOwned<Worker>(steps);
    const Task<> task = worker->DestroySelf(&worker);

    RunFrames(3);
    EXPECT_THAT(steps, ElementsAre("still running"));
    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
}

TEST_F(TaskTest, NeverStartsInAnEndedScope) {
    Steps steps;
    Worker worker(steps);
    worker.EndScope();

    // Even a delay of zero makes no difference, because the body is not entered and "started" is
    // never written.
    EXPECT_EQ(worker.Answer(0).Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(steps.empty());
}

TEST_F(TaskTest, WaitsForFramesAndForTheEndOfTheFrame) {
    const auto frame = [](const std::string& what) { return what + std::to_string(FrameLoop::Current().FrameCount()); };
    Steps steps;
    Loop().On(FramePhase::Draw).Subscribe(Owner, [&] { steps.push_back(frame("draw ")); });
    // Parameters are copied into the coroutine's frame while captures would stay in the lambda
    // object, so what is needed after a wait is passed in.
    const auto waits = [](Scope&, Steps* steps, std::function<std::string(const std::string&)> frame) -> Task<> {
        co_await DelayFrames(2);
        steps->push_back(frame("two frames on "));
        co_await EndOfFrame();
        steps->push_back(frame("drawn "));
    };
    waits(Owner, &steps, frame).Detach();

    RunFrames(3);
    // Started before frame 1, the task resumes in frame 2 ahead of the drawing, and its second
    // wait ends in that same frame after the drawing.
    EXPECT_THAT(steps, ElementsAre("draw 1", "two frames on 2", "draw 2", "drawn 2", "draw 3"));
}

TEST_F(TaskTest, LogsAFailureOnlyIfNobodyTakesIt) {
    EXPECT_THROW(Await(FailAfter(Owner, 10)), std::runtime_error);
    EXPECT_TRUE(Logged.Entries().empty());

    FailAfter(Owner, 10).Detach();
    // One frame is longer than the 10 milliseconds, so the detached task has failed by now with
    // nobody to take the exception.
    RunFrames(1);
    EXPECT_TRUE(Logged.Saw("boom"));
}

TEST_F(TaskTest, KeepsRunningAfterAWaitForItTimedOut) {
    Steps steps;
    Worker worker(steps);
    const Task<int> slow = worker.Answer(5000);
    const auto wait = [](Scope&, Task<int> task) -> Task<bool> { co_return co_await task.Within(1); };

    EXPECT_FALSE(Await(wait(Owner, slow)));
    // Only the wait gave up after its second. The slow task was not cancelled and still delivers
    // its answer below.
    EXPECT_NEAR(Loop().Time(), 1, 0.001);
    EXPECT_EQ(Await(slow), 42);
}

TEST_F(TaskTest, OfAForgottenSourceIsCancelled) {
    // The source is a temporary that is destroyed at the end of this statement without having set
    // a result.
    const Task<int> relay = Relay(Owner, TaskSource<int>().GetTask());
    EXPECT_THROW(Await(relay), OperationCancelled);
}

TEST_F(TaskTest, IsCalledOffAtItsDeadline) {
    Cancellation cancellation(Owner);
    cancellation.CancelAfter(1);
    // The deadline comes a second before the failure, so the task ends as cancelled and does not
    // throw.
    const Task<> task = FailAfter(cancellation, 2000);

    RunSeconds(3);
    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
}

TEST_F(TaskTest, WhenAllFailsAtOnceWhileTheOthersRunOn) {
    Steps steps;
    Worker worker(steps);
    const auto all = [](Scope&, std::vector<AnyTask> tasks) -> Task<> { co_await WhenAll(tasks); };
    const Task<int> slow = worker.Answer(5000);

    // The failure arrives after 0.1 seconds, while the slow task still has almost five to go.
    EXPECT_THROW(Await(all(Owner, {slow, FailAfter(Owner, 100)})), std::runtime_error);
    EXPECT_TRUE(slow.IsPending());

    Await(all(Owner, {worker.Answer(10), slow}));
    EXPECT_EQ(slow.Result(), 42);
    // With nothing to wait for, the task is finished on return, without a frame.
    EXPECT_EQ(all(Owner, {}).Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, WaitsForAConditionThatMayThrowOrEndItsOwner) {
    const auto wait = [](Scope&, std::function<bool()> condition) -> Task<bool> {
        co_return co_await WaitUntil(condition, 1);
    };
    EXPECT_TRUE(Await(wait(Owner, [] { return Loop().FrameCount() == 3; })));
    EXPECT_FALSE(Await(wait(Owner, [] { return false; })));

    int polls = 0;
    // The first poll returns false so that the exception comes from a later one, when the task is
    // already suspended.
    EXPECT_THROW(Await(wait(Owner, [&] { return ++polls > 1 ? throw std::logic_error("bad") : false; })),
                 std::logic_error);

    Scope doomed;
    polls = 0;
    const auto endsItsOwner = [&] {
        // The condition holds and ends the owner in the same poll; the ended owner wins, so the
        // result true is not delivered.
        if (++polls > 1) doomed.EndScope();
        return polls > 1;
    };
    EXPECT_THROW(Await(wait(doomed, endsItsOwner)), OperationCancelled);
}

Task<bool> HoldTurn(Scope&, Semaphore* semaphore, double timeout, std::string name, Steps* steps) {
    // The permit is a local of the coroutine, so the turn is given back when the coroutine
    // finishes and also when its owner ends during the delay. A timeout yields an empty permit.
    const Semaphore::Permit permit = co_await semaphore->Acquire(timeout);
    if (!permit) co_return false;
    steps->push_back(name);
    co_await Delay(2000);
    co_return true;
}

TEST_F(TaskTest, TakesTurnsAtASemaphoreThatNoEndedTaskKeeps) {
    Steps steps;
    Semaphore semaphore(Owner);
    Scope holder, waiter;
    HoldTurn(holder, &semaphore, 30, "holder", &steps).Detach();
    HoldTurn(waiter, &semaphore, 30, "gone before its turn", &steps).Detach();
    const Task<bool> impatient = HoldTurn(Owner, &semaphore, 0.5, "impatient", &steps);
    const Task<bool> patient = HoldTurn(Owner, &semaphore, 30, "patient", &steps);

    // Half a second passes here, less than the two for which the holder keeps its turn.
    EXPECT_FALSE(Await(impatient));
    // Ends the waiter while it is still queued. When the holder then ends, its turn has to skip
    // the dead entry and go to the patient task.
    waiter.EndScope();
    holder.EndScope();
    EXPECT_TRUE(Await(patient));
    EXPECT_THAT(steps, ElementsAre("holder", "patient"));
    EXPECT_TRUE(semaphore.HasFreeTurn());
}

} // namespace
} // namespace vallowyn

/*
 * Checks when work handed to MainThread and UserThread runs, and how the lock on the user model
 * behaves within one thread and between threads. The queued closures write their names into Done,
 * and RunFrames lets the loop run them, so the list shows both what ran and in which order.
 */
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "core/threading/MainThread.h"
#include "core/threading/UserThread.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Threading : public LoopTest {
protected:
    Threading() { ViewInit::Initialize(); }

    void Refresh(const Scope& owner, std::string name, std::function<void()> more = [] {}) {
        // The closure runs after this call has returned, so it holds copies of the name and of the
        // extra work. The name is recorded first, and thus shows up even when the extra work
        // throws.
        UserThread::Enqueue(owner, [=, this](const UserReadGuard&) {
            EXPECT_TRUE(AppModel::IsLocked());
            Done.push_back(name);
            more();
        });
    }

    std::vector<std::string> Done;
};

TEST_F(Threading, WorkFromAnotherThreadWaitsForTheNextFrame) {
    MainThread::Dispatch([this] { Done.push_back("here"); });
    // Joining first means the work has certainly been dispatched, so its absence from the list
    // shows that it was queued and not just late.
    std::thread([this] { MainThread::Dispatch([this] { Done.push_back("there"); }); }).join();
    EXPECT_THAT(Done, ElementsAre("here"));
    RunFrames();
    EXPECT_THAT(Done, ElementsAre("here", "there"));
}

TEST_F(Threading, RefreshesRunInTheFrameThatQueuedThemUnlessTheirOwnerHasEnded) {
    Scope closed;
    MainThread::DispatchOnNextFrame(Owner, [&] {
        // This refresh ends the scope after "closed" was queued under it, so the owner must be
        // checked when a refresh runs, not when it is queued. The one it queues itself lands
        // behind "second".
        Refresh(Owner, "first", [&] {
            closed.EndScope();
            Refresh(Owner, "queued by first");
        });
        Refresh(closed, "closed");
        Refresh(Owner, "second");
    });
    RunFrames();
    EXPECT_THAT(Done, ElementsAre("first", "second", "queued by first"));
}

TEST_F(Threading, ARefreshThatThrowsFreesTheLockAndLeavesTheRestQueued) {
    Refresh(Owner, "bad", [] { throw std::runtime_error("boom"); });
    Refresh(Owner, "good");
    RunFrames();
    EXPECT_THAT(Done, ElementsAre("bad"));
    EXPECT_FALSE(AppModel::IsLocked());
    EXPECT_TRUE(Logged.Saw("boom"));

    // Dispose halts the queue without emptying it: "good" waits through further frames and runs
    // after Initialize.
    UserThread::Dispose();
    RunFrames();
    EXPECT_THAT(Done, ElementsAre("bad"));
    UserThread::Initialize();
    RunFrames();
    EXPECT_THAT(Done, ElementsAre("bad", "good"));
}

TEST_F(Threading, OnlyTheOutermostGuardFreesTheLockForOtherThreads) {
    // A future from std::async waits for its task when destroyed. Declared inside the block after
    // the outer guard, it would wait for a lock that guard still held.
    std::future<void> patient;
    {
        const UserReadGuard outer = AppModel::ReadUser();
        {
            // Closing this guard must not free the lock, because the outer one on the same thread
            // is still open.
            const UserWriteGuard inner = AppModel::WriteUser();
        }
        EXPECT_TRUE(Logged.Saw("opened twice within the same thread"));

        patient = std::async(std::launch::async, [] { const UserReadGuard guard; });
        auto hasty = std::async(std::launch::async, [] { const UserReadGuard guard(10ms); });
        // This must be asked while the outer guard is open, for only then does the 10 ms limit run
        // out.
        EXPECT_THROW(hasty.get(), std::runtime_error);
    }
    EXPECT_NO_THROW(patient.get());
    EXPECT_FALSE(AppModel::IsLocked());
}

} // namespace
} // namespace vallowyn

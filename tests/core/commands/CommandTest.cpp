/*
 * Exercises commands on a simulated loop, checking which reports they make, in which order, and
 * how long they stay alive. Heard attaches listeners that write each report into Reports, while
 * Scripted lets each test decide what a command does. Time moves on when a test runs frames or
 * seconds, so what has happened before and after a frame can be told apart. The later tests put a
 * task with a time limit inside such a command and also compare the telemetry it sends.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/async/Waits.h"
#include "core/commands/AsyncTaskWithTimeout.h"
#include "core/commands/CombinedCommand.h"
#include "core/services/ServiceLocator.h"
#include "core/threading/MainThread.h"
#include "support/LoopTest.h"
#include "support/RecordingTelemetry.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A command whose work is whatever the test says.
class Scripted final : public CommandBase {
public:
    // The work receives the command itself and must report through it; returning from the work
    // does not end the command.
    explicit Scripted(std::function<void(Scripted&)> work) : _work(std::move(work)) {}

    using CommandBase::Fail;
    using CommandBase::FinishWith;
    using CommandBase::Notifier;
    using CommandBase::Succeed;

private:
    void OnExecute() override { _work(*this); }

    std::function<void(Scripted&)> _work;
};

// Ends after the delay, either normally or by throwing "late", for commands that have to stay
// running for a while.
Task<> Sleep(const Scope&, double milliseconds, bool thenFails = false) {
    co_await Delay(milliseconds);
    if (thenFails) throw std::runtime_error("late");
}

class Commands : public LoopTest {
protected:
    // Notes each report as "<name> <report>".
    CommandPtr Heard(const std::string& name, CommandPtr command) {
        // The name is captured by copy because the listeners run after this call has returned.
        // Reports is reached through the fixture, which has to outlive the command.
        command->IfStarting([=, this] { Reports.push_back(name + " starting"); })
            .IfOk([=, this] { Reports.push_back(name + " ok"); })
            .IfError([=, this](std::exception_ptr error) { Reports.push_back(name + " error " + MessageOf(error)); })
            .IfFinishing([=, this] { Reports.push_back(name + " finishing"); });
        return command;
    }

    CommandPtr Make(const std::string& name, std::function<void(Scripted&)> work) {
        return Heard(name, std::make_shared<Scripted>(std::move(work)));
    }

    std::vector<std::string> Reports;
};

TEST_F(Commands, AChainStartsOnTheNextFrameAndEachChildInsideThePreviousOk) {
    std::vector<float> progress;
    const auto chain = CombinedCommand::Of({Make("a", &Scripted::Succeed), Make("b", &Scripted::Succeed)});
    chain->ProgressCallback([&](float share) { progress.push_back(share); });
    Heard("chain", chain)->Execute();
    EXPECT_THAT(Reports, ElementsAre("chain starting"));

    RunFrames();
    // Child b runs inside the ok report of a, so the finishing reports unwind from the inside out:
    // chain, then b, then a. With two children, progress goes to 1/2 and then 2/2.
    EXPECT_THAT(Reports, ElementsAre("chain starting", "a starting", "a ok", "b starting", "b ok", "chain ok",
                                     "chain finishing", "b finishing", "a finishing"));
    EXPECT_THAT(progress, ElementsAre(0.5f, 1.0f));
}

TEST_F(Commands, AChainStopsAtTheFirstErrorAndPassesItOn) {
    const auto fails = [](Scripted& self) { self.FinishWith(Sleep(self, 100, /*thenFails=*/true)); };
    Heard("chain", CombinedCommand::Of({Make("a", fails), Make("b", &Scripted::Succeed)}))->Execute();
    RunSeconds(1);
    // The chain's reports sit between the error and the finishing of a, because the chain reacts
    // inside the error report. Child b does not start.
    EXPECT_THAT(Reports, ElementsAre("chain starting", "a starting", "a error late", "chain error late",
                                     "chain finishing", "a finishing"));
}

TEST_F(Commands, AChainWaitsForTheOkOfAChildThatReportsFinishingFirst) {
    const auto chain = CombinedCommand::Of({Make("a", [](Scripted& self) {
        // Finishing comes before ok here. A chain that moved on at finishing would start b too
        // early, so b has to wait for the delayed ok.
        self.Notifier().OnFinishing();
        After(self, 1, [&self] { self.Notifier().OnOk(); });
    })});
    chain->Append(Make("b", &Scripted::Succeed));
    Heard("chain", chain)->Execute();
    RunSeconds(2);
    EXPECT_THAT(Reports, ElementsAre("chain starting", "a starting", "a finishing", "a ok", "b starting", "b ok",
                                     "chain ok", "chain finishing", "b finishing"));
}

TEST_F(Commands, ARunningCommandOwnsItselfEvenWhenItsCallbacksHoldIt) {
    std::weak_ptr<CommandBase> watched;
    {
        const CommandPtr command = Make("a", [](Scripted& self) { self.FinishWith(Sleep(self, 500)); });
        // The listener holds the command that holds the listener, a cycle that would keep both
        // alive unless the command drops its listeners when it ends.
        command->IfError([command] {}).Execute();
        watched = command;
    }
    // The local pointer is gone, and the work takes 500 milliseconds. After 250 the command must
    // still exist; after 750 it must have ended and been released.
    RunSeconds(0.25);
    EXPECT_FALSE(watched.expired());
    RunSeconds(0.5);
    EXPECT_THAT(Reports, ElementsAre("a starting", "a ok", "a finishing"));
    EXPECT_TRUE(watched.expired());
}

TEST_F(Commands, ARestartEndsThemSilentlyEvenFromInsideAChain) {
    // The pointer returned by the lambda is temporary, so after this statement nothing in the test
    // keeps the sleeping command alive.
    std::weak_ptr<CommandBase> sleeper = [&] {
        const CommandPtr command = Make("sleeper", [](Scripted& self) { self.FinishWith(Sleep(self, 500)); });
        command->Execute();
        return command;
    }();
    // Ends every running command from within a child of a running chain, so the chain stops itself
    // too. No ok, error or finishing is reported.
    const auto restart = std::make_shared<ActionCommand>(&CommandBase::EndAllRunning);
    Heard("chain", CombinedCommand::Of({restart, Make("never", &Scripted::Succeed)}))->Execute();
    RunSeconds(1);
    EXPECT_THAT(Reports, ElementsAre("sleeper starting", "chain starting"));
    EXPECT_TRUE(sleeper.expired());

    // Commands started after the restart must work as usual.
    Make("after", &Scripted::Succeed)->Execute();
    EXPECT_EQ(Reports.back(), "after finishing");
}

TEST_F(Commands, NothingIsThrownOutOfExecute) {
    Heard("null", std::make_shared<ActionCommand>(nullptr))->Execute();
    Heard("thrower", std::make_shared<ActionCommand>([] { throw std::runtime_error("boom"); }))->Execute();
    const auto listened = std::make_shared<Scripted>(&Scripted::Succeed);
    // This listener is added before those of Heard, and its exception keeps "listened ok" from
    // being noted. The exception is logged but does not turn the success into an error, and
    // finishing is still reported.
    listened->IfOk([] { throw std::runtime_error("bad listener"); });
    Heard("listened", listened)->Execute();

    EXPECT_THAT(Reports,
                ElementsAre("null starting", "null error Action is null", "null finishing", "thrower starting",
                            "thrower error boom", "thrower finishing", "listened starting", "listened finishing"));
    EXPECT_TRUE(Logged.Saw("boom"));
    EXPECT_TRUE(Logged.Saw("bad listener"));
}

TEST_F(Commands, ReportsFromAnotherThreadArriveInTheNextFrame) {
    MainThread::Init();
    Make("worker", [](Scripted& self) {
        std::thread([&self] {
            self.Notifier().OnError(std::runtime_error("far away"));
            // Joining before the work returns means that both reports have been made by the time
            // Execute ends. Their absence from Reports then shows that they were queued for the
            // main thread and not lost to timing.
            self.Notifier().OnFinishing();
        }).join();
    })->Execute();
    EXPECT_THAT(Reports, ElementsAre("worker starting"));

    RunFrames();
    EXPECT_THAT(Reports, ElementsAre("worker starting", "worker error far away", "worker finishing"));
}

class TimedTasks : public Commands {
protected:
    void Start(int timeoutSeconds) {
        Make("step", [=, this](Scripted& self) {
            // Throwing here turns a task that ended well into a failed command, which lets a
            // result of false be told apart from a task that threw.
            const auto onSucceeded = [&self](bool isGood) {
                if (!isGood) throw std::runtime_error("bad result");
                self.Succeed();
            };
            AsyncTaskWithTimeout::ExecuteForCommand(Work.GetTask(), "Step", onSucceeded, self.Notifier(),
                                                    timeoutSeconds);
        })->Execute();
    }

    RecordingTelemetry Telemetry;
    TaskSource<bool> Work;
};

TEST_F(TimedTasks, EachOutcomeHasItsEventAndItsReport) {
    struct Case {
        std::function<void(TaskSource<bool>&)> End;
        std::vector<std::string> Events;
        std::string Report;
    };
    // A false result sends both events, since success is recorded when the task ends and failure
    // when its result is refused. A cancelled task is recorded as timed out although no time has
    // passed.
    const Case cases[] = {
        {[](auto& work) { work.SetResult(true); }, {"Step_Success"}, "step ok"},
        {[](auto& work) { work.SetResult(false); }, {"Step_Success", "Step_Failure"}, "step error bad result"},
        {[](auto& work) { work.SetException(std::make_exception_ptr(std::runtime_error("down"))); },
         {"Step_Failure"},
         "step error down"},
        {[](auto& work) { work.Cancel(); }, {"Step_TimedOut"}, "step error The task was cancelled"},
    };
    Logged.Allow("Step failed");
    ServiceLocator::Register<TelemetryAPI>(Telemetry);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Report);
        // Each case needs a fresh source, because the previous one has already been ended.
        Work = {};
        Reports.clear();
        Telemetry.Events.clear();
        test.End(Work);
        Start(61);
        EXPECT_THAT(Telemetry.Events, IsEmpty()) << "even a task that has ended is answered later";

        RunFrames(2);
        EXPECT_EQ(Telemetry.Names(), test.Events);
        EXPECT_THAT(Reports, ElementsAre("step starting", testing::StartsWith(test.Report), "step finishing"));
    }
}

TEST_F(TimedTasks, TheTimeOutCountsFramesNotTheWallClockAndIsAFailure) {
    ServiceLocator::Register<TelemetryAPI>(Telemetry);
    Start(61);
    // Moves the wall clock by ten minutes without running frames. The limit of 61 seconds must not
    // be reached by this, nor by the 60 seconds of frames that follow.
    Loop().SkipWallTime(600);
    RunSeconds(60, 1);
    EXPECT_THAT(Reports, ElementsAre("step starting"));

    RunSeconds(2, 1);
    EXPECT_THAT(Reports, ElementsAre("step starting", "step error The operation was canceled.", "step finishing"));
    // Running into the limit is recorded as a failure, unlike a task that is cancelled from its
    // own side.
    ASSERT_THAT(Telemetry.Names(), ElementsAre("Step_Failure"));
    const TelemetryPayload& payload = Telemetry.Events[0].Payload;
    EXPECT_THAT(payload.Keys(), ElementsAre("Elapsed", "Error"));
    // The elapsed time does include the skipped wall time: 600 + 61 seconds, or 661,000
    // milliseconds, give or take one second.
    EXPECT_NEAR(std::get<std::int64_t>(payload.at("Elapsed").Value()), 661'000, 1'000);
    EXPECT_TRUE(Logged.Saw("Step failed"));

    // What the abandoned task does later concerns nobody.
    Work.SetException(std::make_exception_ptr(std::runtime_error("too late")));
    Work = {};
    RunFrames(2);
    EXPECT_EQ(Reports.size(), 3u);
}

TEST_F(TimedTasks, WithoutATimeOutOrTelemetryASlowTaskStillSucceeds) {
    // A negative limit means none, so the task may take 300 seconds. No telemetry is registered,
    // and the success still has to be reported.
    Start(-1);
    RunSeconds(300, 1);
    Work.SetResult(true);
    RunFrames();
    EXPECT_THAT(Reports, ElementsAre("step starting", "step ok", "step finishing"));
}

TEST_F(TimedTasks, AFailureBeforeTelemetryExistsStillReachesTheNotifier) {
    Logged.Allow("Step failed");
    Start(0);
    Work.SetException(std::make_exception_ptr(std::runtime_error("no sign-in")));
    RunFrames(2);
    // The error is the task's own message and not that of a cancelled operation, so a limit of 0
    // does not end the task at once.
    EXPECT_THAT(Reports, ElementsAre("step starting", "step error no sign-in", "step finishing"));
}

} // namespace
} // namespace vallowyn

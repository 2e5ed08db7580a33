#include <memory>

#include "app/Services.h"
#include "app/StartupTest.h"
#include "base/async/FrameLoop.h"
#include "contracts/backend/ServerContext.h"
#include "core/commands/CombinedCommand.h"
#include "devtools/console/DebugConsole.h"
#include "devtools/options/DeveloperOptionsTab.h"
#include "devtools/reports/CobbetBugReportHandler.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

// A restart ends the run in the middle of whatever it does, and the next one is made from nothing, as the first was.
// The console outlives every run: each start gives it the game's report handler, and the first adds the developer tab.
TEST_F(Startup, TheConsoleHasTheReportHandlerAndTheDeveloperTabOnceAcrossRestarts) {
    DebugConsole& console = DebugConsole::Current();
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    RunSeconds(11); // the autosave keeps the acceptance
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(ServiceLocator::Get<IDebugConsole>(), &console);
        EXPECT_NE(dynamic_cast<CobbetBugReportHandler*>(&console.GetBugReportHandler()), nullptr);
        EXPECT_EQ(console.Options().Count(), 1U);
        EXPECT_NE(console.Options().Find(DeveloperOptionsTab::TabTitle), nullptr);
        // A new player has no row in the access sheet.
        EXPECT_TRUE(console.Options().Allowed().empty());

        ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
        RunFrames(2);
        Arrivals.clear();
        ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    }
}

TEST_F(Startup, ARestartRebuildsEverythingInTheSameProcess) {
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    RunSeconds(11); // the autosave keeps the acceptance

    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    EXPECT_TRUE(TheRun().HasScopeEnded());
    RunFrames(2);
    EXPECT_EQ(Game->RunsBegun(), 2);
    EXPECT_EQ(ActiveScene(), "Loading");
    Arrivals.clear();
    ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    EXPECT_EQ(&ServiceLocator::Require<IMergeService>(), &TheRun().Game->Merge);
    EXPECT_EQ(ServiceContainer::Application().Resolve<IMergeService>(), &TheRun().Game->Merge);
    EXPECT_EQ(&ServiceLocator::Require<IMergeLookup>(), static_cast<IMergeLookup*>(&TheRun().Game->Merge));
    EXPECT_EQ(ServiceContainer::Application().Resolve<IMergeLookup>(),
              static_cast<IMergeLookup*>(&TheRun().Game->Merge));
    EXPECT_EQ(ServiceLocator::Get<IBoostService>(), nullptr); // the view models' own
    EXPECT_EQ(ServiceContainer::Application().Resolve<IBoostService>(), &TheRun().Game->Boosts);
    RunSeconds(11);
    const Footprint settled = Measure();
    const std::weak_ptr<const GameContextDefinition> ofTheSecondRun =
        TheRun().Contexts->GetCurrentContext().Definition();

    // A restart while the start-up is still signing in ends that too.
    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    RunFrames(3);
    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    RunFrames(2);
    Arrivals.clear();
    ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    EXPECT_EQ(Game->RunsBegun(), 4);

    // Nothing of the runs that ended is left behind. The heap grows a little with what the fake server records, and
    // by far less than a run's services and data.
    RunSeconds(11);
    EXPECT_TRUE(ofTheSecondRun.expired());
    const Footprint now = Measure();
    EXPECT_EQ(now.Objects, settled.Objects);
    EXPECT_EQ(now.BrokerListeners, settled.BrokerListeners);
    EXPECT_EQ(now.PhaseListeners, settled.PhaseListeners);
    EXPECT_LT(now.Heap, settled.Heap + 128 * 1024);
}

// A chain that starts in the frame that asks for a restart, after the asking, as a loading scene's chain can when the
// scene opens just then, ends with the run: none of its steps runs against the next run's services, or none at all.
TEST_F(Startup, AChainStartedAfterTheRestartWasAskedForEndsWithTheRun) {
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    RunSeconds(11); // the autosave keeps the acceptance

    int stepsRun = 0;
    bool reported = false;
    const auto chain = CombinedCommand::Of(
        {std::make_shared<ActionCommand>([&] { ++stepsRun; }), std::make_shared<ActionCommand>([&] { ++stepsRun; })});
    chain->IfOk([&] { reported = true; }).IfError([&] { reported = true; });
    Scope frame;
    FrameLoop::Current().On(FramePhase::Input).Subscribe(frame, [] {
        ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    });
    FrameLoop::Current().On(FramePhase::Update).Subscribe(frame, [&] {
        frame.EndScope();
        chain->Execute();
    });
    RunFrames(3);
    EXPECT_EQ(Game->RunsBegun(), 2);
    EXPECT_EQ(stepsRun, 0);
    EXPECT_FALSE(reported);
    Arrivals.clear();
    ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    EXPECT_EQ(stepsRun, 0);
}

// The island's screens that start or refresh in the rest of the frame that asks for a restart, as they do when the
// game comes back to a session that timed out, still find the run's services, the audio producer among them.
TEST_F(Startup, TheRestOfTheFrameThatAsksForARestartStillFindsTheAudioProducer) {
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    RunSeconds(11); // the autosave keeps the acceptance

    const IAudioProducer* const before = Resolve<IAudioProducer>();
    ASSERT_NE(before, nullptr);
    const IAudioProducer* inTheFrame = nullptr;
    Scope frame;
    FrameLoop::Current().On(FramePhase::Input).Subscribe(frame, [] {
        ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    });
    FrameLoop::Current().On(FramePhase::LateUpdate).Subscribe(frame, [&] {
        frame.EndScope();
        inTheFrame = Resolve<IAudioProducer>();
    });
    RunFrames(3);
    EXPECT_EQ(inTheFrame, before);
    EXPECT_EQ(Game->RunsBegun(), 2);
    Arrivals.clear();
    ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    EXPECT_NE(Resolve<IAudioProducer>(), nullptr);
}

// The stand-ins ask on the pop-ups of the present run. A restart abandons what was open, and the next run takes over.
TEST_F(Startup, TheStandInsAskOnTheSheetOfEachRun) {
    const SimulationPrompt payment{SimulationKind::Purchase, "Simulated payment", "Pay $0.99?", "Pay", "Not now"};
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    RunSeconds(11); // the autosave keeps the acceptance
    const Task<bool> paid = Client.Local.Sheets.Ask(payment);
    Tap("Confirm", "PopUps");
    RunSeconds(0.5);
    ASSERT_EQ(paid.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(paid.Result());

    const Task<bool> interrupted = Client.Local.Sheets.Ask(payment);
    AwaitObject("Confirm", "PopUps");
    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    RunFrames(2);
    EXPECT_FALSE(interrupted.IsPending());
    EXPECT_NE(interrupted.Status(), TaskStatus::Succeeded);
    ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    RunSeconds(2); // the splash fades

    const Task<bool> refused = Client.Local.Sheets.Ask(payment);
    Tap("Cancel", "PopUps");
    RunSeconds(0.5);
    ASSERT_EQ(refused.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(refused.Result());
}

} // namespace
} // namespace vallowyn

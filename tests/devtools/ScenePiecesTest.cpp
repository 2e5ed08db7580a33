/*
 * Builds small scenes from templates and checks two developer tools by the objects that they leave
 * in the scene. Alive counts those objects by name before and after frames are run. The frame
 * tracker is driven through the options tab, as its buttons would, and its figures are read from
 * the current DebugConsole.
 */
#include <algorithm>

#include "devtools/console/DebugConsole.h"
#include "devtools/options/DeveloperOptionsTab.h"
#include "devtools/screens/DebugKeyCodeEmitter.h"
#include "devtools/screens/DevtoolsTags.h"
#include "devtools/screens/FrameTracker.h"
#include "sdk/local/LocalSettings.h"
#include "sdk/local/Profile.h"
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

class DevtoolsScene : public EngineTest {
protected:
    // The tags must be known before a test calls Build, whose templates use DebugKeyCodeEmitter as
    // an element.
    DevtoolsScene() { RegisterDevtoolsTags(Templates().Components()); }

    // Inactive objects count too, so zero means that the object is gone and not merely switched
    // off.
    std::size_t Alive(std::string_view name) {
        std::size_t count = 0;
        for (GameObject* object : TheScene().AllObjects(Inactive::Include)) count += object->Name() == name;
        return count;
    }
};

TEST_F(DevtoolsScene, TheKeyCodeEmitterRemovesItsObjectWheneverItBecomesActive) {
    Build(R"(<Object name="Root"><Object name="Now"><DebugKeyCodeEmitter/></Object>
                                 <Object name="Later" active="false"><DebugKeyCodeEmitter/></Object></Object>)");
    RunFrames();
    EXPECT_EQ(Alive("Now"), 0U);
    ASSERT_EQ(Alive("Later"), 1U);
    Named("Later").SetActive(true);
    RunFrames();
    EXPECT_EQ(Alive("Later"), 0U);
}

// The tracker is made once, shows its figures through the console while it runs, and is gone when stopped.
TEST_F(DevtoolsScene, TheFrameTrackerRunsOnceAndShowsItsFiguresUntilStopped) {
    // Declared ahead of the tab, which is given its address, so that it outlives the tab.
    FrameTracker tracker;
    Profile inMemory;
    LocalSettings settings(inMemory);
    DeveloperOptionsTab tab(settings, &tracker);
    tab.StartFrameCaptureTool();
    tab.StartFrameCaptureTool();
    EXPECT_TRUE(std::ranges::any_of(
        Logged.Entries(), [](const LogEntry& line) { return line.Text.ends_with("frame capture already running"); }));
    EXPECT_EQ(Alive("FrameTracker(Clone)"), 1U);

    // Long enough for one period to close and too short for a second, as the count of periods
    // below requires.
    RunSeconds(1.5);
    const FrameStats* stats = DebugConsole::Current().GetFrameStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Rate, "Current FPS: 60");
    EXPECT_THAT(stats->Detail, testing::StartsWith("FPS\nBest: 60\n"));
    EXPECT_THAT(stats->Timing, testing::EndsWith("GPU: unavailable"));
    EXPECT_EQ(tracker.Tool()->Sampler().Periods().size(), 1U);

    tab.StopFrameCaptureTool();
    RunFrames();
    EXPECT_EQ(Alive("FrameTracker(Clone)"), 0U);
    EXPECT_EQ(DebugConsole::Current().GetFrameStats(), nullptr);
}

} // namespace
} // namespace vallowyn

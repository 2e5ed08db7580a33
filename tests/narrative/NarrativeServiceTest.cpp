/*
 * Drives the narrative service through chapters by reporting tags and checks which steps it asks
 * to show, what it saves and what it refuses. A tag goes over the message broker to the service,
 * which answers with ShowTutorialEvent; the fixture notes that step's id in Ran. Launch and
 * Relaunch keep tags from the service while the game starts.
 */
#include "narrative/chapters/NarrativeService.h"

#include <utility>

#include "base/reactive/MessageBroker.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using NarrativeErrors = INarrativeService::ErrorCodes;

class NarrativeTest : public GameTest {
protected:
    NarrativeTest() {
        Sheet("NarrativeChapterDefinition", R"([
            {"id": "Intro", "enabled": true, "tag_expression": "Begin", "tags": "ftue_complete",
             "permission_rewards": "RR:G:Resource:R_Trophy:1"},
            {"id": "Sequel", "enabled": true, "prerequisite_narrative": "Unknown,Intro"},
            {"id": "Cut", "enabled": false}])");
        // Steps without an exit condition run straight on, a disabled one is skipped, and "wait"
        // holds the chapter until Merged. "never" must not run, because the step before it is
        // marked as the last.
        Sheet("NarrativeStepChainDefinition", R"({
            "Intro": [{"step_id": "greet"}, {"step_id": "gift"}, {"step_id": "cut", "disabled": true},
                      {"step_id": "wait", "exit_condition": "Merged"}, {"step_id": "cheer"}],
            "Sequel": [{"step_id": "only", "exit_condition": "Done", "is_last_step": true}, {"step_id": "never"}],
            "Cut": [{"step_id": "none"}]})");

        // Stands for the runner of steps, whose actions report tags of their own.
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (IsListening) Game().Narrative.HandleTagsReported(tags);
        });
        broker.Subscribe<ShowTutorialEvent>(Owner, [this](const ShowTutorialEvent& event) {
            // This tag reaches the service while it is still publishing the step, so the service
            // has to cope with being called again from inside its own work without running a step
            // twice.
            Report("Acting");
            Ran.push_back(event.StepDefinition->StepId);
        });
    }

    void Launch() {
        IsListening = false;
        Start();
        IsListening = true;
    }

    void Relaunch() {
        Save();
        // Cleared after saving and before the launch, so Ran holds just the steps of the new
        // session.
        Ran.clear();
        Launch();
    }

    static void Report(std::string tag) { MessageBroker::Default().Publish(TagsReported({std::move(tag)})); }

    bool IsListening = false;
    std::vector<std::string> Ran;
};

TEST_F(NarrativeTest, RunsInstantAndWaitingStepsOnceEachAndInOrder) {
    Launch();
    Report("Unrelated");
    EXPECT_TRUE(Ran.empty());

    Report("Begin");
    EXPECT_THAT(Ran, ElementsAre("greet", "gift", "wait"));
    // Telemetry already counts "wait" as complete although the chapter still waits there for
    // Merged.
    EXPECT_EQ(Client.TelemetryEvents("NarrativeStepComplete").back()["stepId"], JsonValue("wait"));
    EXPECT_FALSE(Game().Narrative.IsIdleFtueComplete());

    Report("Merged");
    Report("Done");
    // Merged releases "cheer", which ends Intro and so starts Sequel. Its other prerequisite,
    // Unknown, names no chapter and does not hold it back.
    EXPECT_THAT(Ran, ElementsAre("greet", "gift", "wait", "cheer", "only"));
    EXPECT_TRUE(Game().Narrative.IsIdleFtueComplete());
    EXPECT_TRUE(Game().Narrative.LaunchNarrative("Sequel").HasError(NarrativeErrors::NarrativeChapterAlreadyComplete));
}

TEST_F(NarrativeTest, AnUnfinishedChapterStartsOverAfterARestartAndAFinishedOneGrantsItsPermissions) {
    Launch();
    Report("Begin");

    Relaunch();
    EXPECT_EQ(Balance("R_Trophy"), 0);
    Report("Merged");
    // The saved chapter runs again from "greet" without a new Begin. The first Merged does not
    // carry it past "wait"; the second one does.
    EXPECT_THAT(Ran, ElementsAre("greet", "gift", "wait"));
    Report("Merged");

    Relaunch();
    // The trophy is there after a load that finds Intro finished; the load in the middle of the
    // chapter gave none.
    EXPECT_EQ(Balance("R_Trophy"), 1);
    Report("Begin");
    // Begin does not replay the finished Intro, but Sequel, left waiting for Done, starts over.
    EXPECT_THAT(Ran, ElementsAre("only"));
}

TEST_F(NarrativeTest, RefusesWhatCannotRun) {
    Launch();
    NarrativeService& narrative = Game().Narrative;
    EXPECT_TRUE(narrative.LaunchNarrative("Unknown").HasError(NarrativeErrors::NarrativeChapterInvalid));
    EXPECT_TRUE(narrative.LaunchNarrative("Cut").HasError(NarrativeErrors::NarrativeChapterIsNotActive));
    EXPECT_TRUE(narrative.MarkStepAsComplete("Intro", "unknown").HasError(NarrativeErrors::NarrativeChapterInvalid));
    // None of the refused calls may leave a trace in the save.
    EXPECT_EQ(narrative.GetDataForPersistence(), "[]");

    // A direct launch does not ask for prerequisites: Intro has not run here, yet Sequel starts.
    EXPECT_FALSE(narrative.LaunchNarrative("Sequel").HasError());
    EXPECT_TRUE(narrative.LaunchNarrative("Sequel").HasError(NarrativeErrors::NarrativeChapterAlreadyStarted));
    EXPECT_EQ(narrative.GetDataForPersistence(), R"([{"cid":"Sequel","sid":"only","s":true}])");
}

TEST_F(NarrativeTest, SwitchingItOffTakesEffectAtTheNextLoad) {
    Launch();
    Game().Narrative.SetNarrativeSystemEnabled(false);
    // The running session keeps its setting; the change travels through the save and counts from
    // the next launch.
    EXPECT_TRUE(Game().Narrative.GetNarrativeSystemEnabled());

    Relaunch();
    Report("Begin");
    EXPECT_TRUE(Ran.empty());
    EXPECT_TRUE(Game().Narrative.LaunchNarrative("Intro").HasError(NarrativeErrors::NarrativeDisabled));
}

} // namespace
} // namespace vallowyn

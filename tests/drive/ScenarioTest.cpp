/*
 * Plays short scripts through PlayScenario and compares the problem it answers, or "passed", with
 * what each script should give. The Scenario fixture writes a small stage of its own into a
 * scratch folder; WholeGame builds on it to start the full game over a tiny content pack. Failing
 * scripts matter as much as passing ones here, since their messages are what a script's writer has
 * to go by. The last test runs single commands on a Playthrough, to listen to the engine directly.
 */
#include "drive/Scenario.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Log.h"
#include "base/async/FrameLoop.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "support/ScratchFolder.h"

namespace vallowyn::drive {
namespace {

using testing::HasSubstr;

// Each piece serves a case below. FarTree stands outside the camera's view, Faded has no opacity,
// and Masked lies 200 below the top of a clipped list only 100 high, so all three count as hidden.
// Of the two Twins only the second opens Popup, which tells them apart when tapped, and Popup
// covers everything else while it is open. The raw string needs its xml delimiter, because the
// onClick values contain a bracket followed by a quote, which would end a plain one.
constexpr const char* Stage = R"xml(<Object>
  <Camera at="0 10 -10" rotation="45 0 0" orthographicSize="10" background="#3FA5CF"/>
  <Sprite name="Ground" flat="true" size="6 4" fill="#5FB84A" radius="round"/>
  <Sprite name="Tree" sprite="🌳" width="2"><SphereCollider/></Sprite>
  <Sprite name="FarTree" sprite="🌳" at="90 0 0"/>
  <Canvas name="Menu">
    <Column anchor="top" width="600">
      <Box name="Open" height="100" fill="white" with="Button" onClick="Popup.SetActive(true)">
        <Label name="Caption" text="Open &lt;b>now&lt;/b>"/>
      </Box>
      <Box name="Twin" height="100" fill="white" with="Button"/>
      <Box name="Twin" height="100" fill="white" with="Button" onClick="Popup.SetActive(true)"/>
      <Box name="Faded" height="100" fill="white" with="Button" alpha="0"/>
      <Box name="Field" height="100" fill="white" with="TextField" display="Typed"><Label name="Typed"/></Box>
      <Box name="List" height="100" clip="0" fill="white">
        <Box name="Masked" anchor="top" at="0 -200" size="100" fill="white" with="Button"/>
      </Box>
    </Column>
    <Box name="Popup" active="false" fill="black" with="Button" onClick="Popup.SetActive(false)"/>
  </Canvas>
</Object>)xml";

class Scenario : public testing::Test {
protected:
    Scenario() {
        EchoLogToConsole(false);
        Folder.Write("templates/Scenes/Stage.xml", Stage);
        Folder.Write("templates/Scenes/Flawed.xml", R"(<Canvas><Image sprite="Gone"/></Canvas>)");
    }

    // The script begins on the third line of its file.
    std::string Play(const std::string& script) {
        // A script may name a scene of its own on its first line: it replaces Stage, as the game
        // starts only with the first step that needs it.
        const auto file = Folder.Write("Test.scenario", "scene Stage\npatience 0.2\n" + script);
        return PlayScenario(file, Options).value_or("passed");
    }

    // Must stay above Options, whose initialiser reads its path: members are initialised in the
    // order of their declaration.
    ScratchFolder Folder;
    ScenarioOptions Options{Folder.Path(), {}, Folder.Path() / "failures"};
};

TEST_F(Scenario, TapsTypesAndRestartsThroughTheRealInput) {
    // Only the second Twin opens Popup, so its showing proves that indices count from zero. The
    // restart has to close it again, or it would cover Field. A # within quotes is text and not a
    // comment: eight characters are typed, and two Backspaces take away c and #, leaving the space
    // at the end.
    EXPECT_EQ(Play(R"(
        expect hidden Popup
        tap "text:Open now"  # by its caption
        tap Popup
        tap Menu/Twin[1]
        expect visible Popup
        restart
        expect hidden Popup
        tap Field
        type "a \"b\" #c"
        key Backspace 2
        expect text Field "a \"b\" "
        tap Tree
        screenshot unwanted)"),
              "passed");
    // The folder appears only with a failure, so a passing script leaves no trace of one.
    EXPECT_FALSE(std::filesystem::exists(Options.FailuresFolder));
}

TEST_F(Scenario, WhatAPlayerCouldNotDoOrSeeFails) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap Nothing", "there is no \"Nothing\""},
        {"tap Popup", "Menu/Popup is hidden"},
        {"tap Faded", "Faded is hidden"},
        {"tap Masked", "Masked is hidden"},
        {"expect visible FarTree", "FarTree is hidden"},
        {"tap Twin", "could be"},
        {"tap Open\ntap Caption", "Caption is covered by Stage/Menu/Popup"},
        {"tap Open\ntap Tree", "Tree is covered by Stage/Menu/Popup"},
        {"expect text Open Open", "it shows \"Open now\""},
        {"expect hidden Open", "Open is on screen"},
        {"type hello", "no text field"},
        {"wait soon", "\"soon\" is not a number"},
        {"tap", "it is written: tap TARGET"},
        {"expect Open", "no such command"},
        {"tap Open\nscene Other", "before the game starts"},
        {"scene Missing\nwait 1", "Scenes/Missing"},
        {"scene Flawed\nwait 1", "the log says: There is no picture \"Gone\""},
    };
    for (const auto& [script, problem] : cases) EXPECT_THAT(Play(script), HasSubstr(problem)) << script;
    // The same scene passes once its log line is allowed, so the missing picture alone made it
    // fail.
    EXPECT_EQ(Play("scene Flawed\nallow Gone\nwait 1"), "passed");
}

TEST_F(Scenario, AFailureGivesItsLineTheScreenAndAScreenshot) {
    Options.ShotsFolder = Folder.Path() / "shots";
    const std::string report = Play("screenshot before\n\n# Nothing is there.\ntap Nothing");
    EXPECT_THAT(report, HasSubstr("Test.scenario:6: tap Nothing"));
    EXPECT_THAT(report, HasSubstr("Caption \"Open now\""));
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() / "shots/before.png"));
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() / "failures/Test-failure.png"));
}

// The game's own content, with its start-up and every service, over the server in this process. The pack's one context
// names a scene that the game does not have, so the start ends at the dialog that says so.
class WholeGame : public Scenario {
protected:
    WholeGame() {
        Options.ContentPack = "content";
        Folder.Write("pack/data/contexts.json",
                     R"([{"Id": "Shared"}, {"Id": "Core", "IsDefaultContext": true, "Scene": "Nowhere"}])");
        std::filesystem::create_directories(Folder.Path() / "pack/data/Shared");
        // The target is made absolute because a relative link is resolved from the folder that
        // holds it, not from the working directory. The tests must therefore run where both
        // "content" and "tests/fixtures" are found.
        std::filesystem::create_directory_symlink(std::filesystem::absolute("tests/fixtures/rules"),
                                                  Folder.Path() / "pack/data/Core");
    }

    std::string PlayGame(const std::string& script) {
        // The missing scene is reported in the log on the way to the dialog, which would fail
        // every script here without the allow line.
        const auto file = Folder.Write("Game.scenario", fmt::format("patience 0.5\nallow \"no scene NotSupported\"\n"
                                                                    "game {}\n{}",
                                                                    (Folder.Path() / "pack").string(), script));
        return PlayScenario(file, Options).value_or("passed");
    }
};

TEST_F(WholeGame, StartsOnANewProfileEndsItselfAndStartsAgain) {
    EXPECT_EQ(PlayGame(R"(
        tap Accept
        expect text Title "No Connection"
        tap Buttons/ItemView0
        expect ended
        restart
        tap Accept
        expect text Title "No Connection")"),
              "passed");
}

TEST_F(WholeGame, SavesAndTheirDocumentsAreChecked) {
    Folder.Write("NoSection.json", R"({"Core": "{}"})");
    Folder.Write("Broken.json", "[1, 2]");
    const std::pair<std::string, const char*> cases[] = {
        {"start save Missing.json", "there is no file"},
        {"start save " + (Folder.Path() / "Broken.json").string(), "a JSON object of sections"},
        {"start save " + (Folder.Path() / "NoSection.json").string(), "Core names no section"},
        {"expect save Core/merge/Storage x", "the save holds {\"Items\":[]}"},
        {"expect save Core/merge/Nothing x", "the save has no Core/merge/Nothing; Core/merge holds {"},
        {"expect save Core/nothing x", "the save has no section for Core/nothing; it has Core/"},
        {"expect text Title \"Before you begin\"\nexpect ended", "the game goes on"},
        {"wait 1\ngame", "before the game starts"},
    };
    for (const auto& [script, problem] : cases) EXPECT_THAT(PlayGame(script), HasSubstr(problem)) << script;
    // Play starts a bare scene and not the game, so there is no save to look into.
    EXPECT_THAT(Play("expect save Core/merge x"), HasSubstr("only the whole game"));
    EXPECT_THAT(Play("start save Any.json"), HasSubstr("\"game\" comes first"));
}

TEST_F(Scenario, PinchingAndMinimisingReachTheEngine) {
    Playthrough game(Folder.Path());
    game.Setup().FirstScene = "Stage";
    const auto run = [&](std::string_view line) {
        const Call call = ParseCall(line);
        call.Target->Run(game, call.Words);
    };

    const Scope listeners;
    float spread = 1;
    std::vector<std::int64_t> times;
    // Each event gives only the change since the one before, so the factors are multiplied up from
    // 1 to reach the whole pinch of 2.
    game.GetEngine().GetInput().Gesture.Subscribe(
        listeners, [&](const std::vector<Finger>& fingers) { spread *= PinchScale(fingers.at(0), fingers.at(1)); });
    game.GetEngine().Paused.Subscribe(listeners, [&] { times.push_back(FrameLoop::Current().WallTimeMs()); });
    run("pinch Ground 2");
    run("minimise 7200");
    run("restart");

    EXPECT_NEAR(spread, 2, 0.01);
    ASSERT_EQ(times.size(), 2u);
    // 7200 s times 1000 is 7,200,000 ms: the wall clock jumps by the time away, and the test does
    // not wait for it.
    EXPECT_EQ(times[1] - times[0], 7'200'000);
    EXPECT_GT(FrameLoop::Current().WallTimeMs(), times[1]) << "the clock goes on across a restart";
}

} // namespace
} // namespace vallowyn::drive

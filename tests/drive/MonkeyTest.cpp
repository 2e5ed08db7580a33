#include "drive/Monkey.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Log.h"
#include "base/text/Strings.h"
#include "desktop/ContentFolder.h"
#include "drive/MonkeyPlay.h"
#include "drive/Script.h"

namespace vallowyn::drive {
namespace {

using testing::HasSubstr;
using testing::Optional;

// A short run against a disturbed server, twice: the same seed takes the same steps, and the same game follows.
TEST(Monkey, ASeedReplaysExactly) {
    EchoLogToConsole(false);
    const MonkeyOptions options{
        .ContentPack = FindContentFolder(), .Seed = 11, .Steps = 150, .Save = MonkeySave::New, .Faults = true};

    const MonkeyRun first = PlayMonkey(options);
    EXPECT_EQ(first.Failure, std::nullopt);
    ASSERT_EQ(first.Steps.size(), 150u);
    const MonkeyRun second = PlayMonkey(options);
    EXPECT_EQ(second.Steps, first.Steps);
}

// What the game rightly writes is no fault; under faults, neither are its reports of the requests that failed.
TEST(Monkey, TheLogIsExplainedByTheContentAndUnderFaultsByTheFailedRequests) {
    struct Case {
        const char* Line;
        bool WithoutFaults;
        bool WithFaults;
    };
    const Case cases[] = {
        {"RewardService - There were no valid reward pool items for RPL_Cards-RWT_Tier2-6 for a roll of RR_Rare. "
         "Returning without granting anything.",
         true, true},
        {"RewardService - Player has no animals of RR_Rare rarity and so the odds of this rarity will be 0%!", true,
         true},
        {"MergeLayerViewModel - Error moving merge object between grids - GridOutOfSpace", true, true},
        {"MergeLayerViewModel - Error moving merge object between grids - GridCellEmpty", false, false},
        {"PersistUserData - Failed to send the save: Cannot connect to the server", false, true},
        {"PersistUserData - The stored save could not be read", false, false},
    };
    for (const bool faults : {false, true}) {
        const std::vector<std::string> explained = ExplainedInLog(faults);
        for (const Case& given : cases) {
            const bool isExplained =
                std::ranges::any_of(explained, [&](const std::string& text) { return ContainsText(given.Line, text); });
            EXPECT_EQ(isExplained, faults ? given.WithFaults : given.WithoutFaults) << given.Line;
        }
    }
}

// A game that waits for the player to answer, as a new player's consent after a restart does, is not late while the
// player has pressed only a little, and the time spent answering is not the load's; a screen that shows nothing to
// press, or one that the player has pressed at long enough, is late.
TEST(Monkey, ALoadIsLateOnlyOnceThePlayerHasTriedWhatTheScreenAsks) {
    const struct {
        bool Asking;
        int Presses;
        bool Late;
    } cases[] = {
        {false, 0, true},
        {true, 0, false},
        {true, 9, false},
        {true, 30, true},
    };
    for (const auto& given : cases) {
        LoadClock clock(120, 30);
        const auto play = [&] {
            for (int step = 0; step < 60; ++step) clock.Note(2.5, given.Asking, step < given.Presses);
        };
        if (given.Late)
            EXPECT_THROW(play(), Failure) << given.Asking << " " << given.Presses;
        else
            EXPECT_NO_THROW(play()) << given.Asking << " " << given.Presses;
    }

    LoadClock clock(120, 30);
    for (int step = 0; step < 40; ++step) clock.Note(3, true, step % 3 == 0);
    EXPECT_NO_THROW(clock.Note(100, false, true)) << "the answer given, the load's own time begins";
    EXPECT_THROW(clock.Note(21, false, false), Failure);
    clock.Restart();
    EXPECT_NO_THROW(clock.Note(100, false, false)) << "a new restart starts a new wait";
}

SaveSections Save(int level, int xp, int coins, const std::string& pieces) {
    return {{"Core/contextualPlayer", fmt::format(R"({{"level":{},"xp":{}}})", level, xp)},
            {"Shared/resources", fmt::format(R"([{{"Id":"Coins","balance":{}}}])", coins)},
            {"Core/merge",
             fmt::format(R"({{"MergeGridModels":[{{"MergeObjects":[{}]}}],"Storage":{{"Items":[]}}}})", pieces)}};
}

constexpr const char* Acorn = R"({"Guid":"a1","DefinitionId":"Acorn_1"})";
constexpr const char* Clone = R"({"Guid":"c1","DefinitionId":"Acorn_2","isClone":true})";

// After a restart, what the game loads may hold more than the server acknowledged, never less.
TEST(Monkey, LoadedProgressHoldsAllThatWasAcknowledged) {
    const SaveSections acknowledged = Save(5, 40, 100, fmt::format("{},{}", Acorn, Clone));
    EXPECT_EQ(CompareProgress(acknowledged, acknowledged), std::nullopt);
    EXPECT_EQ(CompareProgress(acknowledged, Save(6, 0, 180, Acorn)), std::nullopt) << "a lapsed clone is no loss";

    const struct {
        SaveSections Loaded;
        const char* Says;
    } losses[] = {
        {Save(1, 0, 100, Acorn), "Core was at level 5 with 40 XP, and loads at level 1 with 0 XP"},
        {Save(5, 39, 100, Acorn), "loads at level 5 with 39 XP"},
        {Save(5, 40, 99, Acorn), "Shared/Coins was 100, and loads as 99"},
        {Save(5, 40, 100, ""), "1 pieces are gone: Core/a1 Acorn_1"},
        {{}, "Core was at level 5 with 40 XP, and loads at none"},
    };
    for (const auto& loss : losses)
        EXPECT_THAT(CompareProgress(acknowledged, loss.Loaded), Optional(HasSubstr(loss.Says))) << loss.Says;
}

} // namespace
} // namespace vallowyn::drive

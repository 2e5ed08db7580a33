#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Log.h"
#include "base/json/Json.h"
#include "base/math/Random.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/narrative/NarrativeDefinitions.h"
#include "contracts/progression/IPlayerConditions.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/staticdata/StaticDataContext.h"
#include "desktop/ContentFolder.h"
#include "drive/BotPlay.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"

namespace vallowyn::drive {
namespace {

constexpr double FrameSeconds = 0.25;
constexpr int SecondsPerMove = 3;
constexpr double MostPlaySeconds = 1800;

// A step of a chapter of the tutorial.
struct TutorialStep {
    std::string ChapterId;
    std::string StepId;

    bool operator==(const TutorialStep&) const = default;
};

// A newcomer on the game's own pack, who reads every line of the story to its end and otherwise plays as the bot
// does: levels up, taps spawners, merges and hands in, and closes the windows that it is shown.
// The game is closed and opened again once, as soon as the tutorial reaches a given step for the first time.
class TutorialRun {
public:
    explicit TutorialRun(std::size_t restartAtStep) : _restartAtStep(restartAtStep) {
        _game.UseGameWorld(std::nullopt);
        _game.Seed = 3;
        _game.FrameLengthSeconds = FrameSeconds;
        _game.PatienceSeconds = 30;
        // As for the bot, which plays through the services and answers no window but the story's.
        _game.AllowInLog("ScreenEffects");
        _game.AllowInLog("No zoom target");
        _game.AllowInLog("Duplicate events for");
    }

    double PlayedSeconds() const { return _played; }

    // Answers the steps in the order in which the tutorial first reached them, once it is over.
    std::vector<TutorialStep> Play() {
        PlayUntil([] { return Require<INarrativeService>().IsIdleFtueComplete(); }, "the tutorial is over");
        return _reached;
    }

    // Plays on until `isDone`, for at most half an hour of play in all.
    void PlayUntil(const std::function<bool()>& isDone, const std::string& what) {
        if (!_game.IsRunning()) Open();
        for (; !isDone(); _played += SecondsPerMove) {
            if (_played > MostPlaySeconds) {
                std::string reached;
                for (const TutorialStep& step : _reached) reached += " " + step.ChapterId + "/" + step.StepId;
                throw Failure("not yet " + what + " after half an hour of play; the tutorial reached" + reached + " " +
                              JsonValue(Chapters()).Dump());
            }
            _game.StepSeconds(SecondsPerMove);
            TakeMove();
            if (NoteSteps() && !_hasRestarted && _reached.size() == _restartAtStep) {
                _hasRestarted = true;
                _game.Quit();
                Open();
            }
        }
    }

private:
    // Waits for the island, accepting the terms on the first start.
    void Open() {
        _game.Step();
        const auto isLoaded = [] {
            const auto* scenes = Resolve<ISceneFlow>();
            auto* contexts = ServiceLocator::Get<IGameContextManager>();
            if (!scenes || !contexts || contexts->CurrentContext().empty()) return false;
            const auto& context = contexts->GetCurrentContext().Definition();
            return context && scenes->IsActiveScene(context->Scene);
        };
        for (int frames = 0; !isLoaded(); ++frames) {
            if (frames > 1000) throw Failure("the game did not load its island");
            if (!_hasAcceptedTerms && !FindShown(_game.GetEngine(), "Accept").empty()) {
                const Call tap = ParseCall("tap Accept");
                tap.Target->Run(_game, tap.Words);
                _hasAcceptedTerms = true;
            }
            _game.Step();
        }
    }

    // A line that is shown is read to its end first, as the dialog's tap does; then a window that waits is answered.
    void TakeMove() {
        auto& story = Require<IStoryMessageService>();
        if (story.IsAnyStoryMessagePlaying().Response) {
            story.PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars);
            return;
        }
        if (TapIfShown("LevelUp") || TapIfShown("Close")) return;
        // The clover's bed is woken and gathered by taps on the island, which is how the story hears of it.
        if (TapIfShown("N_Z1_1/Revive", "N_Z1_1[0]") || TapIfShown("N_Z1_1/Tap")) return;
        if (_progress.TakeTurn()) return;
        _board.TakeTurn();
    }

    // What is covered by something else waits for another move.
    bool TapIfShown(const std::string& shown, const std::string& target = "") {
        if (FindShown(_game.GetEngine(), shown).empty()) return false;
        try {
            const Call tap = ParseCall("tap " + (target.empty() ? shown : target));
            tap.Target->Run(_game, tap.Words);
            return true;
        } catch (const Failure&) {
            return false;
        }
    }

    // The tutorial's chapters, and where each stands, from the narrative's own save section.
    JsonArray Chapters() const {
        const JsonValue saved = JsonValue::Parse(Require<INarrativeService>().GetDataForPersistence());
        JsonArray tutorial;
        for (const JsonValue& model : saved.AsArray()) {
            if (IsTutorial(model["cid"].AsString())) tutorial.push_back(model);
        }
        return tutorial;
    }

    static bool IsTutorial(const std::string& chapterId) {
        const auto chapter =
            Require<IGameContextManager>().GetCurrentContext().GetDefinition<NarrativeChapterDefinition>(chapterId);
        return chapter && TagHelper::IsValid("tutorial", *chapter);
    }

    // Answers whether a step was reached for the first time.
    bool NoteSteps() {
        bool isNew = false;
        for (const JsonValue& model : Chapters()) {
            if (!model["s"].IsBool() || !model["s"].AsBool()) continue;
            TutorialStep step{model["cid"].AsString(), model["sid"].AsString()};
            if (std::ranges::find(_reached, step) != _reached.end()) continue;
            _reached.push_back(std::move(step));
            isNew = true;
        }
        return isNew;
    }

    std::size_t _restartAtStep;
    Playthrough _game{FindContentFolder()};
    Random _random{3};
    BoardPlay _board{_random};
    ProgressPlay _progress;
    std::vector<TutorialStep> _reached;
    bool _hasAcceptedTerms = false;
    bool _hasRestarted = false;
    double _played = 0;
};

std::string Describe(const std::vector<TutorialStep>& steps) {
    std::string text;
    for (const TutorialStep& step : steps) text += " " + step.ChapterId + "/" + step.StepId;
    return text;
}

// The whole tutorial is played once without a break, then once for each of its steps with the game closed and
// opened again just as that step begins. A chapter that is cut short starts over, and must still be able to end.
TEST(Tutorial, EndsWhereverTheGameIsClosedAndOpenedAgain) {
    EchoLogToConsole(false);
    TutorialRun whole(0);
    const std::vector<TutorialStep> steps = whole.Play();
    ASSERT_GE(steps.size(), 8u) << Describe(steps);
    EXPECT_EQ(steps.front(), (TutorialStep{"CH_Wake", "wake_talk"}));
    // A plant is woken and gathered from before the board opens, and the whole tutorial fits in a few minutes.
    const auto at = [&](TutorialStep step) { return std::ranges::find(steps, step) - steps.begin(); };
    EXPECT_LT(at({"CH_Clover", "clover_wake"}), at({"CH_Collect", "collect_yield"})) << Describe(steps);
    EXPECT_LT(at({"CH_Collect", "collect_yield"}), at({"CH_Board", "board_talk"})) << Describe(steps);
    EXPECT_LE(whole.PlayedSeconds(), 6 * 60);
    for (std::size_t step = 1; step <= steps.size(); ++step) {
        SCOPED_TRACE(fmt::format("closed at {}/{}", steps[step - 1].ChapterId, steps[step - 1].StepId));
        try {
            const std::vector<TutorialStep> again = TutorialRun(step).Play();
            EXPECT_GE(again.size(), steps.size()) << Describe(again);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
    }
}

// The Hollow's first set-piece group brings the slug home, and tells it in its own turn of the queue, which ends once
// the lines have been read: the island goes on to open the next group.
TEST(Tutorial, TheFirstGroupTellsOfTheSlugComingHome) {
    EchoLogToConsole(false);
    TutorialRun run(0);
    const auto isGroupDone = [](const char* group) {
        return [group] {
            return Require<IPlayerConditions>().MeetsConditions(fmt::format(
                R"({{"ConditionType": "SetPieceGroupCompleted", "Key": "{}", "Operator": "Equal", "Value": true}})",
                group));
        };
    };
    const auto isRead = [] { return !Require<IStoryMessageService>().IsAnyStoryMessagePlaying().Response; };
    const auto wasShown = [](const char* chain, const char* message) {
        return Require<IStoryMessageService>().HasStoryMessageBeenPlayed(chain, message, false).Response;
    };
    // Each group's turn comes once the queue has shown what was asked for before it.
    run.PlayUntil(isGroupDone("X_Z1_1"), "the Hollow's first group done");
    run.PlayUntil([&] { return wasShown("ST_BananaSlug", "2") && isRead(); }, "the slug's lines read");
    run.PlayUntil(isGroupDone("X_Z1_2"), "the Hollow's second group done");
    run.PlayUntil([&] { return wasShown("ST_RedSquirrel", "2") && isRead(); }, "the squirrel's lines read");
}

} // namespace
} // namespace vallowyn::drive

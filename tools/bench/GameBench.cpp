// The whole game, late in play: how long a returning player waits for the island, what an autosave costs when nothing
// has changed, and the longest frame of ordinary play. A frame is timed as the window's loop runs it, without GL.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/FirstOpening.h"
#include "bench/LateGame.h"
#include "bench/Measure.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/merge/MergeModel.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/services/ServiceContainer.h"
#include "drive/BotPlay.h"

namespace vallowyn::bench {
namespace {

// Enough frames after an action for its animations, its flights and the windows that it opens to have begun.
constexpr int FramesAfterAction = 30;
constexpr int FrameRounds = 30;
constexpr double FrameTargetMilliseconds = 8;

IMergeService& Board() {
    return vallowyn::Require<IMergeService>();
}

// The pages that this thread has taken for the first time so far, each a fault that the kernel serves.
long ThreadFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The late game, or null with the benchmark failed when it cannot start, say for want of its save.
std::unique_ptr<LateGame> StartLateGame(benchmark::State& state) {
    try {
        return std::make_unique<LateGame>();
    } catch (const std::exception& failure) {
        Require(state, false, failure.what());
        return nullptr;
    }
}

// The longest of the frames that follow `action`, the action counted in the first.
double LongestFrameAfter(LateGame& late, const std::function<void()>& action) {
    double start = ThreadMilliseconds();
    action();
    double worst = 0;
    for (int frame = 0; frame < FramesAfterAction; ++frame) {
        late.Game().Step();
        const double now = ThreadMilliseconds();
        worst = std::max(worst, now - start);
        start = now;
    }
    return worst;
}

// Times `action` with the frames that follow it and keeps the longest frame of each round. The median round is held
// to the target, so that one frame that another process's load stretched does not fail the run.
void MeasureFrames(benchmark::State& state, LateGame& late, const std::function<void()>& prepare,
                   const std::function<void()>& action) {
    std::vector<double> longest;
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        longest.push_back(LongestFrameAfter(late, action));
    }
    const Cost cost{Median(longest), 0};
    state.counters["longest_frame_ms"] = cost.MillisecondsEach;
    state.counters["first_round_ms"] = longest.empty() ? 0 : longest.front();
    state.counters["worst_frame_ms"] = longest.empty() ? 0 : *std::ranges::max_element(longest);
    RequireWithin(state, cost, FrameTargetMilliseconds);
}

// The launch of a returning player up to their playable island, the frames of waiting on the server included.
void Start(benchmark::State& state) {
    const std::unique_ptr<LateGame> game = StartLateGame(state);
    if (!game) return;
    LateGame& late = *game;
    const Cost cost = Measure(
        state,
        [&] {
            if (late.Game().IsRunning()) late.Game().Quit();
        },
        [&] { late.StartToIsland(); });
    state.counters["start_ms"] = cost.MillisecondsEach;
    RequireWithin(state, cost, 300);
}
BENCHMARK(Start)->Unit(benchmark::kMillisecond)->Iterations(10);

// An autosave late in the game when nothing has changed since the last: every section is written and hashed, and
// nothing is sent.
void Autosave(benchmark::State& state) {
    const std::unique_ptr<LateGame> game = StartLateGame(state);
    if (!game) return;
    LateGame& late = *game;
    late.StartToIsland();
    late.Game().StepSeconds(12);
    IUserDataCache& saves = vallowyn::Require<IUserDataCache>();
    int uploads = 0;
    const Cost cost = Measure(
        state,
        [&] {
            while (saves.IsPersisting()) late.Game().Step();
        },
        [&] {
            saves.Persist();
            uploads += saves.IsPersisting() ? 1 : 0;
        });
    state.counters["autosave_ms"] = cost.MillisecondsEach;
    state.counters["uploads"] = uploads;
    Require(state, saves.CanPersist() || saves.IsPersisting(), "the save could not be persisted");
    RequireWithin(state, cost, 2);
}
BENCHMARK(Autosave);

// The island on its own, with its plants, animals and day.
void FrameIsland(benchmark::State& state) {
    const std::unique_ptr<LateGame> game = StartLateGame(state);
    if (!game) return;
    LateGame& late = *game;
    late.StartToIsland();
    late.Game().StepSeconds(3);
    MeasureFrames(state, late, [] {}, [] {});
}
BENCHMARK(FrameIsland)->Name("Frame/Game/Island")->Iterations(FrameRounds);

void OpenBoard(LateGame& late) {
    late.Run("open MergeLayerForm");
    late.Game().StepSeconds(2);
}

// The board, open over the island.
void FrameGameBoard(benchmark::State& state) {
    const std::unique_ptr<LateGame> game = StartLateGame(state);
    if (!game) return;
    LateGame& late = *game;
    late.StartToIsland();
    OpenBoard(late);
    MeasureFrames(state, late, [] {}, [] {});
}
BENCHMARK(FrameGameBoard)->Name("Frame/Game/Board")->Iterations(FrameRounds);

// Opening one of the main forms from the island, the frame that builds it and those of its entrance.
void FrameOpenForm(benchmark::State& state, FormType form) {
    const std::unique_ptr<LateGame> game = StartLateGame(state);
    if (!game) return;
    LateGame& late = *game;
    late.StartToIsland();
    late.Game().StepSeconds(3);
    IForms& forms = vallowyn::Require<IForms>();
    MeasureFrames(
        state, late,
        [&] {
            // Every round builds the form anew, as the first opening after a start does.
            forms.CloseAll();
            forms.InvalidateAll();
            late.Game().StepSeconds(1);
        },
        [&] { forms.Open(form); });
    Require(state, forms.IsFormOpen(form), "the form did not open");
}
BENCHMARK_CAPTURE(FrameOpenForm, Board, FormType::MergeLayerForm)->Name("Frame/Open/Board")->Iterations(FrameRounds);
BENCHMARK_CAPTURE(FrameOpenForm, Store, FormType::StoreForm)->Name("Frame/Open/Store")->Iterations(FrameRounds);
BENCHMARK_CAPTURE(FrameOpenForm, Collection, FormType::AnimalCollectionForm)
    ->Name("Frame/Open/Collection")
    ->Iterations(FrameRounds);
BENCHMARK_CAPTURE(FrameOpenForm, Settings, FormType::SettingsForm)
    ->Name("Frame/Open/Settings")
    ->Iterations(FrameRounds);
BENCHMARK_CAPTURE(FrameOpenForm, Impact, FormType::GlobalImpactForm)
    ->Name("Frame/Open/Impact")
    ->Iterations(FrameRounds);
BENCHMARK_CAPTURE(FrameOpenForm, Player, FormType::PlayerDetailForm)
    ->Name("Frame/Open/Player")
    ->Iterations(FrameRounds);
BENCHMARK_CAPTURE(FrameOpenForm, Storage, FormType::MergeStorageForm)
    ->Name("Frame/Open/Storage")
    ->Iterations(FrameRounds);

} // namespace

FirstOpenings MeasureFirstOpenings() {
    LateGame late;
    late.StartToIsland();
    FirstOpenings first;
    const int arrivalFrames = int(3 / late.Game().FrameLengthSeconds);
    for (int frame = 0; frame < arrivalFrames; frame += FramesAfterAction)
        first.ArrivalMilliseconds = std::max(first.ArrivalMilliseconds, LongestFrameAfter(late, [] {}));
    IForms& forms = vallowyn::Require<IForms>();
    long faults = ThreadFaults();
    first.BoardMilliseconds = LongestFrameAfter(late, [&] { forms.Open(FormType::MergeLayerForm); });
    first.BoardFaults = ThreadFaults() - faults;
    first.HasOpenedBoth = forms.IsFormOpen(FormType::MergeLayerForm);
    forms.CloseAll();
    late.Game().StepSeconds(1);
    faults = ThreadFaults();
    first.StoreMilliseconds = LongestFrameAfter(late, [&] { forms.Open(FormType::StoreForm); });
    first.StoreFaults = ThreadFaults() - faults;
    first.HasOpenedBoth = first.HasOpenedBoth && forms.IsFormOpen(FormType::StoreForm);
    return first;
}

namespace {

// The very first opening of the board after a start, then of the store, each in a program of its own: in one that
// has run other benchmarks, the heap has grown already and the templates may have been read.
void FrameFirst(benchmark::State& state) {
    std::vector<double> board, store, arrival;
    long faults = 0;
    for ([[maybe_unused]] auto round : state) {
        const std::optional<FirstOpenings> first = MeasureFirstOpeningsApart();
        Require(state, first && first->HasOpenedBoth, "a fresh program did not open the board and the store");
        if (!first || !first->HasOpenedBoth) return;
        board.push_back(first->BoardMilliseconds);
        store.push_back(first->StoreMilliseconds);
        arrival.push_back(first->ArrivalMilliseconds);
        faults = std::max(faults, first->BoardFaults + first->StoreFaults);
    }
    state.counters["board_ms"] = Median(board);
    state.counters["store_ms"] = Median(store);
    state.counters["board_worst_ms"] = *std::ranges::max_element(board);
    state.counters["store_worst_ms"] = *std::ranges::max_element(store);
    state.counters["arrival_ms"] = Median(arrival);
    state.counters["faults"] = double(faults);
    RequireWithin(state, Cost{std::max({Median(board), Median(store), Median(arrival)}), 0}, FrameTargetMilliseconds);
}
BENCHMARK(FrameFirst)->Name("Frame/First")->Iterations(3)->Unit(benchmark::kMillisecond);

// Somewhere on the board for two new pieces of the lowest level of a chain that the board already holds.
std::optional<std::string> MergeablePiece() {
    const auto grid = Board().GetGrid(MergeModel::PlayedGridIndex).Response;
    if (!grid) return std::nullopt;
    for (const auto& object : grid->MergeObjects) {
        const auto chain = Board().GetMergeObjectChain(object->DefinitionId);
        if (!object->IsMovable || chain.HasError() || chain.Response.size() < 3) continue;
        return chain.Response.front()->Id;
    }
    return std::nullopt;
}

// A merge on the open board, with its flight, its reward and its discovery.
void FrameMerge(benchmark::State& state) {
    const std::unique_ptr<LateGame> game = StartLateGame(state);
    if (!game) return;
    LateGame& late = *game;
    late.StartToIsland();
    OpenBoard(late);
    const std::optional<std::string> piece = MergeablePiece();
    MergeObjectPtr from, to;
    int merged = 0;
    MeasureFrames(
        state, late,
        [&] {
            from = piece
                       ? Board().AddMergeObjectToGrid(*piece, MergeModel::PlayedGridIndex, RewardContext::None).Response
                       : nullptr;
            to = piece ? Board().AddMergeObjectToGrid(*piece, MergeModel::PlayedGridIndex, RewardContext::None).Response
                       : nullptr;
            late.Game().Step();
        },
        [&] {
            if (!from || !to) return;
            const auto result = Board().MergeObjects(from->Coordinates, to->Coordinates, MergeModel::PlayedGridIndex);
            if (!result.HasError()) ++merged;
            // What the merge made goes, so that the board keeps its room for the next round.
            if (result.Response) Board().RemoveMergeObjectFromGrid(result.Response);
        });
    Require(state, merged == state.iterations(), "a merge was refused, or the board had no room");
}
BENCHMARK(FrameMerge)->Name("Frame/Merge")->Iterations(FrameRounds);

// A piece that a task asks for, handed in from the open board with its flight to the task and the task's progress.
void FrameHandIn(benchmark::State& state) {
    const std::unique_ptr<LateGame> game = StartLateGame(state);
    if (!game) return;
    LateGame& late = *game;
    late.StartToIsland();
    OpenBoard(late);
    MergeObjectPtr wanted;
    int handedIn = 0;
    MeasureFrames(
        state, late,
        [&] {
            wanted = nullptr;
            // A task that has all it asked for is completed, and the windows that this opens answered, as the bot
            // does, until a task asks for something again.
            drive::ProgressPlay progress;
            drive::WindowPlay windows(late.Game());
            for (int tries = 0; tries < 20 && drive::CurrentTaskNeeds().Wanted.empty(); ++tries) {
                if (!windows.TakeTurn()) progress.TakeTurn();
                late.Game().StepSeconds(1);
            }
            const drive::TaskNeeds needs = drive::CurrentTaskNeeds();
            if (needs.Wanted.empty()) return;
            wanted = Board()
                         .AddMergeObjectToGrid(*needs.Wanted.begin(), MergeModel::PlayedGridIndex, RewardContext::None)
                         .Response;
            late.Game().Step();
        },
        [&] {
            if (wanted && Board().InteractMergeObjectbyGuid(wanted->Guid, AdjacentType::Burst1).SuccessfulAction)
                ++handedIn;
        });
    Require(state, handedIn == state.iterations(), "no task took the piece that it asked for");
}
BENCHMARK(FrameHandIn)->Name("Frame/HandIn")->Iterations(10);

} // namespace
} // namespace vallowyn::bench

#include <string>

#include "bench/Measure.h"
#include "merge/board/MergeService.h"
#include "support/game/GameTest.h"

namespace vallowyn::bench {
namespace {

constexpr int BoardWidth = 7;
constexpr int BoardHeight = 9;
constexpr GridCoordinates Dragged{3, 4};
constexpr GridCoordinates Target{4, 4};

// A started game on a 7 × 9 board: every real service and the local server, as the rules' tests have them.
class BoardGame final : public GameTest {
public:
    BoardGame() {
        std::string objects = R"([{"id": "A1", "becomes": "A2", "merge_reward": "RR:G:Resource:R_Trophy:1"},
                                  {"id": "A2", "becomes": "A3"}, {"id": "A3"})";
        for (int kind = 1; kind <= 6; ++kind) {
            objects += R"(, {"id": "B)" + std::to_string(kind) + R"(", "becomes": "B)" + std::to_string(kind + 1) +
                       R"(", "tags": "Filler"})";
        }
        Sheet("MergeObjectDefinition", objects + R"(, {"id": "B7"}])");
        Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 7, "height": 9}])");
        Start();
        // Analytics go to the stand-in for the outside service, which writes each event to a file of the profile. A
        // merge is measured without it, as it is without the network.
        Client.Local.Analytics.SetCollectionEnabled(false);
    }
    ~BoardGame() override { TearDown(); }

    void TestBody() override {}

    MergeService& Board() { return Game().Merge; }

    // All but one cell full, with the two that merge next standing side by side.
    void FillAllButOne() {
        int kind = 0;
        for (int index = 0; index < BoardWidth * BoardHeight - 1; ++index) {
            const GridCoordinates cell = GridCoordinates::FromIndex(index, BoardWidth);
            if (cell == Dragged || cell == Target) continue;
            Board().AddMergeObjectToGridCoordinates("B" + std::to_string(kind++ % 6 + 1), 0, cell);
        }
    }

    void PutPair() {
        Board().SellMergeObject(Target, 0);
        Board().AddMergeObjectToGridCoordinates("A1", 0, Dragged);
        Board().AddMergeObjectToGridCoordinates("A1", 0, Target);
    }
};

// One merge on a nearly full board, with its messages, its telemetry, its discovery and its reward.
void Merge(benchmark::State& state) {
    BoardGame game;
    game.FillAllButOne();
    int merged = 0;
    const Cost cost = Measure(
        state, [&] { game.PutPair(); },
        [&] { merged += game.Board().MergeObjects(Dragged, Target, 0).HasError() ? 0 : 1; });

    // The benchmark's own time includes the preparation; this is the merge alone.
    state.counters["merge_us"] = cost.MillisecondsEach * 1000;
    Require(state, merged == state.iterations(), "a merge was refused");
    RequireWithin(state, cost, 0.05);
}
BENCHMARK(Merge);

} // namespace
} // namespace vallowyn::bench

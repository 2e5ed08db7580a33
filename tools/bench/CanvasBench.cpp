/*
 * Times the canvas engine on a full screen in three situations: nothing changes, one element
 * moves, one text changes. Each benchmark builds its own canvas and steps the frame loop by hand.
 * The engine's counts of arrangements and drawn revisions, read before and after the timing, show
 * which work was done and which was skipped.
 */
#include <cmath>
#include <string>

#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "bench/Measure.h"
#include "engine/Engine.h"
#include "engine/canvas/Label.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn::bench {
namespace {

// Five elements in each tile make the 1,750; in 14 columns they fill 25 rows.
constexpr int Tiles = 350;
constexpr double CanvasFrameSeconds = 1.0 / 60;

// Five elements, all of them on screen and all of them drawn.
constexpr const char* Tile = R"(
    <Box skin="card" radius="14" aspect="1" with="Button">
      <Image sprite="🌷" margin="8"/>
      <Label name="Count" text="12" fontSize="32" anchor="bottom-right"/>
      <Box skin="flat-cream" size="50 8" anchor="top"><Image sprite="flat-leaf" fillAmount="0.6"/></Box>
    </Box>)";

// A running engine that shows 1,750 elements.
class BusyCanvas {
public:
    BusyCanvas() {
        TemplateLibrary& templates = _engine.GetTemplates();
        templates.Define("Board", R"(<Canvas><Grid columns="14" gap="4"/></Canvas>)");
        templates.Define("Tile", Tile);
        GameObject* grid = templates.Get("Board").Instantiate().Children().front();
        for (int index = 0; index < Tiles; ++index) templates.Get("Tile").Instantiate(grid);
        _middleTile = grid->Children()[Tiles / 2];
        // The first frames lay out and draw everything. They have to be over before a benchmark
        // reads its starting counts, or that work would be taken for its own.
        for (int frame = 0; frame < 3; ++frame) Step();
    }

    void Step() { FrameLoop::Current().Step(CanvasFrameSeconds); }
    GameObject& MiddleTile() const { return *_middleTile; }
    std::uint64_t Arrangements() { return _engine.GetScene().Layout().Arrangements(); }
    std::uint64_t Revision() const { return _engine.Frame().Revision(); }

private:
    // Declared before the engine, so it is there first and goes last.
    Process _process;
    Engine _engine{{"content"}};
    GameObject* _middleTile = nullptr;
};

void StillFrame(benchmark::State& state) {
    BusyCanvas canvas;
    const auto arrangements = canvas.Arrangements();
    const auto revision = canvas.Revision();

    const Cost cost = Measure(state, [&] { canvas.Step(); });

    Require(state, canvas.Arrangements() == arrangements, "it laid something out");
    Require(state, canvas.Revision() == revision, "it drew");
    // A frame in which nothing changed must not touch the heap at all, however short it is.
    Require(state, cost.Allocations == 0, "it allocated");
    RequireWithin(state, cost, 0.05);
}
BENCHMARK(StillFrame);

void OneElementMoving(benchmark::State& state) {
    BusyCanvas canvas;
    const auto arrangements = canvas.Arrangements();
    const auto revision = canvas.Revision();

    float angle = 0;
    const Cost cost = Measure(state, [&] {
        // The angle wraps after about one turn, so it stays small and a step of 0.1 keeps its
        // precision over a long run.
        angle = std::fmod(angle + 0.1f, 6.28f);
        canvas.MiddleTile().Rect()->SetAnchoredPosition(glm::vec2(std::cos(angle), std::sin(angle)) * 40.0f);
        canvas.Step();
    });

    // Moving an element by its anchored position has to redraw the canvas without laying it out
    // again.
    Require(state, canvas.Arrangements() == arrangements, "it laid something out");
    Require(state, canvas.Revision() != revision, "it did not draw");
    RequireWithin(state, cost, 0.3);
}
BENCHMARK(OneElementMoving);

void OneTextChanging(benchmark::State& state) {
    BusyCanvas canvas;
    Label& label = *canvas.MiddleTile().GetComponentInChildren<Label>();
    int count = 0;
    Measure(state, [&] {
        // The text differs from the one before in every round, also where 999 is followed by 0, so
        // no round is spent on an unchanged label. It never grows beyond three digits.
        label.SetText(std::to_string(++count % 1000));
        canvas.Step();
    });
}
BENCHMARK(OneTextChanging);

} // namespace
} // namespace vallowyn::bench

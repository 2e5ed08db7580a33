/*
 * Times a frame of the merge board while an object is dragged over it, and holds the time and the
 * number of draw calls to a limit. The fixture starts the game, registers the tags and services
 * that the form's template needs, fills the grid and only then instantiates the form. The
 * benchmark picks up an object through the engine's pointer input, as a finger would, and each
 * timed round moves the pointer once and steps one frame.
 */
#include <string>

#include "bench/Measure.h"
#include "core/threading/UserThread.h"
#include "engine/Engine.h"
#include "engine/canvas/Screen.h"
#include "engine/input/Input.h"
#include "engine/templates/TemplateLibrary.h"
#include "merge/board/MergeService.h"
#include "merge/screens/MergeLayerViewModel.h"
#include "merge/screens/MergeTags.h"
#include "support/game/GameTest.h"
#include "ui/UiTags.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/mvvm/View.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn::bench {
namespace {

// The same size is written out in the MergeGridDefinition sheet below; the two have to change
// together.
constexpr int Width = 7;
constexpr int Height = 9;
constexpr const char* Kinds[] = {"MO_Flower1", "MO_Rock1", "MO_Stick1", "MO_Vallowyn1", "MO_Crystal1", "MO_Flower2"};

// The board form on a started game, every cell of its 7 × 9 board full, as the game shows it: the real services, the
// real templates and pictures, and no window.
class BoardOnScreen final : public GameTest {
public:
    BoardOnScreen() {
        std::string objects;
        for (const char* kind : Kinds) {
            objects += std::string(objects.empty() ? "" : ", ") + R"({"id": ")" + kind +
                       R"(", "icon": "MergeObjects/)" + kind +
                       R"(", "sell_reward": "RR:G:Resource:R_MergeCurrency:1"})";
        }
        Sheet("MergeObjectDefinition", "[" + objects + "]");
        Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 7, "height": 9}])");
        Start();
        // Analytics are switched off before any frame is run, so that they add nothing to the
        // timing.
        Client.Local.Analytics.SetCollectionEnabled(false);

        ViewInit::Initialize();
        RegisterUiTags(_engine.GetTemplates().Components());
        RegisterMergeTags(_engine.GetTemplates().Components());
        ServiceContainer& container = ServiceContainer::Application();
        container.Replace<ResourceLoader>(_loader);
        container.Replace<IAddressableContentResolver>(_resolver);

        // Six kinds over rows of seven shift by one from row to row: cell 0 holds kind 0 and cell
        // 7 below it kind 1. So no two neighbours in a row or a column are alike.
        for (int index = 0; index < Width * Height; ++index) {
            Game().Merge.AddMergeObjectToGridCoordinates(Kinds[index % std::size(Kinds)], 0,
                                                         GridCoordinates::FromIndex(index, Width));
        }
        _form = &_engine.GetTemplates().Get("Forms/MergeLayerForm").Instantiate();
        // Ten frames let the form finish its first layout and drawing before anything is timed.
        for (int frame = 0; frame < 10; ++frame) Step();
    }
    // The form goes first and a frame is run after it, while the game and the loaders that it uses
    // still exist.
    ~BoardOnScreen() override {
        _form->Destroy();
        Step();
        TearDown();
    }

    void TestBody() override {}

    void Step() { FrameLoop::Current().Step(FrameSeconds); }
    Engine& GetEngine() { return _engine; }
    MergeLayerViewModel* Screen() const { return _form->GetComponent<View<MergeLayerViewModel>>()->ViewModel(); }

    // Presses on a cell's middle and moves far enough to start dragging its object.
    void PickUp(int cellIndex) {
        const glm::vec2 cell = glm::vec2(Screen()->MergeCells[cellIndex]->ViewPosition);
        _finger = cell;
        GetEngine().GetInput().PointerDown(0, Pixel(_finger));
        Step();
        // Six steps of (12, -12) carry the finger 72 units along each axis, with a frame for each,
        // so the drag sees a movement and not a jump.
        for (int frame = 0; frame < 6; ++frame) MoveFinger({12, -12});
    }

    void MoveFinger(glm::vec2 by) {
        _finger += by;
        GetEngine().GetInput().PointerMove(0, Pixel(_finger));
        Step();
    }

private:
    // Cell positions and finger moves are in canvas units, while the input takes pixels.
    glm::vec2 Pixel(glm::vec2 position) { return _engine.GetScreen().ToPixels() * position; }

    // The loader, the installed content and the resolver hold on to what is declared above them,
    // so this order also makes them go before the engine.
    Engine _engine{{"content"}};
    ResourceLoader _loader{_engine};
    InstalledContent _installed{_engine};
    AddressableContentResolver _resolver{_installed};
    GameObject* _form = nullptr;
    glm::vec2 _finger{0};
};

// A frame of the full board while an object follows the finger: input, the drag image, layout and the draw list. The
// GL calls that show it are the desktop's, and are not counted.
void FrameBoard(benchmark::State& state) {
    BoardOnScreen board;
    // Cell 24 is 3 × 7 + 3, the middle column of the fourth row, which leaves room to drag on
    // every side.
    board.PickUp(24);
    // Without a picked-up object the moves below would time a board at rest.
    Require(state, board.Screen()->DraggingGraphic.Value().IsFollowing, "no object was picked up");

    float direction = 1;
    int frames = 0;
    const Cost cost = Measure(state, [&] {
        // Turning back every 40 frames keeps the finger near its start: it swings between -6 and
        // 234 units across and between -4 and 156 along the other axis, however many rounds are
        // run.
        if (++frames % 40 == 0) direction = -direction;
        board.MoveFinger({6 * direction, 4 * direction});
    });

    const auto drawCalls = board.GetEngine().Frame().Batches().size();
    const auto quads = board.GetEngine().Frame().Quads().size();
    state.counters["frame_ms"] = cost.MillisecondsEach;
    state.counters["draw_calls"] = double(drawCalls);
    state.counters["quads"] = double(quads);
    // More than two quads for each of the 63 cells, so over 126; a form that came up empty would
    // be fast and is caught here.
    Require(state, quads > std::size_t(Width * Height * 2), "the board is not drawn");
    Require(state, drawCalls <= 30, "the board takes more than 30 draw calls");
    RequireWithin(state, cost, 0.5);
}
BENCHMARK(FrameBoard)->Name("Frame/Board");

} // namespace
} // namespace vallowyn::bench

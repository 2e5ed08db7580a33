#include <cmath>

#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "bench/Measure.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "island_view/IslandViewTags.h"

namespace vallowyn::bench {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr std::size_t MostDrawCalls = 40;

// The island's world as its scene has it, seen through the island's camera rig, with no screen behind it.
class Island {
public:
    Island() {
        TemplateLibrary& templates = _engine.GetTemplates();
        RegisterIslandViewTags(templates.Components());
        templates.Define("Bench", R"(<Object>
            <Camera background="water"/>
            <Object name="CameraBody" at="0 0 -1.5">
              <VirtualCamera at="0 22.98 -19.28" rotation="50 0 0" orthographicSize="12"/>
            </Object>
            <Light colorTemperature="5500"/>
            <PostProcessVolume colorFilter="#FFFFFF"/>
            <Use template="Island/Ground"/>
            <Use template="Island/Map"/>
        </Object>)");
        _body = templates.Get("Bench").Instantiate().FindChild("CameraBody");
        for (int frame = 0; frame < 3; ++frame) Step();
    }

    void Step() { FrameLoop::Current().Step(FrameSeconds); }

    // A slow circle around the great tree, as a finger's pan would go.
    void Pan() {
        _angle = std::fmod(_angle + 0.02f, 6.28f);
        _body->SetLocalPosition(glm::vec3(std::cos(_angle) * 4, 0, std::sin(_angle) * 4 - 1.5f));
    }

    std::size_t DrawCalls() const { return _engine.Frame().Batches().size(); }
    std::uint64_t Revision() const { return _engine.Frame().Revision(); }

private:
    Process _process;
    Engine _engine{{"content"}};
    GameObject* _body = nullptr;
    float _angle = 0;
};

// One frame of the island while the camera pans: the sprites' projection, their order and the draw list.
void IslandFrame(benchmark::State& state) {
    Island island;
    const auto revision = island.Revision();
    std::size_t mostDrawCalls = 0;
    const Cost cost = Measure(state, [&] {
        island.Pan();
        island.Step();
        mostDrawCalls = std::max(mostDrawCalls, island.DrawCalls());
    });
    state.counters["DrawCalls"] = double(mostDrawCalls);
    Require(state, island.Revision() != revision, "it did not draw");
    Require(state, mostDrawCalls <= MostDrawCalls, "it took more than 40 draw calls");
    RequireWithin(state, cost, 0.5);
}
BENCHMARK(IslandFrame)->Name("Frame/Island");

} // namespace
} // namespace vallowyn::bench

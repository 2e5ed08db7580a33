#include <cmath>
#include <stdexcept>
#include <string>

#include "animals/screens/AnimalsTags.h"
#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "bench/Measure.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "island_view/IslandViewTags.h"
#include "island_view/nodes/NodeStage.h"
#include "island_view/zones/ZoneSaturation.h"
#include "ui/UiTags.h"

namespace vallowyn::bench {
namespace {

constexpr double IslandFrameSeconds = 1.0 / 60;
constexpr std::size_t MostDrawCalls = 40;

// Each bed of the map with the plantable that grows there, and the animal with the node where it lives: beside its
// plant, but for the red squirrel, which lives at the bridge.
struct Bed {
    std::string_view Node;
    std::string_view Plant;
    std::string_view Animal;
    std::string_view Home = Node;
};
constexpr Bed Beds[] = {{"N_Z1_1", "Clover", "A_BananaSlug"}, {"N_Z1_2", "Bluebell", "A_RedSquirrel", "N_Z1_4"},
                        {"N_Z2_1", "SeaThrift", "A_Otter"},   {"N_Z2_2", "Samphire", "A_Heron"},
                        {"N_Z3_1", "Fernling", "A_Hedgehog"}, {"N_Z3_2", "Mushcap", "A_Badger"},
                        {"N_Z4_1", "Heather", "A_BaldEagle"}, {"N_Z4_2", "WindRose", "A_RedFox"}};

// The island's world as its scene has it, wholly restored and seen through the island's camera rig, with no screen
// behind it: every zone open and in full colour, every node at its last stage, a grown plant and its animal on each
// bed.
class IslandScene {
public:
    IslandScene() {
        TemplateLibrary& templates = _engine.GetTemplates();
        RegisterUiTags(templates.Components());      // the bindings that the homes beside the beds use
        RegisterAnimalsTags(templates.Components()); // and the homes themselves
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
        GameObject& root = templates.Get("Bench").Instantiate();
        _body = root.FindChild("CameraBody");
        Restore(root);
    }

    void Step() { FrameLoop::Current().Step(IslandFrameSeconds); }

    // A slow circle around the great tree, as a finger's pan would go.
    void Pan() {
        _angle = std::fmod(_angle + 0.02f, 6.28f);
        _body->SetLocalPosition(glm::vec3(std::cos(_angle) * 4, 0, std::sin(_angle) * 4 - 1.5f));
    }

    std::size_t DrawCalls() const { return _engine.Frame().Batches().size(); }
    std::uint64_t Revision() const { return _engine.Frame().Revision(); }

private:
    void Restore(GameObject& root) {
        TemplateLibrary& templates = _engine.GetTemplates();
        const auto stages = root.GetComponentsInChildren<NodeStage>(Inactive::Include);
        for (NodeStage* stage : stages) stage->SetStage(int(stage->Stages.size())).Detach();
        for (const Bed& bed : Beds) {
            GameObject* node = root.FindDescendant(bed.Node);
            if (!node) throw std::runtime_error("The map has no bed " + std::string(bed.Node));
            templates.Get("Plants/Art/" + std::string(bed.Plant) + "3").Instantiate(node->FindChild("Plants"));
            const std::string animal = "Bench/" + std::string(bed.Animal);
            templates.Define(animal, R"(<Object><Sprite flat="true" order="10" size="1.1 0.55" fill="night/28"
                radius="round"/><Sprite width="1.25" pivot="bottom" sprite="Animals/)" +
                                         std::string(bed.Animal) + R"("/></Object>)");
            GameObject* home = root.FindDescendant(bed.Home);
            if (!home) throw std::runtime_error("The map has no home " + std::string(bed.Home));
            templates.Get(animal).Instantiate(home->FindChild("Animals"));
        }
        for (ZoneSaturation* zone : root.GetComponentsInChildren<ZoneSaturation>(Inactive::Include)) {
            if (zone->Tint) zone->Tint->SetActive(false);
            zone->InitializeZoneSaturation();
            const PicturePtr full = zone->SaturationMapZones.empty() ? nullptr : zone->SaturationMapZones.back();
            ZoneSaturation::SetSaturationMapTextures(zone->ZoneMaterials(), full, full);
        }
        for (int frame = 0; frame < 3; ++frame) Step();
        for (NodeStage* stage : stages) {
            if (!stage->ShownStage()) throw std::runtime_error("A node of the map shows no art");
            stage->InitializeSaturation({}, true);
        }
        Step();
    }

    Process _process;
    Engine _engine{{"content"}};
    GameObject* _body = nullptr;
    float _angle = 0;
};

// One frame of the island while the camera pans: the sprites' projection, their order and the draw list.
void IslandFrame(benchmark::State& state) {
    IslandScene island;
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

/*
 * Runs node art through the real engine: inline markup is built into objects, which the tests find
 * by name, change through their components, and look at again after frames or seconds have passed.
 * The first tests follow one stage's art and its colour blends, and the middle ones build whole
 * placements to check lookup by id, hits, collider size and wind. The last two instantiate the
 * island's own templates. Start has to come before Build, and most changes need frames to run
 * before the result can be read.
 */
#include "base/reactive/MessageBroker.h"
#include "contracts/island/INodeService.h"
#include "core/services/ServiceLocator.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/NodesTest.h"
#include "island_view/nodes/NodeHighlightBindings.h"
#include "island_view/nodes/NodePlacement.h"
#include "island_view/nodes/NodeStage.h"
#include "ui/mvvm/View.h"

namespace vallowyn {
namespace {

// Two stages of art on the node art's material, which starts grey.
constexpr const char* TwoStages = R"(<Object>
<Object name="Stage">
  <NodeStage container="Art">
    <Stages><Sprite name="Ruin" size="1" fill="stone" material="NodeArt"/></Stages>
    <Stages><Sprite name="Built" size="1" fill="leaf" material="NodeArt"/></Stages>
  </NodeStage>
  <Object name="Art"><Sprite name="Sketch" size="1"/></Object>
</Object></Object>)";

// The helpers look up an object named exactly "Stage" on each call, so a test that uses them needs
// one in its scene. They follow a rebuilt stage without extra work, but do not reach the prefixed
// stages that Placement writes, such as "FirstStage".
class NodeArtTest : public NodesTest {
protected:
    NodeStage& Stage() { return *Named("Stage").GetComponent<NodeStage>(); }
    // No shown stage reads as an empty name, so a test can compare names without a null check of
    // its own.
    std::string Shown() { return Stage().ShownStage() ? Stage().ShownStage()->Name() : ""; }
    // Needs a shown stage with a SpriteRenderer on its root, because nothing is checked for null
    // here.
    MaterialPtr ShownMaterial() { return Stage().ShownStage()->GetComponent<SpriteRenderer>()->OwnMaterials().at(0); }
    void Show(int level) {
        (void)Stage().SetStage(level);
        // Frames run before the caller looks, so the checks see the art after the swap has
        // settled.
        RunFrames();
    }
};

// The level works as an index clamped to the stages: with two of them, 0 gives Ruin, 1 gives
// Built, 9 falls back to Built and -1 rises to Ruin.
TEST_F(NodeArtTest, AStageShowsTheArtOfItsLevelAndTheEndsStandForTheLevelsBeyond) {
    Start();
    Build(TwoStages);
    EXPECT_EQ(Shown(), "Ruin(Clone)"); // the sketch in the container is gone
    Show(0);
    EXPECT_EQ(Shown(), "Ruin(Clone)");
    Show(1); // the last level has the last stage
    EXPECT_EQ(Shown(), "Built(Clone)");
    Show(9);
    EXPECT_EQ(Shown(), "Built(Clone)");
    Show(-1);
    EXPECT_EQ(Shown(), "Ruin(Clone)");

    // The old stage goes first, since the next one has the same name and the helpers search by
    // name.
    Named("Stage").Destroy();
    // This stage names no container and has no placement around it. It shows nothing when built,
    // and asking for a level does not change that.
    Build(
        R"(<Object><Object name="Stage"><NodeStage><Stages><Sprite name="Only"/></Stages></NodeStage></Object></Object>)");
    EXPECT_EQ(Shown(), "");
    Show(1);
    EXPECT_EQ(Shown(), "");
}

TEST_F(NodeArtTest, ANodeThatLosesItsColourEndsGreyAndAFlashLeavesItAsItWas) {
    Start();
    Build(TwoStages);
    Show(1);
    // Held across the whole test, so every blend is watched on one material. A change of level in
    // between would swap the art and leave this pointer on the old copy.
    const MaterialPtr art = ShownMaterial();
    Stage().InitializeSaturation({}, false);
    // The fallback of -1 keeps a missing property from passing as a saturation of 0.
    EXPECT_EQ(art->GetFloat("_Saturation", -1), 0);

    Stage().UpdateSaturationWithLerp({}, true);
    RunSeconds(3.1);
    EXPECT_EQ(art->GetFloat("_Saturation"), 1);
    EXPECT_EQ(art->GetColor("_Tint"), Stage().SaturatedNodeTint);

    Stage().UpdateSaturationWithLerp({}, false);
    // Looks in the middle of the blend: after 1.5 seconds the value must lie between the ends,
    // which an instant switch would fail. The next 1.6 seconds bring the total to 3.1, the same
    // wait as on the way up.
    RunSeconds(1.5);
    EXPECT_GT(art->GetFloat("_Saturation"), 0.1f);
    EXPECT_LT(art->GetFloat("_Saturation"), 0.9f);
    RunSeconds(1.6);
    EXPECT_EQ(art->GetFloat("_Saturation"), 0);
    EXPECT_EQ(art->GetColor("_Tint"), Stage().DesaturatedNodeTint);

    // The flash touches the tint alone. Saturation stays 0 throughout, and the tint returns to the
    // desaturated one because the node was grey before the flash.
    Stage().DisplayAsUpdatedNode();
    RunSeconds(1.5);
    EXPECT_EQ(art->GetColor("_Tint"), Stage().UpdatedNodeTint);
    EXPECT_EQ(art->GetFloat("_Saturation"), 0);
    RunSeconds(3.1);
    EXPECT_EQ(art->GetColor("_Tint"), Stage().DesaturatedNodeTint);
}

TEST_F(NodeArtTest, ABlendByProgressClampsAndSkipsWhatAMaterialLacks) {
    Start();
    Build(TwoStages);
    // One material has neither property and the other has both, so the blend has one to skip and
    // one to write.
    auto bare = std::make_shared<Material>("Bare", "Island/Env_Texture_DayNight");
    auto full = std::make_shared<Material>("Full", "Island/Env_Texture_DayNight");
    full->SetColor("_Tint", Color::White());
    full->SetFloat("_Saturation", 0);
    // A progress of 1.7 counts as 1, which gives the end colour and full saturation.
    Stage().SetSaturationLerpForNodeMaterials({bare, full}, Color::Black(), Color::White(), 1.7f);
    EXPECT_EQ(full->GetColor("_Tint"), Color::White());
    EXPECT_EQ(full->GetFloat("_Saturation"), 1);
    // Writing to a material that lacks a property would add it, so its absence afterwards shows
    // that the blend skipped it.
    EXPECT_FALSE(bare->HasProperty("_Tint"));
    EXPECT_FALSE(bare->HasProperty("_SatMapLerp"));
    // A progress of -2 counts as 0 and gives the start colour.
    Stage().SetSaturationLerpForNodeMaterials({full}, Color::Black(), Color::White(), -2);
    EXPECT_EQ(full->GetColor("_Tint"), Color::Black());
}

// A placement with its stage, containers and collider, as the map writes one.
// Its parts take the placement's name before their own.
std::string Placement(const std::string& name, const std::string& id, const std::string& art) {
    // The prefix lets several placements share a scene, and the references in the attributes must
    // match the prefixed names. Both stages get the same art, so the level does not affect width
    // or material. The container scales differ from 1 so that a reset can be seen.
    return R"(<Object><Object name=")" + name + R"(" with="CapsuleCollider">
      <NodePlacement id=")" +
           id + R"(" animalContainer=")" + name + R"(Animals" plantContainer=")" + name + R"(Plants" nodeStage=")" +
           name + R"(Stage" capsuleCollider="self" nodeCollider=")" + name + R"(Hit"/>
      <Object name=")" +
           name + R"(Stage"><NodeStage><Stages>)" + art + R"(</Stages><Stages>)" + art +
           R"(</Stages></NodeStage></Object>
      <Object name=")" +
           name + R"(Animals" scale="2"><Sprite name="Placeholder"/></Object>
      <Object name=")" +
           name + R"(Plants" scale="1.5"><NodePlantContainer/></Object>
      <Object name=")" +
           name + R"(Hit"><NodeCollider/></Object>
    </Object></Object>)";
}

TEST_F(NodeArtTest, TheLocatorFindsTheFirstPlacementOfAnIdAndLeavesTheLocatorWhenItGoes) {
    Start();
    Build(Placement("First", "N_Glade", R"(<Sprite width="1"/>)"));
    Build(Placement("Second", "N_Glade", R"(<Sprite width="1"/>)"));
    // The locator comes after both placements and in a root of its own, so it can be destroyed
    // later without taking them along.
    GameObject& map = Build(R"(<Object><NodeLocator/></Object>)");
    auto* locator = ServiceLocator::Get<NodeLocator>();
    ASSERT_TRUE(locator);
    // Compares addresses, because both placements carry the same id and only identity tells them
    // apart.
    EXPECT_EQ(&locator->GetNodePlacement("N_Glade")->Object(), &Named("First"));
    EXPECT_FALSE(locator->GetNodePlacement("N_Ruin"));
    // The markup gives the collider no id; it takes the one of the placement that refers to it,
    // even when the locator prefers another placement.
    EXPECT_EQ(Named("SecondHit").GetComponent<NodeCollider>()->Id, "N_Glade");
    EXPECT_TRUE(Named("FirstAnimals").Children().empty()); // authored content never shows
    EXPECT_EQ(Named("FirstAnimals").LocalScale(), glm::vec3(1));

    std::vector<UpdateNodeLevel> heard;
    MessageBroker::Default().Subscribe<UpdateNodeLevel>(Owner, [&](const UpdateNodeLevel& m) { heard.push_back(m); });
    Named("FirstHit").GetComponent<NodeCollider>()->TriggerHit();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].NodeId, "N_Glade");
    EXPECT_TRUE(heard[0].ShowTint);

    // No frame runs between this and the check, so the locator has to leave the services during
    // Destroy itself.
    map.Destroy();
    EXPECT_FALSE(ServiceLocator::Get<NodeLocator>());
}

TEST_F(NodeArtTest, TheGreatTreesWaveShowsANodesNewLevelWhenItReachesTheNodesCollider) {
    Start();
    Build(Placement("First", "N_Glade", R"(<Sprite width="1"/>)"));
    Named("FirstHit").SetPosition({3, 0, 0});
    Named("FirstHit").AddComponent<SphereCollider>().Radius = 0.5f;
    // Built inactive, so that the wave starts after the listener is in place.
    GameObject& wave = Build(R"(<Object name="Wave" active="false"><ShockwaveRaycast/></Object>)");
    std::vector<std::string> shown;
    MessageBroker::Default().Subscribe<UpdateNodeLevel>(Owner, [&](const UpdateNodeLevel& update) {
        if (update.ShowTint) shown.push_back(update.NodeId);
    });

    wave.SetActive(true);
    for (int frame = 1; frame <= 20; ++frame) {
        // The scale grows by 0.4 each frame, from 0.4 up to 8, so the wave approaches the collider
        // at x = 3 in small steps.
        wave.SetLocalScale(glm::vec3(8.0f * float(frame) / 20));
        RunFrames();
    }
    // One entry means that the wave reports the node once, although it keeps growing after the
    // hit.
    EXPECT_EQ(shown, std::vector<std::string>{"N_Glade"});
}

TEST_F(NodeArtTest, TheColliderGrowsWithTheWidestArtWithinItsBounds) {
    Start();
    Build(Placement("Small", "N_Small", R"(<Sprite width="0.4" fill="leaf"/>)"));
    Build(Placement("Wide", "N_Wide", R"(<Sprite width="6" fill="leaf"/>)"));
    Build(Placement("Ignored", "N_Ignored", R"(<Sprite width="6" fill="leaf" tag="IgnoreCollider"/>)"));
    auto radiusOf = [&](const char* name) {
        Named(name).GetComponent<NodePlacement>()->SetColliderRadiusBasedOnContent();
        return Named(name).GetComponent<CapsuleCollider>()->Radius;
    };
    // Width 0.4 ends at the lower bound of 0.5 and width 6 at the upper bound of 1.2. The same
    // width of 6 under the IgnoreCollider tag does not count, which leaves the lower bound.
    EXPECT_FLOAT_EQ(radiusOf("Small"), 0.5f);
    EXPECT_FLOAT_EQ(radiusOf("Wide"), 1.2f);
    EXPECT_FLOAT_EQ(radiusOf("Ignored"), 0.5f);

    auto& fixed = *Named("Wide").GetComponent<NodePlacement>();
    fixed.AutoColliderSize = false;
    // 0.8 lies between the bounds and differs from the earlier 1.2, so any recalculation would
    // show.
    Named("Wide").GetComponent<CapsuleCollider>()->Radius = 0.8f;
    EXPECT_FLOAT_EQ(radiusOf("Wide"), 0.8f);
}

TEST_F(NodeArtTest, WindReachesThePlantsOfTheNodeSwitchedOffOrNot) {
    Start();
    Build(Placement("Node", "N_Glade", R"(<Sprite material="Plant_Texture_DayNight" active="false"/>)"));
    auto& placement = *Named("Node").GetComponent<NodePlacement>();
    // The plant joins after the placement was built, so the wind has to find plants that arrive
    // later.
    GameObject& plant = Named("NodePlants").CreateChild("Plant");
    auto& leaves = plant.AddComponent<SpriteRenderer>();
    leaves.SetMaterials({TheEngine.GetTemplates().GetTheme().GetMaterial("Plant_Texture_DayNight"),
                         std::make_shared<Material>("Stone", "Island/Plant_Texture_DayNight")});
    placement.SetWind(1);
    EXPECT_EQ(leaves.OwnMaterials()[0]->GetFloat("_Wind"), 1);
    EXPECT_FALSE(leaves.OwnMaterials()[1]->HasProperty("_Wind"));
    const auto stageArt = NodePlacement::GetMaterials(Named("NodeStage"));
    // Both stages hold this sprite, yet one material is found, and it is found although the sprite
    // is inactive.
    ASSERT_EQ(stageArt.size(), 1u);
    EXPECT_EQ(stageArt[0]->GetFloat("_Wind"), 1);
}

TEST_F(NodeArtTest, LanternBaysPlacesStandWhereTheBayIsDrawnAndLightUpOneByOne) {
    Start();
    TheEngine.GetTemplates().Get("Island/LanternMap").Instantiate();
    RunFrames();
    auto* locator = ServiceLocator::Get<NodeLocator>();
    ASSERT_TRUE(locator);
    const struct {
        const char* Id;
        glm::vec3 At;
    } places[] = {{"N_Lantern_Jetty", {0, 0, -4}},
                  {"N_Lantern_Arch", {-4, 0, 0}},
                  {"N_Lantern_Tower", {4, 0, 0}},
                  {"N_Lantern_Boat", {-2, 0, 4}},
                  {"N_Lantern_Hill", {2, 0, 4}}};
    for (const auto& place : places) {
        NodePlacement* placement = locator->GetNodePlacement(place.Id);
        ASSERT_TRUE(placement) << place.Id;
        EXPECT_EQ(placement->Object().Position(), place.At) << place.Id;
        NodeStage& stage = *placement->NodeStage;
        // Checked inside the loop, after the places before it have been lit. A stage shared
        // between places would already read Lit here.
        EXPECT_EQ(stage.ShownStage()->Name(), "Dark(Clone)") << place.Id;
        (void)stage.SetStage(1);
        RunFrames();
        EXPECT_EQ(stage.ShownStage()->Name(), "Lit(Clone)") << place.Id;
    }
}

// The island screen's one flag for the great tree's selection.
class TreeSelection final : public ViewModelBase {
public:
    // The binding finds the flag by this string, so it must match the path written in the Glow
    // template.
    static void Describe(Fields<TreeSelection>& fields) {
        fields.Base<ViewModelBase>().Property("HighlightQuennow", &TreeSelection::HighlightQuennow);
    }

    BoolProperty HighlightQuennow;
};

TEST_F(NodeArtTest, TheGreatTreeGlowsWhileSelectedOnWhicheverStageItShows) {
    Start();
    TheEngine.GetTemplates().Get("Island/Quennow").Instantiate();
    auto selection = MakeViewModel<TreeSelection>();
    TheEngine.GetTemplates().Define("Glow", R"(<Object name="Glow">
        <QuennowHighlightBinding path="HighlightQuennow" quennowMaterial="Quennow"/></Object>)");
    ItemView* view = nullptr;
    TheEngine.GetTemplates().Get("Glow").Instantiate(nullptr,
                                                     [&](GameObject& root) { view = &root.AddComponent<ItemView>(); });
    view->SetDataContext(selection);
    view->Init();
    RunFrames();
    Show(2); // the stage's art now tints its own copy of the tree's material
    // Looked up afresh on each call, because Show replaces the art and a kept material would
    // belong to the stage before.
    auto art = [&] { return Stage().ShownStage()->GetComponentInChildren<SpriteRenderer>()->SharedMaterials().at(0); };
    auto glow = [&] { return art()->GetFloat("_SelectedValue"); };
    // Makes sure that the glow is read from the stage's own copy; on the theme's shared material
    // the test would prove nothing about copies.
    ASSERT_NE(art(), TheEngine.GetTemplates().GetTheme().GetMaterial("Quennow"));
    EXPECT_EQ(glow(), 0);

    selection->HighlightQuennow.Set(true);
    RunFrames();
    EXPECT_GT(glow(), 0.5f);
    Show(5); // a level-up while the panel is open
    // The flag did not change here, so the new art has to take up the current selection by itself.
    EXPECT_GT(glow(), 0.5f);
    selection->HighlightQuennow.Set(false);
    RunFrames();
    EXPECT_EQ(glow(), 0);
}

} // namespace
} // namespace vallowyn

/*
 * Builds small scenes from markup, changes their selection, hint or highlight state, and reads the
 * result back from the materials and the enabled flags of their renderers and components. The
 * selection tests share one tree, find its objects by name and compare material names and shader
 * values before and after each change. The tile test goes through data binding instead: it sets
 * two flags on a view model and expects the bound components to follow. Frames are run only where
 * a change is picked up by an update rather than by the call itself.
 */
#include "island_view/NodesTest.h"
#include "island_view/nodes/SelectableNodeObject.h"
#include "island_view/zones/Highlightable.h"
#include "ui/mvvm/View.h"

namespace vallowyn {
namespace {

// A well with an outlined bucket and a mud patch, and a clover on its shadow patch.
constexpr const char* Art = R"(<Object>
  <Object name="Well">
    <SelectableNodeObject addRemoveMaterialRenderers="Bucket" addRemoveMaterial="NodeOutline" shaderRenderers="Mud"/>
    <Sprite name="Bucket" width="1" material="NodeArt"/>
    <Sprite name="Mud" width="1" material="Transparent_DayNight"/>
  </Object>
  <Object name="Clover">
    <Highlightable/>
    <Sprite name="Mesh" flat="true" size="1" material="Transparent_DayNight"/>
    <Sprite name="Leaves" width="1" material="Plant_Texture_DayNight"/>
  </Object>
</Object>)";

class SelectionArtTest : public NodesTest {
protected:
    SelectableNodeObject& Well() { return *Named("Well").GetComponent<SelectableNodeObject>(); }
    std::vector<std::string> BucketMaterials() {
        std::vector<std::string> names;
        // Names keep the renderer's order, so an ElementsAre check covers the outline's place
        // after the art as well as its count.
        for (const MaterialPtr& material : Named("Bucket").GetComponent<SpriteRenderer>()->SharedMaterials())
            names.push_back(material->Name());
        return names;
    }
    float Mud() {
        // With -1 as the fallback, the 0 expected after a deselection can't be mistaken for a
        // value that is missing.
        return Named("Mud").GetComponent<SpriteRenderer>()->SharedMaterials().at(0)->GetFloat("_SelectedValue", -1);
    }
};

TEST_F(SelectionArtTest, SelectingOutlinesOnceAndDeselectingRestoresTheArtAsItWas) {
    Start();
    Build(Art);
    Well().SetSelected(true);
    // Repeats a state that is already set. If the outline were appended on every call, the list
    // would now hold three names.
    Well().SetSelected(true);
    EXPECT_THAT(BucketMaterials(), testing::ElementsAre("NodeArt", "NodeOutline"));
    EXPECT_EQ(Mud(), 1);

    Well().SetSelected(false);
    EXPECT_THAT(BucketMaterials(), testing::ElementsAre("NodeArt"));
    EXPECT_EQ(Mud(), 0);

    // A hint adds the outline too, and a deselection takes it away with the rest.
    Well().ShowOutlineHintTween(true);
    // No frame has run since the call, so the flag and the added outline must both come from the
    // call itself.
    EXPECT_TRUE(Well().IsHinting());
    EXPECT_THAT(BucketMaterials(), testing::ElementsAre("NodeArt", "NodeOutline"));
    RunSeconds(0.2);
    // Index 1 is the outline, as the check above has shown. It is read while the hint is still
    // moving, so only a lower bound is tested.
    const float thickness =
        Named("Bucket").GetComponent<SpriteRenderer>()->SharedMaterials()[1]->GetFloat("_Thickness");
    EXPECT_GT(thickness, 0.035f);
    Well().SetSelected(true); // selecting stops the hint and adds no second outline
    EXPECT_FALSE(Well().IsHinting());
    EXPECT_THAT(BucketMaterials(), testing::ElementsAre("NodeArt", "NodeOutline"));
    Well().SetSelected(false);
    EXPECT_THAT(BucketMaterials(), testing::ElementsAre("NodeArt"));
}

TEST_F(SelectionArtTest, TheHintFlagIsReadEachFrameAndSwitchingItOffDeselects) {
    Start();
    Build(Art);
    // Assigning the flag starts nothing by itself, so a frame has to run before IsHinting can
    // follow, both here and when it is switched off.
    Well().ShowHintAnimation = true;
    RunFrames();
    EXPECT_TRUE(Well().IsHinting());
    Well().ShowHintAnimation = false;
    RunFrames();
    EXPECT_FALSE(Well().IsHinting());
    EXPECT_THAT(BucketMaterials(), testing::ElementsAre("NodeArt"));
}

TEST_F(SelectionArtTest, APlantLightsUpItsLeavesAndItsShadowPatch) {
    Start();
    Build(Art);
    auto& clover = *Named("Clover").GetComponent<Highlightable>();
    clover.SetSelected(true);
    // These two sizes are asserted rather than expected, because the lines below index element 0
    // of each list.
    ASSERT_EQ(clover.HighlightableMaterials().size(), 1u);
    ASSERT_EQ(clover.ShadowPatchMaterials().size(), 1u);
    EXPECT_EQ(clover.HighlightableMaterials()[0]->GetFloat("_Selectable"), 1);
    EXPECT_EQ(clover.HighlightableMaterials()[0]->GetFloat("_SelectedValue"), 1);
    EXPECT_EQ(clover.ShadowPatchMaterials()[0]->GetColor("_Color"), clover.HighlightedShadowColor);
    clover.SetSelected(false);
    EXPECT_EQ(clover.HighlightableMaterials()[0]->GetFloat("_SelectedValue"), 0);
    // Deselecting moves the patch to the component's selectable colour, not to the colour the
    // material began with.
    EXPECT_EQ(clover.ShadowPatchMaterials()[0]->GetColor("_Color"), clover.SelectableShadowColor);
}

} // namespace
} // namespace vallowyn

namespace vallowyn {
namespace {

// The flags that a map tile and the great tree are bound to.
class TileFlagsViewModel final : public ViewModelBase {
public:
    // The binding paths in the Tile markup name these strings. Renaming one without the other
    // still compiles, but breaks the binding.
    static void Describe(Fields<TileFlagsViewModel>& fields) {
        fields.Base<ViewModelBase>()
            .Property("IsHighlighted", &TileFlagsViewModel::IsHighlighted)
            .Property("IsVisible", &TileFlagsViewModel::IsVisible);
    }

    BoolProperty IsHighlighted;
    BoolProperty IsVisible;
};

TEST_F(NodesTest, ATileShowsItsHighlightAndItsHexAndTheGreatTreeItsSelection) {
    Start();
    auto flags = MakeViewModel<TileFlagsViewModel>();
    ItemView* view = nullptr;
    TheEngine.GetTemplates().Define("Tile", R"(<Object>
      <IdleTileHighlightBinding path="IsHighlighted"/>
      <IdleTileVisibilityBinding path="IsVisible"/>
      <QuennowHighlightBinding path="IsHighlighted" quennowMaterial="Quennow"/>
      <Object name="Plant"><Highlightable/><Sprite width="1" material="Plant_Texture_DayNight"/></Object>
      <Object name="Hex"><HexParent renderer="HexMesh"/><Sprite name="HexMesh" flat="true" size="1"/></Object>
    </Object>)");
    // The markup contains no view, so the callback adds one to the root and passes its pointer out
    // through the captured variable. The data context is then set before Init, so the flags are in
    // place when the view starts.
    TheEngine.GetTemplates().Get("Tile").Instantiate(nullptr,
                                                     [&](GameObject& root) { view = &root.AddComponent<ItemView>(); });
    view->SetDataContext(flags);
    view->Init();
    RunFrames();
    // Nothing in this template draws with this material, so the tree's highlight is checked on the
    // theme's own copy.
    const MaterialPtr quennow = TheEngine.GetTemplates().GetTheme().GetMaterial("Quennow");

    // The two flags are set to opposite values in both rounds, so a component that followed the
    // wrong one would fail.
    flags->IsHighlighted.Set(true);
    flags->IsVisible.Set(false);
    EXPECT_TRUE(Named("Plant").GetComponent<Highlightable>()->IsEnabled());
    EXPECT_FLOAT_EQ(quennow->GetFloat("_SelectedValue"), 0.75f);
    EXPECT_FALSE(Named("HexMesh").GetComponent<SpriteRenderer>()->IsEnabled());

    flags->IsHighlighted.Set(false);
    flags->IsVisible.Set(true);
    EXPECT_FALSE(Named("Plant").GetComponent<Highlightable>()->IsEnabled());
    EXPECT_FLOAT_EQ(quennow->GetFloat("_SelectedValue"), 0);
    EXPECT_TRUE(Named("HexMesh").GetComponent<SpriteRenderer>()->IsEnabled());
}

} // namespace
} // namespace vallowyn

/*
 * Exercises the small scene helpers and components on live objects. Objects come from markup or
 * from direct creation, frames run where an effect may need one, and then the tree is inspected.
 * The order matters: a scene is unloaded after the objects under test have had their frames.
 */
#include "engine/scene/SceneUtilities.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

class SceneUtilities : public EngineTest {};

TEST_F(SceneUtilities, ARandomChildIsTheOnlyOneLeftShownAndAChildlessObjectIsLeftAlone) {
    // The pick is random, so a single round could pass by luck. B starts inactive, so a round that
    // picks it also needs it switched on, or the count would be 0.
    for (int trial = 0; trial < 8; ++trial) {
        GameObject& parent = Build(R"(<Object with="SetActiveRandomOnAwake">
            <Object name="A"/><Object name="B" active="false"/><Object name="C"/></Object>)");
        const auto shown =
            std::ranges::count_if(parent.Children(), [](GameObject* child) { return child->IsActive(); });
        EXPECT_EQ(shown, 1);
        parent.Destroy();
    }
    // Nothing is expected here by name: the test passes if building an object with no child to
    // pick from does not fail.
    Build(R"(<Object name="Alone" with="SetActiveRandomOnAwake"/>)");
}

TEST_F(SceneUtilities, NamesAndPathsRunFromTheRootAndARootStandsAlone) {
    GameObject& root = TheScene().Create("Root");
    GameObject& leaf = TheScene().Create("Leaf", &root);
    EXPECT_EQ(SceneObjectHelper::GetSceneObjectPath(root), "/Root");
    EXPECT_EQ(SceneObjectHelper::GetSceneObjectPath(leaf), "/Root/Leaf");
    EXPECT_EQ(GenericSceneUtils::GetFullName(root), "Root");
    EXPECT_EQ(GenericSceneUtils::GetFullName(leaf), "Root<b>::</b>Leaf");

    SceneObjectHelper::SetLayerRecursively(&root, "UI");
    EXPECT_EQ(leaf.Layer(), "UI");
    // Both helpers accept a null object and do nothing.
    SceneObjectHelper::SetLayerRecursively(nullptr, "UI");
    GenericSceneUtils::DestroyAllChildren(nullptr);
    GenericSceneUtils::DestroyAllChildren(&root);
    RunFrames();
    EXPECT_TRUE(root.Children().empty());
}

TEST_F(SceneUtilities, AKeptObjectOutlivesASceneLoadAndASortedCanvasComesToTheTop) {
    Build(R"(<Object with="DoNotDestroy"/>)").SetName("Kept");
    TheScene().Create("Gone");
    GameObject& canvas = Build(R"(<Canvas name="Top" with="SetMaxSortingOrder"/>)");
    RunFrames();
    EXPECT_EQ(canvas.GetComponent<Canvas>()->SortingOrder(), SetMaxSortingOrder::IgnoreSortOrderAfterValue);

    TheScene().Unload();
    RunFrames();
    EXPECT_NE(TheScene().Find("Kept"), nullptr);
    EXPECT_EQ(TheScene().Find("Gone"), nullptr);
}

} // namespace
} // namespace vallowyn

#include "core/threading/UserThread.h"
#include "engine/Engine.h"
#include "engine/canvas/Label.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/IslandViewTags.h"
#include "island_view/PlantsTest.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/UiTags.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/mvvm/View.h"

namespace vallowyn {
namespace {

// Stands for the node's view model, which shows its plantable under "Plantable".
class NodeStandIn final : public ViewModelBase {
public:
    static void Describe(Fields<NodeStandIn>& fields) {
        fields.Base<ViewModelBase>().Property("Plantable", &NodeStandIn::Plantable);
    }

    ViewProperty<std::shared_ptr<PlantableViewModel>> Plantable;
};

// The plantable's templates, on the real services and the game's own content.
class PlantTemplatesTest : public PlantsTest {
protected:
    PlantTemplatesTest() {
        ViewInit::Initialize();
        RegisterUiTags(TheEngine.GetTemplates().Components());
        RegisterIslandViewTags(TheEngine.GetTemplates().Components());
    }

    void TearDown() override {
        TheEngine.GetScene().DestroyAll();
        PlantsTest::TearDown();
    }

    void StartGame() {
        Start();
        ServiceContainer::Application().Replace<IAddressableContentResolver>(Resolver);
    }

    GameObject& Show(const std::string& key, ViewModelPtr viewModel, GameObject* parent = nullptr) {
        GameObject& shown = TheEngine.GetTemplates().Get(key).Instantiate(parent);
        auto& view = shown.AddComponent<ItemView>();
        view.SetDataContext(std::move(viewModel));
        view.Init();
        RunFrames(3);
        return shown;
    }

    GameObject& Named(std::string_view name) {
        for (GameObject* object : TheEngine.GetScene().AllObjects(Inactive::Include))
            if (object->Name() == name) return *object;
        throw std::runtime_error("No object is named " + std::string(name));
    }
    bool IsShown(std::string_view name) { return Named(name).IsActiveInHierarchy(); }
    std::string TextOf(std::string_view name) { return Named(name).GetComponent<Label>()->Text(); }

    Engine TheEngine{{"content"}};
    InstalledContent Installed{TheEngine};
    AddressableContentResolver Resolver{Installed};
};

TEST_F(PlantTemplatesTest, AWiltedPlantGrowsItsArtAndAsksForTapsThenCountsDownItsRun) {
    Sheet("PlantableMilestoneDefinition", R"({"M_Seed": [{"xp": 0, "payout_multiplier": 1, "art_asset": "Plants/Art/Clover2"}]})");
    StartGame();
    const auto seed = Plant("P_Seed");
    auto node = MakeViewModel<NodeStandIn>();
    auto plantable = MakeViewModel<PlantableViewModel>();
    plantable->Set(seed);
    node->Plantable.Set(plantable);
    Show("Plants/Plantable", node);

    // The art has been placed, and the plantable knows it.
    EXPECT_TRUE(Named("Art").GetComponentInChildren<SpriteRenderer>());
    EXPECT_EQ(plantable->State.Value(), PlantableState::Wilted);
    EXPECT_TRUE(IsShown("Revive"));
    EXPECT_FALSE(IsShown("Time"));

    Activate(*seed);
    RunFrames(3);
    EXPECT_EQ(plantable->State.Value(), PlantableState::Revived);
    EXPECT_FALSE(IsShown("Revive"));
    EXPECT_TRUE(IsShown("Time"));
    EXPECT_EQ(TextOf("Time"), "1m, 40s");
}

TEST_F(PlantTemplatesTest, TheDetailPanelShowsThePlantItsRunAndItsProducts) {
    StartGame();
    const auto seed = Plant("P_Seed");
    auto detail = MakeViewModel<PlantableDetailViewModel>();
    auto node = std::make_shared<NodeModel>();
    node->PlantableGuid.Set(seed->Guid);
    detail->Set({.Node = node});
    detail->SetActive(true);
    Show("Plants/PlantableDetail", detail);

    EXPECT_EQ(TextOf("Name"), "LOC_P_SEED");
    EXPECT_TRUE(IsShown("Reviving"));
    EXPECT_FALSE(IsShown("Growing"));
    EXPECT_EQ(Named("Products").Children().size(), 1u);
    EXPECT_TRUE(detail->HasEmoji.Value());
    EXPECT_TRUE(IsShown("Emoji"));
}

} // namespace
} // namespace vallowyn

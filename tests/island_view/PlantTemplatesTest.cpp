#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/threading/UserThread.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/controls/Button.h"
#include "engine/motion/ClipPlayer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "island/generators/GeneratorService.h"
#include "island_view/IslandViewTags.h"
#include "island_view/PlantsTest.h"
#include "island_view/plantables/PayoutAnimationBindings.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "island_view/plantables/PlantablePlacement.h"
#include "island_view/plantables/PlantableSceneHosts.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "island_view/plantables/YieldableBubbleViewModel.h"
#include "merge/board/MergeService.h"
#include "progression/player/PermissionService.h"
#include "support/SceneObjects.h"
#include "ui/UiTags.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/mvvm/View.h"

namespace vallowyn {
namespace {

// Stands for the node's view model, which shows its plantable under "Plantable".
class NodeStandIn final : public ViewModelBase {
public:
    // Template paths such as "Plantable.FloatingText" are looked up by name, so the string has to
    // match what the templates write.
    static void Describe(Fields<NodeStandIn>& fields) {
        fields.Base<ViewModelBase>().Property("Plantable", &NodeStandIn::Plantable);
    }

    ViewProperty<std::shared_ptr<PlantableViewModel>> Plantable;
};

// Stands for the node's placement: its plant's materials are those of the sprites below it.
class StandInPlacement final : public Component, public IPlantableHost {
public:
    bool HasNodeStage() const override { return true; }
    std::vector<MaterialPtr> GetPlantableMaterials() const override {
        std::vector<MaterialPtr> materials;
        // Sprites that are hidden at the moment count too. One without a material is skipped,
        // since front() needs a list that is not empty.
        for (SpriteRenderer* sprite : Object().GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
            if (!sprite->SharedMaterials().empty()) materials.push_back(sprite->OwnMaterials().front());
        return materials;
    }
    void SetWind(int intensity) override { Wind = intensity; }

    // Minus one means that SetWind() has not been called yet, which keeps the 0 of a wilted plant
    // apart from no call at all.
    int Wind = -1;
};

// The plantable's templates, on the real services and the game's own content.
class PlantTemplatesTest : public PlantsTest {
protected:
    // The scene's panel, showing the plant as selecting its node does.
    std::shared_ptr<PlantableDetailViewModel> ShowDetail(const std::shared_ptr<PlantableModel>& plant) {
        auto detail = MakeViewModel<PlantableDetailViewModel>();
        // A bare node that carries just the plant's guid is enough: the panel finds the plant by
        // it in the running game, so StartGame() has to come first.
        auto node = std::make_shared<NodeModel>();
        node->PlantableGuid.Set(plant->Guid);
        detail->Set({.Node = node});
        detail->SetActive(true);
        Show("Plants/PlantableDetail", detail);
        return detail;
    }

    // The tags have to be known before a template that uses them is instantiated. StandInPlacement
    // is registered too, so that the XML in the tests can write it as an element.
    PlantTemplatesTest() {
        ViewInit::Initialize();
        RegisterUiTags(TheEngine.GetTemplates().Components());
        RegisterIslandViewTags(TheEngine.GetTemplates().Components());
        TheEngine.GetTemplates().Components().Add<StandInPlacement>("StandInPlacement");
    }

    // A plant template over a plantable view model whose values the test sets itself.
    std::shared_ptr<PlantableViewModel> ShowLoosePlant() {
        // The plantable gets no model, so no plant of the game stands behind the values that a
        // test sets; its bubble is given by hand for the same reason.
        auto node = MakeViewModel<NodeStandIn>();
        auto plantable = MakeViewModel<PlantableViewModel>();
        plantable->YieldableBubble.Set(MakeViewModel<MergeYieldableBubbleViewModel>());
        node->Plantable.Set(plantable);
        TheEngine.GetTemplates().Define("Spot", "<Object><StandInPlacement/></Object>");
        // The instance of "Spot" is the parent, so the plant stands below a StandInPlacement,
        // which a test can find under the name "Spot(Clone)".
        Show("Plants/Plantable", node, &TheEngine.GetTemplates().Get("Spot").Instantiate());
        return plantable;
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
        // The data context is in place before Init(), so the view starts with its values. Three
        // frames follow, so a test can look at the result as soon as this returns.
        auto& view = shown.AddComponent<ItemView>();
        view.SetDataContext(std::move(viewModel));
        view.Init();
        RunFrames(3);
        return shown;
    }

    GameObject& Named(std::string_view name) { return NamedObject(TheEngine.GetScene(), name); }
    // Asks about the whole hierarchy: an active object below a hidden parent does not count as
    // shown.
    bool IsShown(std::string_view name) { return Named(name).IsActiveInHierarchy(); }
    std::string TextOf(std::string_view name) { return Named(name).GetComponent<Label>()->Text(); }

    // The order matters: Installed is built on TheEngine and Resolver on Installed, and members
    // are made from top to bottom and destroyed the other way round.
    Engine TheEngine{{"content"}};
    InstalledContent Installed{TheEngine};
    AddressableContentResolver Resolver{Installed};
};

TEST_F(PlantTemplatesTest, AWiltedPlantGrowsItsArtAndAsksForTapsThenCountsDownItsRun) {
    Sheet("PlantableMilestoneDefinition",
          R"({"M_Seed": [{"xp": 0, "payout_multiplier": 1, "art_asset": "Plants/Art/Clover2"}]})");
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

// The camera zooms in and out around the first lens; beyond a close lens of 7 the plant's words grow with it and so
// keep their size on the screen, large enough to read at the first lens, while closer in they keep the template's own.
// Zoomed out, the words grow to keep their size on the screen. A presentation's close zoom (lens 3) leaves the words
// as they are and shrinks their chips to the size that they have at lens 7, so that they neither tower over the
// screen nor run off its top.
TEST_F(PlantTemplatesTest, ThePlantsWordsKeepTheirSizeOnTheScreenAsTheCameraZoomsOutAndIn) {
    Camera& camera = TheEngine.GetScene().Create("Camera").AddComponent<Camera>();
    camera.OrthographicSize = 12;
    StartGame();
    ShowLoosePlant();
    GameObject& texts = Named("Texts");
    GameObject& chips = Named("Chips");
    const float rest = 0.01f; // the template's own scale
    struct Lens {
        float Size;
        float TextsGrowth;
        float ChipsGrowth;
    };
    // The words follow max(1, size / 7) and the chips min(1, size / 7): a lens of 20 gives about
    // 2.86 and 1, a lens of 3 gives 1 and about 0.43. The 12 returns at the end to show that the
    // growth depends on the lens alone and does not build up.
    const Lens lenses[] = {{12, 12.f / 7, 1}, {5, 1, 5.f / 7},   {3, 1, 3.f / 7},
                           {7, 1, 1},         {20, 20.f / 7, 1}, {12, 12.f / 7, 1}};
    for (const Lens& lens : lenses) {
        camera.OrthographicSize = lens.Size;
        RunFrames();
        EXPECT_FLOAT_EQ(texts.LocalScale().x, rest * lens.TextsGrowth) << "under a lens of " << lens.Size;
        EXPECT_FLOAT_EQ(texts.LocalScale().y, rest * lens.TextsGrowth) << "under a lens of " << lens.Size;
        EXPECT_FLOAT_EQ(chips.LocalScale().x, lens.ChipsGrowth) << "under a lens of " << lens.Size;
    }
    // The bubble that holds them keeps its own size.
    EXPECT_FLOAT_EQ(Named("Bubble").LocalScale().x, 0.6f);
}

TEST_F(PlantTemplatesTest, TheDetailPanelShowsThePlantItsRunAndItsProducts) {
    StartGame();
    const auto detail = ShowDetail(Plant("P_Seed"));

    EXPECT_EQ(TextOf("Name"), "LOC_P_SEED");
    // The plant has not been activated, so the panel shows the reviving part and hides the growing
    // one.
    EXPECT_TRUE(IsShown("Reviving"));
    EXPECT_FALSE(IsShown("Growing"));
    EXPECT_EQ(Named("Products").Children().size(), 1u);
    // The value and the object are checked apart, so a broken binding is not mistaken for a wrong
    // value.
    EXPECT_TRUE(detail->HasEmoji.Value());
    EXPECT_TRUE(IsShown("Emoji"));
}

// A tile is a button only where a tap opens something: an object's chain. A currency's tile is a picture. Each tile
// reads how much a run makes, a currency's too.
TEST_F(PlantTemplatesTest, AProductTileIsAButtonOnlyWhereItHasAChainToOpen) {
    Logged.Allow("Cat/Emoji/neutral.png"); // this companion has no picture here, which the panel reports
    StartGame();
    ShowDetail(Plant("P_Both"));

    const auto& tiles = Named("Products").Children();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FALSE(tiles[0]->GetComponent<Button>()->IsEnabled()) << "the coins";
    EXPECT_TRUE(tiles[1]->GetComponent<Button>()->IsEnabled()) << "the berry";
    EXPECT_TRUE(tiles[1]->GetComponent<Button>()->IsInteractable());
    // Looked up within its tile, because both tiles have an object at this path and a search of
    // the scene by name could not tell them apart.
    EXPECT_EQ(tiles[0]->FindChild("Face/Payout")->GetComponent<Label>()->Text(), "x10");
    EXPECT_EQ(tiles[1]->FindChild("Face/Payout")->GetComponent<Label>()->Text(), "x1");
}

TEST_F(PlantTemplatesTest, TheBubbleShowsWhatThePlantNeedsNext) {
    StartGame();
    const auto plant = ShowLoosePlant();
    auto& bubble = *plant->YieldableBubble.Value();
    GameObject& mask = Named("Mask");
    // Writes the five values together, so that no step depends on what the one before it left in
    // them, and runs a frame for the bindings. GeneratorRemainingTimeText is not among them and is
    // set apart.
    const auto set = [&](bool revive, bool counting, bool yieldable, float progress, const std::string& stacks) {
        plant->PlantActivationProgressEnabled.Set(revive);
        plant->GeneratorRemainingTimeEnabled.Set(counting);
        bubble.IsYieldable.Set(yieldable);
        plant->GeneratorRemainingTimeProgressValue.Set(progress);
        bubble.StackedQuantity.Set(stacks);
        RunFrames();
    };

    set(false, false, false, -1, "0");
    // The progress of -1 is what hides it: the last step of this test passes the same flags and
    // count with 0 instead, and the bubble shows as full.
    EXPECT_FALSE(IsShown("Bubble"));

    set(true, false, true, 0, "1");
    // The plant still asks for revival here, but a harvest that waits to be collected comes first
    // and hides that.
    EXPECT_TRUE(IsShown("Time"));
    EXPECT_EQ(TextOf("Time"), "LOC_PLANTABLE_READYTOCOLLECT");
    EXPECT_FALSE(IsShown("Revive"));

    set(true, false, false, 0, "0");
    EXPECT_TRUE(IsShown("Revive"));
    EXPECT_EQ(mask.LocalPosition(), glm::vec3(0, 0.302f, 0));
    EXPECT_EQ(mask.LocalScale(), glm::vec3(1.7964f, 1.8005450f, 1));

    plant->GeneratorRemainingTimeText.Set("12s");
    set(false, true, false, 0.5f, "2");
    EXPECT_TRUE(IsShown("BrownBadge"));
    EXPECT_FALSE(IsShown("RedBadge"));
    EXPECT_TRUE(IsShown("TwoStacks"));
    EXPECT_FALSE(IsShown("MoreStacks"));
    EXPECT_EQ(TextOf("Time"), "12s");
    // Half way between the ends: 0.302 at progress 0 and 0.887 at the upper end lie 0.585 apart,
    // so 0.5 gives 0.302 + 0.2925 = 0.5945. The mask's height shrinks from 1.800545 at the same
    // time.
    EXPECT_NEAR(mask.LocalPosition().y, 0.5945f, 1e-5);
    EXPECT_NEAR(mask.LocalScale().y, 1.0575991f, 1e-5);

    set(false, true, false, 1.5f, "3");
    EXPECT_TRUE(IsShown("RedBadge"));
    EXPECT_TRUE(IsShown("MoreStacks"));
    EXPECT_EQ(TextOf("RedCount"), "x3");
    // A progress of 1.5 is held at the upper end; carried on, it would give 0.302 + 1.5 x 0.585 =
    // 1.1795.
    EXPECT_NEAR(mask.LocalPosition().y, 0.887f, 1e-5);

    // A full stack stands still, and says so.
    set(false, false, false, 0, "4");
    EXPECT_TRUE(IsShown("Full"));
    EXPECT_EQ(TextOf("RedCount"), "x4");
    // A bubble that keeps no count, as a resource bubble does, says so without a badge of nothing.
    set(false, false, false, 0, "0");
    EXPECT_TRUE(IsShown("Full"));
    EXPECT_FALSE(IsShown("RedBadge"));
}

TEST_F(PlantTemplatesTest, RevivalTapsTintThePlantPlayTheRingsInTurnAndLetGoOnTheLast) {
    StartGame();
    const auto plant = ShowLoosePlant();
    // A loose plant has no model to bring its art, so a sprite with the plant material is put
    // there for the tint to work on.
    Named("Art").AddComponent<SpriteRenderer>().SetMaterials(
        {TheEngine.GetTemplates().GetTheme().GetMaterial("plant")});
    const auto tint = [&] {
        return Named("Art").GetComponent<SpriteRenderer>()->SharedMaterials()[0]->GetColor("_Tint");
    };
    // One digit for each ring in order, 1 while it plays: "110" means that the first two are
    // playing and the third is not.
    const auto playing = [&] {
        std::string rings;
        for (const char* ring : {"Ring1", "Ring2", "Ring3"})
            rings += Named(ring).GetComponent<ClipPlayer>()->IsPlaying() ? "1" : "0";
        return rings;
    };

    plant->PlantActivationProgress.Set(0);
    RunFrames();
    const Color wilted = tint();
    EXPECT_NE(wilted, Color::White());

    // Each rise in progress counts as one tap and starts the next ring; a ring already playing
    // goes on beside it.
    plant->PlantActivationProgress.Set(0.3f);
    RunFrames();
    EXPECT_EQ(playing(), "100");
    plant->PlantActivationProgress.Set(0.6f);
    RunFrames();
    EXPECT_EQ(playing(), "110");
    EXPECT_NE(tint(), wilted);

    plant->PlantActivationProgress.Set(1);
    RunFrames();
    plant->PlantActivationProgress.Set(0.9f);
    RunFrames();
    // The fourth tap goes round to the first ring; the fade of the last tap lets no tap tint.
    EXPECT_TRUE(Named("Ring1").GetComponent<ClipPlayer>()->IsPlaying());
    // Long enough for the fade to end. White shows that the 0.9 set during it left no tint behind.
    RunSeconds(0.6);
    EXPECT_EQ(tint(), Color::White());

    auto& placement = *Named("Spot(Clone)").GetComponent<StandInPlacement>();
    // No PlantableBinding places this plant, so the test sets the flag itself, before the state
    // changes.
    plant->IsInstantiated = true;
    plant->State.Set(PlantableState::Revived);
    RunFrames();
    EXPECT_EQ(placement.Wind, 1);
    plant->State.Set(PlantableState::Wilted);
    RunFrames();
    EXPECT_EQ(placement.Wind, 0);
    // Progress still stands at 0.9, so it is the return to Wilted that brings the full wilted tint
    // back.
    EXPECT_EQ(tint(), wilted);
}

TEST_F(PlantTemplatesTest, ATapOnTheBubbleCollectsTheHarvestOntoTheBoard) {
    Sheet("PlantableMilestoneDefinition",
          R"({"M_Seed": [{"xp": 0, "payout_multiplier": 1, "art_asset": "Plants/Art/Clover3"}]})");
    Sheet("FeatureDefinition", R"([{"id": "F_Interact", "feature": "PlayerCanInteract", "enabled": true}])");
    StartGame();
    // A camera is needed here, since the tap is aimed at the place where the bubble appears on the
    // screen.
    TheEngine.GetTemplates().Define("Island", R"(<Object>
      <Camera background="water"/>
      <VirtualCamera at="0 7 -7.5" rotation="42 0 0" orthographicSize="4"/>
      <Object name="Spot"><StandInPlacement/></Object>
    </Object>)");
    TheEngine.GetTemplates().Get("Island").Instantiate();
    // Given after StartGame(), because it belongs to the running game, while the sheet that
    // enables the feature has to be written before.
    Game().Permissions.AddPermission(Feature::PlayerCanInteract);
    const auto seed = Plant("P_Seed");
    Activate(*seed);
    auto node = MakeViewModel<NodeStandIn>();
    auto plantable = MakeViewModel<PlantableViewModel>();
    plantable->Set(seed);
    node->Plantable.Set(plantable);
    Show("Plants/Plantable", node, &Named("Spot"));

    Game().Generators.SetCompletedRuns(seed->GeneratorGuids[0], 2);
    RunSeconds(0.5);
    ASSERT_TRUE(IsShown("Bubble"));
    const std::optional<Rect> bubble = Named("Tap").GetComponent<SpriteRenderer>()->ScreenBounds();
    ASSERT_TRUE(bubble);
    const glm::vec2 pixel = TheEngine.GetScreen().ToPixels() * bubble->Center();
    TheEngine.GetInput().PointerDown(0, pixel);
    // A frame between press and release, so that the two do not fall into the same one.
    RunFrames();
    TheEngine.GetInput().PointerUp(0, pixel);
    RunSeconds(0.5);

    // Both finished runs arrive on the board and the stack goes back to 0: one tap takes the whole
    // harvest.
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 2);
    EXPECT_EQ(plantable->YieldableBubble.Value()->StackedQuantity.Value(), "0");
}

TEST_F(PlantTemplatesTest, APlacedPlantTakesItsOwnSizeAndTurnAndDrawsInTheOrderOfItsTile) {
    Sheet("PlantableMilestoneDefinition",
          R"({"M_Seed": [{"xp": 0, "payout_multiplier": 1, "art_asset": "Plants/Art/Clover1"}]})");
    StartGame();
    const auto seed = Plant("P_Seed");
    seed->Scale = 1.2f;
    seed->Rotation = 30;
    auto node = MakeViewModel<NodeStandIn>();
    auto plantable = MakeViewModel<PlantableViewModel>();
    plantable->Set(seed);
    node->Plantable.Set(plantable);
    TheEngine.GetTemplates().Define("Node", R"(<Object>
      <Object name="Tile" at="0 0 3.7"/>
      <Canvas name="Order"/>
      <Object name="Container"/>
      <PlantableBinding path="Plantable" template="Plants/Plantable" targetTransform="Container" idleTileTransform="Tile"/>
    </Object>)");
    Show("Node", node);

    GameObject& placed = *Named("Container").Children().at(0);
    EXPECT_EQ(placed.LocalScale(), glm::vec3(1.2f));
    EXPECT_NEAR(placed.EulerAngles().y, 30, 1e-3);
    // Both orders fit -10 - z with the fraction dropped: the tile at z 3.7 gives -13.7 and so -13,
    // and a z of -2 gives -8. A tile with a higher z thus gets a lower order.
    EXPECT_EQ(Named("Order").GetComponent<Canvas>()->SortingOrder(), -13);
    EXPECT_EQ(PlantableBinding::SetCanvasSortOrder(-2), -8);
    EXPECT_TRUE(plantable->IsInstantiated);

    // Without a plantable, nothing stands there.
    node->Plantable.Set(MakeViewModel<PlantableViewModel>());
    RunFrames(2);
    EXPECT_TRUE(Named("Container").Children().empty());
}

TEST_F(PlantTemplatesTest, AHighlightWaitsForThePlantsArtAndOutlinesIt) {
    StartGame();
    TheEngine.GetTemplates().Define("Highlighted", R"(<Object>
      <Object name="Meshes"/>
      <Object name="Highlight" active="false"><PlantableHighlight targetContainer="Meshes"/></Object>
    </Object>)");
    TheEngine.GetTemplates().Get("Highlighted").Instantiate();
    GameObject& highlight = Named("Highlight");
    // Turned on and off while Meshes is still empty: this has to pass quietly and leave nothing
    // behind for the art that comes later.
    highlight.SetActive(true);
    highlight.SetActive(false);

    auto& art = Named("Meshes").CreateChild("Art").AddComponent<SpriteRenderer>();
    art.SetMaterials({TheEngine.GetTemplates().GetTheme().GetMaterial("plant")});
    const auto selected = [&] { return art.SharedMaterials()[0]->GetFloat(Material::Selected); };
    EXPECT_EQ(selected(), 0);
    // The art came after the first time the highlight was on, so the highlight cannot rely on what
    // it found then. No frame is run: the change takes effect at once.
    highlight.SetActive(true);
    EXPECT_EQ(selected(), 1);
    // The theme's material is the plant's own copy, so no other plant lights up.
    EXPECT_EQ(TheEngine.GetTemplates().GetTheme().GetMaterial("plant")->GetFloat(Material::Selected), 0);
    highlight.SetActive(false);
    EXPECT_EQ(selected(), 0);
}

TEST_F(PlantTemplatesTest, PayoutTextsRiseAndFadeAndSurgeStatesSayWhenTheyHavePlayed) {
    StartGame();
    auto node = MakeViewModel<NodeStandIn>();
    auto plantable = MakeViewModel<PlantableViewModel>();
    node->Plantable.Set(plantable);
    TheEngine.GetTemplates().Define("Payouts", R"(<Object>
      <Canvas world="true" size="200 100">
        <Label name="Float" text=" " at="0 10">
          <PlantableFloatingTextAnimationBinding path="Plantable.FloatingTextAnimationTrigger" TextPath="Plantable.FloatingText"/>
        </Label>
        <Label name="Critical" text="x2" at="0 20"/>
        <Object name="Crit"><PlantableCriticalAnimationBinding path="Plantable.OnLevelUpTrigger" text="Critical" duration="0.5"/></Object>
      </Canvas>
      <Object name="Surge">
        <Animator><State name="Idle" seconds="0.3"/><State name="CurrencyPayoutSurgeReady" seconds="0.3" next="Idle"/></Animator>
        <CurrencyPayoutSurgeAnimationStateBinding path="Plantable.PayoutSurge"/>
      </Object>
    </Object>)");
    Show("Payouts", node);
    Label& label = *Named("Float").GetComponent<Label>();
    // Taken before the first trigger, since both the end of the fade and an interruption have to
    // bring the text back here.
    const glm::vec3 rest = label.Object().LocalPosition();

    plantable->FloatingText.Set("Lucky harvest!");
    plantable->FloatingTextAnimationTrigger.Set();
    RunSeconds(1);
    EXPECT_EQ(label.Text(), "Lucky harvest!");
    EXPECT_EQ(label.GetColor().A, 1);
    EXPECT_GT(label.Object().LocalPosition().y, rest.y);
    RunSeconds(1.5);
    EXPECT_EQ(label.GetColor().A, 0);
    EXPECT_EQ(label.Object().LocalPosition(), rest);

    // Moving to another screen hides the text at once.
    plantable->FloatingTextAnimationTrigger.Set();
    RunSeconds(0.5);
    MessageBroker::Default().Publish(NavigationContextChange{});
    // No frame runs between the message and these checks, so the hiding has to happen within
    // Publish().
    EXPECT_EQ(label.GetColor().A, 0);
    EXPECT_EQ(label.Object().LocalPosition(), rest);

    // A second critical payout starts again from the bottom, at full strength.
    Label& critical = *Named("Critical").GetComponent<Label>();
    const glm::vec3 origin = critical.Object().LocalPosition();
    plantable->OnLevelUpTrigger.Set();
    RunSeconds(0.8);
    EXPECT_LT(critical.GetColor().A, 1);
    plantable->OnLevelUpTrigger.Set();
    // Read without a frame in between: the trigger itself puts strength and place back.
    EXPECT_EQ(critical.GetColor().A, 1);
    EXPECT_EQ(critical.Object().LocalPosition(), origin);

    int played = 0;
    // None matches no state name of this animator, yet OnComplete still has to be called, or
    // whoever waits for it would wait for good.
    plantable->PayoutSurge.Set({.State = CurrencyPayoutSurgeState::None, .OnComplete = [&] { ++played; }});
    RunSeconds(0.1);
    EXPECT_EQ(played, 0);
    // With the 0.1 before, this makes 0.6 seconds, past the 0.3 of Idle: the callback has come,
    // and just once although Idle would fit in twice.
    RunSeconds(0.5);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(Named("Surge").GetComponent<Animator>()->IsIn("Idle"));
}

} // namespace
} // namespace vallowyn

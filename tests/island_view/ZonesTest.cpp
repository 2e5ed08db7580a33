/*
 * Checks the island's scenery: zone colour maps and veils, restored node stages, zone animations,
 * tile fog, clouds, butterflies, the grid's box and the reveal on the real map. Each test starts
 * the island before it builds anything, then changes state through a message or a direct call and
 * runs frames where the effect waits for an update or a delay. The fixture's sheets describe one
 * set piece group, belonging to the first zone, and the zone map test relies on the second zone
 * having none.
 */
#include "base/reactive/MessageBroker.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/ui/SettingsEvents.h"
#include "engine/motion/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/NodesTest.h"
#include "island_view/ambient/IslandAmbience.h"
#include "island_view/nodes/NodeStage.h"
#include "island_view/zones/IslandDressing.h"
#include "island_view/zones/ZoneSaturation.h"
#include "progression/player/SharedPlayerService.h"

namespace vallowyn {
namespace {

// The Hollow's first group has begun with the ruin's set piece; the fogged zone has a grey veil.
constexpr const char* Zones = R"(<Object>
  <Object name="Ruin">
    <NodePlacement id="N_Ruin" nodeStage="RuinStage"/>
    <Object name="RuinStage"><NodeStage>
      <Stages><Sprite name="Grey" width="1" material="NodeArt"/></Stages>
      <Stages><Sprite name="Whole" width="1" material="NodeArt"/></Stages>
    </NodeStage></Object>
  </Object>
  <NodeLocator/>
  <Object name="Hollow">
    <ZoneSaturation zone="1" zoneId="Z_1" tint="HollowVeil" zoneTransform="HollowGround"
                    saturationMapZones="🌑, 🌓, 🌕"/>
    <Object name="HollowGround"><Sprite flat="true" size="8" material="IslandGround"/></Object>
    <Object name="HollowVeil"/>
  </Object>
  <Object name="Fogged">
    <ZoneSaturation zone="2" zoneId="Z_2" tint="FoggedVeil" zoneTransform="FoggedGround" saturationMapZones="🌑"/>
    <Object name="FoggedGround"><Sprite flat="true" size="8" material="IslandGround"/></Object>
    <Object name="FoggedVeil"/>
  </Object>
  <WorldSaturationGradientListener zones="Hollow, Fogged"/>
</Object>)";

class ZonesTest : public NodesTest {
protected:
    // The group leads to SET_Ruin_1 and from there to node N_Ruin, the id that the Ruin object
    // carries in the Zones markup.
    ZonesTest() {
        Sheet("SetPieceDefinition", R"([{"id": "SET_Ruin_1", "node_id": "N_Ruin", "task_chain_id": "TC_Ruin"}])");
        Sheet("NodeGroupDefinition", R"([{"id": "NG_Ruin", "node_ids": "N_Ruin"}])");
        Sheet("SetPieceGroupDefinition", R"([{"id": "X_Z1_1", "set_piece_ids": "SET_Ruin_1",
            "entry_set_piece_ids": "SET_Ruin_1", "node_group_id": "NG_Ruin"}])");
        Sheet("TaskChainDefinition", R"({"TC_Ruin": [{"id": "T_Ruin", "task_type": "SetPiece"}]})");
    }

    ZoneSaturation& Hollow() { return *Named("Hollow").GetComponent<ZoneSaturation>(); }
    // Uses at(), so a zone that gathered no materials fails here and not later in a comparison.
    MaterialPtr Ground(const char* zone) { return Named(zone).GetComponent<ZoneSaturation>()->ZoneMaterials().at(0); }
};

TEST_F(ZonesTest, EachZoneTakesTheMapOfItsProgressAndItsVeilWhileItIsShut) {
    StartIsland();
    Build(Zones);
    // Hollow has three maps. At index 1 the pair to blend is maps 1 and 2, and the blend between
    // them starts at 0.
    EXPECT_EQ(Hollow().SatMapIndex(), 1);
    EXPECT_EQ(Ground("Hollow")->GetPicture("_SatMapA"), Hollow().GetSatMapAtIndex(1));
    EXPECT_EQ(Ground("Hollow")->GetPicture("_SatMapB"), Hollow().GetSatMapAtIndex(2));
    EXPECT_EQ(Ground("Hollow")->GetFloat("_SatMapLerp", -1), 0);
    EXPECT_FALSE(Named("HollowVeil").IsActive());
    EXPECT_TRUE(Named("FoggedVeil").IsActive());

    // A zone at its last map shows it twice over, which is no mistake; beyond that is one.
    auto& fogged = *Named("Fogged").GetComponent<ZoneSaturation>();
    // Fogged lists a single map, so 1 and 5 both fall back to index 0. Index 1 is simply the
    // second half of its pair, while 5 is expected in the log.
    EXPECT_EQ(fogged.GetSatMapAtIndex(1), fogged.GetSatMapAtIndex(0));
    EXPECT_EQ(fogged.GetSatMapAtIndex(5), fogged.GetSatMapAtIndex(0));
    EXPECT_TRUE(Logged.Saw("World gradient doesn't have satMap texture defined for: 5"));
}

TEST_F(ZonesTest, TheNodesThePlayerCanSeeRestoredColourInWhenTheIslandHasLoaded) {
    StartIsland();
    Build(Zones);
    auto& stage = *Named("RuinStage").GetComponent<NodeStage>();
    (void)stage.SetStage(1);
    RunFrames();
    // Showing the restored stage does not colour it in. That waits for the message that the island
    // has loaded, and the six frames after it are an upper limit, not an exact count.
    EXPECT_FALSE(stage.IsSaturated());
    MessageBroker::Default().Publish(IdleLayerLoaded{});
    RunFrames(6);
    EXPECT_TRUE(stage.IsSaturated());
    const MaterialPtr art = stage.ShownStage()->GetComponent<SpriteRenderer>()->OwnMaterials().at(0);
    EXPECT_EQ(art->GetFloat("_Saturation"), 1);
}

TEST_F(ZonesTest, AZoneAnimatesOnlyForItsOwnRequestsAfterItsDelay) {
    StartIsland();
    Build(R"(<Object>
      <Object name="Scenery"><Animator>
        <State name="Rest" loop="true"/>
        <State name="Reveal" on="reveal"/>
        <State name="Phase" on="phase"/>
      </Animator></Object>
      <ZoneAnimationListener zoneId="Z_2" animator="Scenery" audioEventName="SFX_ZoneReveal"
                             unveilingTriggerNames="reveal" phaseTriggerNames="phase" delayMs="200"/>
    </Object>)");
    auto& scenery = *Named("Scenery").GetComponent<Animator>();
    // The listener keeps the animator off until a request for its own zone arrives, so the reveal
    // of Z_1 must change nothing.
    EXPECT_FALSE(scenery.IsEnabled());
    MessageBroker::Default().Publish(RevealZone{"Z_1"});
    RunFrames(2);
    EXPECT_FALSE(scenery.IsEnabled());

    MessageBroker::Default().Publish(RevealZone{"Z_2"});
    // One frame is shorter than the 200 ms delay: the animator is already enabled, but the sound
    // has not played. The 0.25 seconds that follow go past the delay.
    RunFrames();
    EXPECT_TRUE(scenery.IsEnabled());
    EXPECT_TRUE(Sounds.Played.empty());
    RunSeconds(0.25);
    EXPECT_THAT(Sounds.Played, testing::ElementsAre("SFX_ZoneReveal"));
    EXPECT_TRUE(scenery.IsIn("Reveal"));

    // A phase update goes through the same delay but fires the other trigger, which takes the
    // animator from Reveal to Phase.
    MessageBroker::Default().Publish(TriggerPhaseUpdate{"Z_2"});
    RunSeconds(0.25);
    EXPECT_TRUE(scenery.IsIn("Phase"));
}

TEST_F(ZonesTest, ATileKeepsTheFogItDrewAndShowsItOnlyWhileActive) {
    StartIsland();
    TemplateLibrary& templates = TheEngine.GetTemplates();
    templates.Define("Tile", R"(<Object name="Tile"><Object name="Fog1"/><Object name="Fog2"/><Object name="Fog3"/>
      <TileFogOfWarBinding fogSceneObjects="Fog1, Fog2, Fog3"/></Object>)");
    std::array<int, 3> chosen{};
    TileFogOfWarBinding* fog = nullptr;
    for (int tile = 0; tile < 300; ++tile) {
        // The pointer is overwritten in each pass, so after the loop it refers to the last tile,
        // which the checks below use.
        fog = templates.Get("Tile").Instantiate().GetComponent<TileFogOfWarBinding>();
        ++chosen[std::size_t(fog->SelectedFogObjectIndex())];
    }
    // 300 even draws over three objects average 100 each with a standard deviation of about 8.2,
    // so a margin of 30 is seldom exceeded by chance.
    for (int count : chosen) EXPECT_NEAR(count, 100, 30);

    // Read once and compared after every state change: the draw must not be repeated when the
    // state is updated, and Transparent hides the object just as Disabled does.
    const std::size_t drawn = std::size_t(fog->SelectedFogObjectIndex());
    fog->PropertyUpdated(FogOfWarState::Active);
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(fog->FogSceneObjects[index]->IsActive(), index == drawn) << index;
    fog->PropertyUpdated(FogOfWarState::Transparent);
    EXPECT_FALSE(fog->FogSceneObjects[drawn]->IsActive());
    fog->PropertyUpdated(FogOfWarState::Disabled);
    EXPECT_FALSE(fog->FogSceneObjects[drawn]->IsActive());

    // Defines the name again, so the tiles below come from the new markup. With one fog object, 0
    // is the only index that can be drawn.
    templates.Define("Tile", R"(<Object><Object name="Fog"/><TileFogOfWarBinding fogSceneObjects="Fog"/></Object>)");
    for (int tile = 0; tile < 5; ++tile)
        EXPECT_EQ(templates.Get("Tile").Instantiate().GetComponent<TileFogOfWarBinding>()->SelectedFogObjectIndex(), 0);
}

TEST_F(ZonesTest, CloudsDriftLeftAndWrapAndAWeakDeviceHasNone) {
    StartIsland();
    // Set before the tree is built, so that the service finds this level when it starts. Level 1,
    // published below, leaves it without clouds.
    Game().SharedPlayer.GetPlayer()->QualityLevel = 3;
    Build(R"(<Object><Object name="Sky"><CloudsService cloudPool="5" minSpeed="60" maxSpeed="60">
      <CloudTemplate><Object name="Cloud"><Sprite width="2"/></Object></CloudTemplate>
    </CloudsService></Object></Object>)");
    auto& sky = *Named("Sky").GetComponent<CloudsService>();
    ASSERT_EQ(sky.Clouds().size(), 5u);
    for (const auto& cloud : sky.Clouds()) {
        const glm::vec3 at = cloud.Cloud->Position();
        EXPECT_GE(at.x, CloudsService::MinStartX - 60 * FrameSeconds - 1e-3); // one frame has passed
        // MaxY is the smaller number of the two, so y runs from MaxY up to MinY.
        EXPECT_GE(at.y, CloudsService::MaxY);
        EXPECT_LE(at.y, CloudsService::MinY);
        EXPECT_LE(at.x, CloudsService::MaxX);
        // The scale follows the depth but doesn't fall below 1: a z of 40 gives 2, and a z of 10
        // gives 1 rather than 0.5.
        EXPECT_FLOAT_EQ(cloud.Cloud->LocalScale().x, std::max(at.z / 20, 1.f));
    }
    // At 60 units a second every cloud has crossed the left edge within half a second, and come back on the right.
    RunSeconds(0.5);
    for (const auto& cloud : sky.Clouds()) EXPECT_GT(cloud.Cloud->Position().x, CloudsService::MinX);

    MessageBroker::Default().Publish(PerformanceModeUpdateEvent{.QualityLevel = 1});
    RunFrames();
    for (const auto& cloud : sky.Clouds()) EXPECT_FALSE(cloud.Cloud);
    MessageBroker::Default().Publish(PerformanceModeUpdateEvent{.QualityLevel = 3});
    // No frame is run after the message, so the clouds must be made again while it is handled.
    EXPECT_EQ(sky.Clouds().size(), 5u);
    for (const auto& cloud : sky.Clouds()) EXPECT_TRUE(cloud.Cloud);
    MessageBroker::Default().Publish(PerformanceModeUpdateEvent{.QualityLevel = 4}); // the flock is kept
    int alive = 0;
    // Counts the objects under Sky instead of the pool's entries, because a flock built a second
    // time would show up here as extra children. Destroyed ones may still be listed and are
    // skipped.
    for (const GameObject* cloud : Named("Sky").Children()) alive += cloud->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(alive, 5);
}

TEST_F(ZonesTest, ButterfliesStayNearWhereTheyStartedAndTheGridBoxFollowsTheGrid) {
    StartIsland();
    // Empty has the cluster component but no butterflies; it is there to run through the same
    // frames with nothing to move.
    Build(R"(<Object>
      <Object name="Cluster"><ButterflyClusterMovement/>
        <Object name="One" at="1 2 3"/><Object name="Two" at="-1 2 0"/>
      </Object>
      <Object name="Single" at="4 1 4"><ButterflyMovement/></Object>
      <Object name="Grid"><BoxCollider/><BoxBoundsResize/></Object>
      <Object name="Empty"><ButterflyClusterMovement/></Object>
    </Object>)");
    double furthestInCluster = 0;
    double furthestAlone = 0;
    // The largest distance over all frames is kept, since the last position alone would miss a
    // butterfly that strayed and came back.
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames();
        furthestInCluster =
            std::max<double>(furthestInCluster, glm::length(Named("One").Position() - glm::vec3(1, 2, 3)));
        furthestAlone = std::max<double>(furthestAlone, glm::length(Named("Single").Position() - glm::vec3(4, 1, 4)));
    }
    EXPECT_GT(furthestInCluster, 0);
    // An offset of up to 0.1 on each axis reaches at most 0.1 times the root of 3, about 0.173.
    // The lone butterfly has 3 per axis, so about 5.196.
    EXPECT_LE(furthestInCluster, 0.1 * std::sqrt(3.0) + 1e-4);
    EXPECT_GT(furthestAlone, 0.05);
    EXPECT_LE(furthestAlone, 3 * std::sqrt(3.0) + 1e-4);

    MessageBroker::Default().Publish(HexGridSizeUpdatedEvent{.WidthX = 40, .WidthZ = 30});
    auto& box = *Named("Grid").GetComponent<BoxCollider>();
    // On x the box covers the whole width, 0 to 40. On z it is 25 deep around 10, so it runs from
    // -2.5 to 22.5 and not from 0 to 30.
    EXPECT_EQ(box.Center, glm::vec3(20, 10, 10));
    EXPECT_EQ(box.Size, glm::vec3(40, 20, 25));
}

} // namespace
} // namespace vallowyn

namespace vallowyn {
namespace {

// The island's own map: a zone's reveal lifts its fog and announces that it has played.
TEST_F(NodesTest, UnveilingAZoneLiftsItsFogAndSaysSoAtTheEnd) {
    StartIsland();
    std::vector<std::string> unveiled;
    MessageBroker::Default().Subscribe<ZoneUnveiled>(
        Owner, [&](const ZoneUnveiled& zone) { unveiled.push_back(zone.ZoneId); });
    // Takes the map from the template library instead of markup written here, so a change to that
    // map can make this test fail.
    TheEngine.GetTemplates().Get("Island/Map").Instantiate();
    RunFrames(2);
    EXPECT_TRUE(Named("ShoreFog").IsActive()); // Z_2 is still shut

    MessageBroker::Default().Publish(RevealZone{"Z_2"});
    // After 0.6 seconds neither the fog nor the announcement may have changed; after 1.6 both must
    // have, and the announcement only once.
    RunSeconds(0.6);
    EXPECT_TRUE(unveiled.empty());
    EXPECT_TRUE(Named("ShoreFog").IsActive());
    RunSeconds(1);
    EXPECT_THAT(unveiled, testing::ElementsAre("Z_2"));
    EXPECT_FALSE(Named("ShoreFog").IsActive());
    EXPECT_THAT(Sounds.Played, testing::Contains("SFX_ZoneReveal"));
}

} // namespace
} // namespace vallowyn

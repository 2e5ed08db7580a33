#include "animals/screens/AnimalCommands.h"
#include "animals/screens/AnimalRevealWatchViewModel.h"
#include "animals/screens/AnimalScreensTest.h"
#include "contracts/ui/NavigationEvents.h"
#include "engine/canvas/Canvas.h"
#include "island/map/NodeService.h"
#include "ui/shell/AnimationPool.h"
#include "ui/shell/SceneObjectMapper.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The island as the reveal needs it: the UI queue, the pool of effects, the island's common interface, the glade's
// camera anchor, and the owl standing in its placement, registered under its id as the node would register it.
class AnimalRevealTest : public AnimalScreensTest {
protected:
    void SetUp() override {
        Play();
        Island = &Build(R"(
            <Object>
              <UIQueue/>
              <AnimationPool><Animations key="AnimalRevealVFX"><Use template="Animals/RevealEffect"/></Animations>
              </AnimationPool>
              <Canvas name="Common" tag="IdleLayerCommon"/>
              <Object name="GladeAnchor" at="2 0 -3"/>
              <Object name="Placement" at="0.5 0 0.25"><Object name="Owl"><Object name="SpawnContainer" active="false"/>
              </Object></Object>
              <Object name="Watch" view="AnimalRevealWatchView"/>
            </Object>)");
        Game().Nodes.GetNode("N_Glade")->CameraAnchor = Named("GladeAnchor");
        Game().SceneObjects.Register("A_Owl", Named("Owl"));
        MessageBroker::Default().Subscribe<ZoomCameraEvent>(Owner, [this](const ZoomCameraEvent& zoom) {
            Zooms.push_back(zoom.CameraLensSize);
            // The island camera arrives after the zoom's length.
            After(Owner, zoom.ZoomDuration, zoom.OnCompleteCallback);
        });
        RunFrames(2);
    }

    bool IsInterfaceShown() { return Named("Common").GetComponent<Canvas>()->IsEnabled(); }

    // The animals whose reveals have been reported as over, in order.
    std::vector<std::string> Revealed() const {
        std::vector<std::string> animals;
        for (const auto& tags : *Tags) {
            if (tags == std::vector<std::string>{tags.front(), "AnimalReveal", "AnimalAnimationComplete"})
                animals.push_back(tags.front());
        }
        return animals;
    }

    bool WasLogged(std::string_view text) {
        return std::ranges::any_of(Logged.Entries(),
                                   [&](const LogEntry& entry) { return entry.Text.find(text) != std::string::npos; });
    }

    GameObject* Island = nullptr;
    std::vector<float> Zooms;
    std::shared_ptr<std::vector<ForceCameraToPositionEvent>> Pans = Heard<ForceCameraToPositionEvent>();
    std::shared_ptr<std::vector<UIFinished>> Finished = Heard<UIFinished>();
    std::shared_ptr<std::vector<std::vector<std::string>>> Tags = ReportedTags();
};

TEST_F(AnimalRevealTest, ANewlyCollectedAnimalIsFlownToRevealedAndLeftAwakeWithTheInterfaceBack) {
    auto navigations = Heard<ForceNavigationChangeEvent>();
    Grant("RR:G:AnimalCard:A_Owl:10");
    int wakings = 0;
    Animal("A_Owl")->VisualStatus.SubscribeToChanges(Owner, [&](AnimalVisualStatus) { ++wakings; });
    RunFrames(3);

    // The island comes to the front, its interface hides, and the camera flies in close to where the owl stands.
    EXPECT_FALSE(IsInterfaceShown());
    ASSERT_FALSE(navigations->empty());
    EXPECT_EQ(navigations->front().Target, FocusTarget::IdleLayer);
    ASSERT_EQ(Pans->size(), 1u);
    EXPECT_FLOAT_EQ(Pans->front().X, 2.5F);
    EXPECT_FLOAT_EQ(Pans->front().Z, -2.75F);
    EXPECT_FLOAT_EQ(Pans->front().TransitionTime, 1.25F);
    RunSeconds(0.3);
    EXPECT_THAT(Zooms, ElementsAre(3.0F));

    // After the zoom and a moment's pause the effect plays where the owl stands, and the owl appears, awake.
    RunSeconds(1.3);
    EXPECT_TRUE(Named("SpawnContainer").IsActive());
    EXPECT_EQ(Animal("A_Owl")->VisualStatus.Value(), AnimalVisualStatus::Idle);
    EXPECT_GE(wakings, 1); // told again, although it was awake, so that its view shows it so
    const auto* effect = Island->GetComponentInChildren<AnimationItem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Object().Position(), Named("Owl").Position());
    EXPECT_THAT(*Finished, IsEmpty());

    // The effect has its fixed length; then the camera pulls back and everything returns.
    RunSeconds(5 + 0.3 + 1.3 + 0.5);
    EXPECT_THAT(Zooms, ElementsAre(3.0F, 6.0F));
    EXPECT_FALSE(effect->Object().IsActive());
    EXPECT_TRUE(IsInterfaceShown());
    ASSERT_EQ(Finished->size(), 1u);
    EXPECT_EQ(Finished->front().Type, UIEventType::AnimalReveal);
    EXPECT_THAT(Revealed(), ElementsAre("A_Owl"));
}

// An animal whose node has no view on the island is revealed without the effect, and the presentation still ends
// with the interface back and the turn over.
TEST_F(AnimalRevealTest, AnAnimalThatTheIslandDoesNotShowIsRevealedWithoutItsEffectAndEverythingComesBack) {
    Grant("RR:G:AnimalCard:A_Fox:10");
    RunSeconds(12);

    EXPECT_TRUE(IsInterfaceShown());
    EXPECT_TRUE(Pans->empty()); // the den has no anchor to fly to
    EXPECT_EQ(Island->GetComponentInChildren<AnimationItem>(), nullptr);
    ASSERT_EQ(Finished->size(), 1u);
    EXPECT_THAT(Revealed(), ElementsAre("A_Fox"));
    EXPECT_TRUE(WasLogged("Exception: "));
}

TEST_F(AnimalRevealTest, OnlyAnAnimalThatBecomesCollectedIsPresentedEachInItsOwnTurn) {
    const struct {
        AnimalAvailability From, To;
        bool IsRevealed;
    } cases[] = {
        {AnimalAvailability::Available, AnimalAvailability::Collected, true},
        {AnimalAvailability::Unavailable, AnimalAvailability::Collected, true},
        {AnimalAvailability::Unavailable, AnimalAvailability::Available, false},
        {AnimalAvailability::Collected, AnimalAvailability::Collected, false},
        {AnimalAvailability::Unavailable, AnimalAvailability::Unavailable, false}, // the badges' recount
    };
    for (const auto& change : cases) {
        Finished->clear();
        MessageBroker::Default().Publish(NewAnimalNotificationEvent{"A_Stoat", change.From, change.To});
        RunSeconds(12);
        EXPECT_EQ(Finished->size(), change.IsRevealed ? 1u : 0u) << EnumName(change.From) << EnumName(change.To);
    }

    // Two animals of one reward take two turns, one after the other, each tagging its own animal.
    Finished->clear();
    Tags->clear();
    Grant("RR:G:AnimalCard:A_Owl:10,RR:G:AnimalCard:A_Fox:10");
    RunSeconds(4);
    EXPECT_THAT(Finished->size(), 0u);
    RunSeconds(12);
    EXPECT_EQ(Finished->size(), 2u);
    EXPECT_THAT(Revealed(), ElementsAre("A_Owl", "A_Fox"));
}

// A turn that comes for an animal that is not known, or after the watcher has gone, ends at once: the queue goes on.
TEST_F(AnimalRevealTest, ATurnThatCannotBePresentedEndsAtOnce) {
    Logged.Allow("cannot be staged");
    MessageBroker::Default().Publish(
        NewAnimalNotificationEvent{"A_Yeti", AnimalAvailability::Available, AnimalAvailability::Collected});
    RunFrames(2);
    ASSERT_EQ(Finished->size(), 1u);
    EXPECT_THAT(Revealed(), ElementsAre("A_Yeti"));

    // A reveal waits behind a turn of higher priority, and its watcher is gone by the time it comes.
    Finished->clear();
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::RewardBox});
    RunFrames();
    Grant("RR:G:AnimalCard:A_Owl:10");
    Named("Watch").Destroy();
    RunFrames();
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RewardBox});
    RunFrames(2);
    ASSERT_EQ(Finished->size(), 2u);
    EXPECT_EQ(Finished->back().Type, UIEventType::AnimalReveal);
    EXPECT_THAT(Revealed(), ElementsAre("A_Yeti", "A_Owl"));
    EXPECT_TRUE(Pans->empty());
}

} // namespace
} // namespace vallowyn

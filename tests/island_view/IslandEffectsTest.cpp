/*
 * Checks three effects that answer to messages or to being switched on: the clock that spins when
 * time is skipped, the shockwave that strikes nodes as it grows, and the animators that follow a
 * level-up. Each test sets an effect off, steps frames or seconds, and reads its pose, state or
 * counters. Timing matters throughout, since the checks are placed just before or after the end of
 * a phase.
 */
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/RewardEvents.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "engine/canvas/Image.h"
#include "engine/input/Collider.h"
#include "island_view/IslandViewTags.h"
#include "island_view/effects/IslandEffectEvents.h"
#include "island_view/effects/LevelUpEffects.h"
#include "support/EngineTest.h"
#include "support/HeardAudio.h"
#include "ui/UiTags.h"
#include "ui/shell/TimeSkippingAnimation.h"

namespace vallowyn {
namespace {

// The UI root's clock, with a limit of five turns.
class TimeSkipClock : public EngineTest {
protected:
    TimeSkipClock() : EngineTest({}) {
        RegisterUiTags(Templates().Components());
        GameObject& root = Build(R"(<Canvas><TimeSkippingAnimation image="Clock" maximumSpinCount="5"/>
                                    <Image name="Clock" size="300"/></Canvas>)");
        Clock = root.GetComponent<TimeSkippingAnimation>();
        Face = &Named("Clock");
        RunFrames();
    }

    void Skip(float seconds) { MessageBroker::Default().Publish(TimeSkipped{seconds}); }
    float Turned() const { return Face->LocalEulerAngles().z; }
    float Scale() const { return Face->LocalScale().x; }

    TimeSkippingAnimation* Clock = nullptr;
    GameObject* Face = nullptr;
    HeardAudio Sounds;
};

TEST_F(TimeSkipClock, TurnsOncePerHalfHourBegunUpToItsLimit) {
    // Half an hour is 1800 seconds and a part counts as a whole: 3601 / 1800 is just over 2 and
    // gives 3. 100000 seconds would give 56, which the limit cuts to 5.
    for (const auto& [seconds, spins] : std::vector<std::pair<float, int>>{
             {0, 0}, {100, 1}, {1800, 1}, {3600, 2}, {3601, 3}, {5 * 1800, 5}, {100000, 5}}) {
        EXPECT_EQ(Clock->SpinsFor(seconds), spins) << seconds;
    }
}

TEST_F(TimeSkipClock, PopsTurnsItsHandsThroughEveryTurnAndShrinksAway) {
    EXPECT_EQ(Scale(), 0) << "hidden between skips";
    Skip(3600);
    // The clock pops up and waits for 0.8 + 0.3 = 1.1 seconds, then turns for 2. At 2.1 it is half
    // way, and at 3.1 it has made two turns of -360, which is -720.
    RunSeconds(1.1);
    EXPECT_NEAR(Scale(), 1, 1e-3);
    RunSeconds(1);
    EXPECT_LT(Turned(), -90) << "the hands turn the long way round";
    RunSeconds(1);
    EXPECT_NEAR(Turned(), -720, 1e-2);
    EXPECT_TRUE(Clock->IsAnimating());
    // Brings the total to 3.75, just past the 3.7 seconds of the whole animation.
    RunSeconds(0.65); // 0.8 + 0.3 + 2 + 0.6 in all
    EXPECT_EQ(Scale(), 0);
    EXPECT_FALSE(Clock->IsAnimating());
}

TEST_F(TimeSkipClock, AnotherLayerHidesItAtOnceAndASecondSkipStartsOverWithItsSound) {
    Skip(1800);
    EXPECT_TRUE(Sounds.Played.empty()) << "without a producer it plays in silence";
    // The first skip came before the sound producer was injected. Of the three skips in this test
    // only the later two are heard, hence two entries at the end.
    Clock->InjectDependencies(Sounds);
    RunSeconds(0.5);
    MessageBroker::Default().Publish(NavigationContextChange{FocusTarget::MergeLayer});
    EXPECT_EQ(Scale(), 0);
    EXPECT_FALSE(Clock->IsAnimating());

    Skip(1800);
    RunSeconds(0.5);
    // A skip of 0 seconds has no turns, so its 2 seconds fall away: 0.8 + 0.3 + 0.6 = 1.7, and the
    // waits of 1.2 and 0.6 reach 1.8.
    Skip(0);
    EXPECT_EQ(Scale(), 0) << "it starts again from its hidden pose";
    RunSeconds(1.2);
    EXPECT_EQ(Turned(), 0) << "no turn, and no time for one";
    RunSeconds(0.6);
    EXPECT_FALSE(Clock->IsAnimating());
    EXPECT_THAT(Sounds.Played, testing::ElementsAre("TimeSkipActivated", "TimeSkipActivated"));
}

// A node as the wave sees it.
struct Struck final : Component, IShockwaveTarget {
    void TriggerHit() const override { ++Hits; }
    // Mutable because TriggerHit is const and still has to count.
    mutable int Hits = 0;
};

class Shockwave : public EngineTest {
protected:
    Shockwave() : EngineTest({}) {
        RegisterIslandViewTags(Templates().Components());
        // The wave starts switched off, so that a test begins one by switching it on.
        Wave.Object().SetActive(false);
        // With its centre at 3 and a radius of 0.5, the node's near side is 2.5 from the wave's
        // origin.
        Node.Object().SetPosition({3, 0, 0});
        Node.Object().AddComponent<SphereCollider>().Radius = 0.5f;
        MessageBroker::Default().Subscribe<ShockwaveFinished>(Owner, [this](const auto&) { ++Finishes; });
    }

    // Scales the wave up in equal steps with a frame after each, so that it can look for nodes at
    // each size. Grow(6) goes by 0.3 a frame, and each call starts again from small.
    void Grow(float to, int frames = 20) {
        for (int frame = 1; frame <= frames; ++frame) {
            Wave.Object().SetLocalScale(glm::vec3(to * float(frame) / float(frames)));
            RunFrames();
        }
    }

    ShockwaveRaycast& Wave = TheScene().Create("Wave").AddComponent<ShockwaveRaycast>();
    Struck& Node = TheScene().Create("Node").AddComponent<Struck>();
    int Finishes = 0;
};

TEST_F(Shockwave, StrikesEachNodeOncePerWaveAndReportsEachWavesEnd) {
    Wave.Object().SetActive(true);
    Grow(2);
    EXPECT_EQ(Node.Hits, 0) << "the wave has not reached it yet";
    Grow(6);
    // The wave sweeps over the node again without having been switched off, so it is still the
    // same wave and must not strike twice.
    Grow(6, 30);
    EXPECT_EQ(Node.Hits, 1);
    // Switching it off ends the wave and reports it at once, with no frame between. Switching it
    // on again lets it strike the same node anew.
    Wave.Object().SetActive(false);
    EXPECT_EQ(Finishes, 1);

    Wave.Object().SetActive(true);
    Grow(6);
    Wave.Object().SetActive(false);
    EXPECT_EQ(Node.Hits, 2);
    EXPECT_EQ(Finishes, 2);
}

TEST_F(Shockwave, TheTreeShowsItsReadinessAndTheSceneryFollowsItsLevelUp) {
    GameObject& scene = Build(R"(<Object>
        <VallowynAnimatorPlayerLevelUpListener quennowAnimator="Tree" vallowynAnimator="Scenery"/>
        <Object name="Tree">
            <Animator><State name="Idle"/><State name="LevelUpReady" while="levelUpReady"/><State name="LevelUp"/></Animator>
        </Object>
        <Object name="Scenery"><Animator><State name="Idle"/><State name="LevelUp"/></Animator></Object>
    </Object>)");
    (void)scene;
    RunFrames();
    Animator& tree = Get<Animator>("Tree");
    Animator& scenery = Get<Animator>("Scenery");
    // A tag other than LevelUpReady must leave the tree idle.
    MessageBroker::Default().Publish(TagsReported(TagEvent::MergeObjectMerged));
    RunFrames();
    EXPECT_TRUE(tree.IsIn("Idle"));
    MessageBroker::Default().Publish(TagsReported(TagEvent::LevelUpReady));
    RunFrames();
    EXPECT_TRUE(tree.IsIn("LevelUpReady"));

    MessageBroker::Default().Publish(VallowynLevelUpEvent{});
    RunFrames();
    EXPECT_TRUE(tree.IsIn("LevelUp"));
    // The scenery starts later than the tree: it is still idle after the first frames and has
    // followed within a further 0.25 seconds.
    EXPECT_TRUE(scenery.IsIn("Idle"));
    RunSeconds(0.25);
    EXPECT_TRUE(scenery.IsIn("LevelUp"));
}

} // namespace
} // namespace vallowyn

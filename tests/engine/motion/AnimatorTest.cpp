/*
 * Checks curves, clips, animators and particles by their effect on a small scene. A test hands
 * over a template as text, which is written into a scratch pack, opened by an engine of its own
 * and instantiated. Time then passes in one long step or in ordinary frames, and the parts'
 * positions, colours and activity are compared, along with the notes that a witness component
 * wrote. The number of listeners in the animation phase shows whether finished motion still costs
 * anything.
 */
#include "engine/motion/Animator.h"

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/motion/ClipPlayer.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A type of its own, because the process hands out its shared objects by type.
struct Diary {
    std::vector<std::string> Lines;
};

// Writes down what a clip tells it, and when its object is switched.
class Witness final : public Component {
public:
    static void Describe(Fields<Witness>& fields) { fields.Command("Note", &Witness::Note); }

private:
    void Note(const std::string& text) { Process::Get<Diary>().Lines.push_back(text); }
    void OnEnabled() override { Note(Object().Name() + " on"); }
    void OnDisabled() override { Note(Object().Name() + " off"); }
};

class Motion : public LoopTest {
protected:
    // The template must be in the pack before the engine opens it, and Witness must be registered
    // before the template is used. The library belongs to the engine held in Game, so the
    // reference lasts no longer than that.
    TemplateLibrary& Open(std::string_view xml) {
        Pack.Write("templates/Subject.xml", xml);
        Game.emplace(std::vector{Pack.Path()});
        Game->GetTemplates().Components().Add<Witness>("Witness");
        return Game->GetTemplates();
    }

    template <class T>
    T& Make(std::string_view xml) {
        Root = &Open(xml).Get("Subject").Instantiate();
        // Building the scene already makes witnesses write "on", so the notes are cleared to leave
        // just what the test brings about.
        Notes().clear();
        return *Root->GetComponentInChildren<T>();
    }

    // Cheer lasts 1 second and moves Body up by 10 at an even pace, which makes the heights below
    // easy to foretell. Exit names no trigger and is asked for by its own name. North and South
    // share the trigger Look, and the number Sector decides between them.
    Animator& MakeAnimal() {
        return Make<Animator>(R"xml(
            <Object with="Witness">
              <Sprite name="Body"/>
              <Object name="Snore" active="false"/>
              <Animator>
                <State name="Idle"/>
                <State name="Sleep" while="sleep" loop="true">
                  <Track target="Snore" active="true" y="0: 0, 1: 1"/>
                </State>
                <State name="Cheer" on="celebrate" next="Idle" onEnd="Note(cheered)">
                  <Track target="Body" ease="linear" y="0: 0, 1: 10"/>
                </State>
                <State name="Exit" blend="1"><Track target="Body" ease="linear" y="0: 0, 1: 0" alpha="0"/></State>
                <State name="North" on="Look" when="Sector = 1" from="Idle"/>
                <State name="South" on="Look" when="Sector = 2" from="Idle"/>
              </Animator>
            </Object>)xml");
    }

    GameObject& Part(std::string_view name) const { return *Root->FindDescendant(name); }
    static std::vector<std::string>& Notes() { return Process::Get<Diary>().Lines; }
    // Takes all the seconds in a single frame, unlike RunSeconds, which lets tests put several
    // events into one step.
    static void Pass(double seconds) { Loop().Step(seconds); }
    static std::size_t AnimatingCount() { return Loop().On(FramePhase::Animation).ListenerCount(); }

    ScratchFolder Pack;
    std::optional<Engine> Game;
    GameObject* Root = nullptr;
};

TEST(Curves, HoldTheirEndsAndEaseIntoEachKey) {
    // The ease written at a key shapes the way into that key. At 3, halfway from 2 to 4, outQuad
    // has covered 0.75 of the way from 20 to 0, which gives 5. Before the first key and after the
    // last, the end values hold.
    const Curve curve = Curve::FromText("1: 10, 2: 20, 4: 0 outQuad");
    for (const auto& [time, value] : {std::pair(0.f, 10.f), {1.5f, 15}, {2, 20}, {3, 5}, {9, 0}})
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    EXPECT_EQ(Curve::FromText(curve.ToText()).Evaluate(3), 5);
    // In turn: a time used twice, values without times, an unknown ease, a value that is no
    // number, and a value left out.
    for (const char* wrong : {"1: 0, 1: 1", "0, 1", "0: 1 wobbly", "0: high", "0:"})
        EXPECT_THROW(Curve::FromText(wrong), ValueError) << wrong;
}

TEST_F(Motion, AMistakeInAClipIsReportedWithItsLine) {
    const auto problems = Open(R"xml(<Object><Clip>
                                       <Track target="Nobody"/>
                                       <Track scale="0: 1 wobbly"/>
                                       <Call do="Nothing"/>
                                     </Clip></Object>)xml")
                              .Check("Subject");
    // One mistake does not hide the next: each of the three is reported with its own line.
    EXPECT_THAT(problems, ElementsAre(HasSubstr("xml:2:"), HasSubstr("xml:3:"), HasSubstr("xml:4:")));
}

TEST_F(Motion, OneLongFrameSkipsNoCallAndNoSwitch) {
    auto& clip = Make<ClipPlayer>(R"xml(
        <Object with="Witness">
          <Object name="Wave" active="false" with="Witness"/>
          <Clip onEnd="Note(end)">
            <Call at="0.3" do="Note(late)"/>
            <Track target="Wave" active="0: false, 0.1: true, 0.5: false" scale="0.1: 0, 0.5: 9"/>
            <Call do="Note(first)"/>
          </Clip>
        </Object>)xml");
    clip.Play();
    Pass(10);

    // The calls and switches all fall into one frame, and still come in the order of their times,
    // 0, 0.1, 0.3, 0.5 and the end, not in the order they are written.
    EXPECT_THAT(Notes(), ElementsAre("first", "Wave on", "late", "Wave off", "end"));
    EXPECT_EQ(Part("Wave").LocalScale(), glm::vec3(9));
    EXPECT_EQ(AnimatingCount(), 0u);
}

TEST_F(Motion, ALoopPlaysFromAnyTimeAndPausesWhileDisabled) {
    auto& clip = Make<ClipPlayer>(R"xml(
        <Canvas with="Witness">
          <Box name="Wing" size="10" anchor="top"/>
          <Clip loop="true" autoplay="true">
            <Track target="Wing" ease="linear" x="0: 0, 2: 20" alpha="0: 1, 2: 0"/>
            <Call at="0.25" do="Note(flap)"/>
          </Clip>
        </Canvas>)xml");
    const RectTransform& wing = *Part("Wing").Rect();
    // Starting at 1.5 does not make up for the call at 0.25 that lies before it. Of the 2 seconds,
    // 1.5 put the wing at 15.
    clip.PlayFrom(1.5f);
    EXPECT_EQ(wing.AnchoredPosition(), glm::vec2(15, 0));

    clip.SetEnabled(false);
    // The clip is disabled, so these seconds must not count. Afterwards 1.5 + 3 = 4.5 is 0.5 into
    // the third round: 5 across and an alpha of 0.75, with flaps at 2.25 and 4.25.
    Pass(0.75);
    clip.SetEnabled(true);
    Pass(3);
    EXPECT_EQ(wing.AnchoredPosition(), glm::vec2(5, 0));
    EXPECT_EQ(wing.Attached().Group->Alpha(), 0.75f);
    EXPECT_THAT(Notes(), ElementsAre("flap", "flap"));
}

TEST_F(Motion, ATriggeredStateIsSeenFromItsAskingToItsEndAndThenCostsNothing) {
    Animator& animator = MakeAnimal();
    RunFrames(2);
    EXPECT_EQ(AnimatingCount(), 0u);

    animator.SetTrigger("unknown");
    EXPECT_FALSE(animator.IsInTransition());
    animator.SetTrigger("celebrate");
    // Seen at once, before a frame has run, so that code which sets a trigger and then waits for
    // the transition to end does not slip through.
    EXPECT_TRUE(animator.IsInTransition());
    Pass(0.5);
    EXPECT_EQ(Part("Body").LocalPosition().y, 5);
    // Far more time than Cheer needs, yet it stays at its end for this frame and gives way to Idle
    // only in the next.
    Pass(7);
    EXPECT_TRUE(animator.IsIn("Base Layer.Cheer"));
    EXPECT_EQ(animator.NormalizedTime(), 1);

    RunFrames();
    EXPECT_TRUE(animator.IsIn("Idle"));
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(AnimatingCount(), 0u);
}

TEST_F(Motion, AHeldStateGivesWayComesBackAndLeavesNothingBehind) {
    Animator& animator = MakeAnimal();
    animator.SetBool("sleep", true);
    Pass(0.25);
    EXPECT_TRUE(Part("Snore").IsActive());

    const Task<> cheering = PlayThrough(Owner, animator, "Cheer");
    Pass(0.5);
    // Snore was switched on by Sleep's track, and leaving Sleep has to put it back.
    EXPECT_FALSE(Part("Snore").IsActive());
    EXPECT_TRUE(cheering.IsPending());
    Await(cheering);
    RunFrames();
    // Cheer names Idle as its next state, but "sleep" is still set, so the animator ends up in
    // Sleep again.
    EXPECT_TRUE(animator.IsIn("Sleep"));

    animator.SetBool("sleep", false);
    RunFrames();
    EXPECT_TRUE(animator.IsIn("Idle"));
    EXPECT_FALSE(Part("Snore").IsActive());
}

TEST_F(Motion, AStateThatIsCutShortStillMakesItsCallsAndTheNextBlendsFromWhatWasSeen) {
    Animator& animator = MakeAnimal();
    animator.Play("Cheer");
    Pass(0.5);
    animator.SetTrigger("Exit");
    Pass(0.5);

    // Cheer was stopped halfway, and its onEnd call was made all the same.
    EXPECT_THAT(Notes(), ElementsAre("cheered"));
    // Body was at 5 when Exit began. Halfway through the blend of 1 second towards 0 it must be at
    // 2.5, without a jump.
    EXPECT_NEAR(Part("Body").LocalPosition().y, 2.5, 1e-4);
}

TEST_F(Motion, ATriggerWaitsUntilAStateMayTakeItUnlessItIsReset) {
    Animator& animator = MakeAnimal();
    animator.SetTrigger("Exit");
    animator.ResetTrigger("Exit");
    animator.Play("Cheer");
    // Look can be taken from Idle only, so it waits while Cheer plays. Sector is set after the
    // trigger and still decides, because the condition is looked at when the trigger is taken.
    animator.SetTrigger("Look");
    animator.SetInteger("Sector", 2);
    Pass(0.5);
    EXPECT_TRUE(animator.IsIn("Cheer"));
    RunSeconds(1);
    EXPECT_TRUE(animator.IsIn("South"));
}

TEST_F(Motion, AnAnimatorStartsOverWhenItsObjectReturns) {
    Animator& animator = MakeAnimal();
    animator.Play("Cheer");
    animator.Play("Exit");
    Pass(2);
    const auto& body = *Part("Body").GetComponent<SpriteRenderer>();
    EXPECT_EQ(body.GetColor().A, 0);

    // Switching the object off and on must undo what the states left behind, the alpha of 0
    // included, and not just return to the first state.
    Root->SetActive(false);
    Root->SetActive(true);
    EXPECT_TRUE(animator.IsIn("Idle"));
    EXPECT_EQ(body.GetColor().A, 1);
    EXPECT_EQ(Part("Body").LocalPosition().y, 0);
}

TEST_F(Motion, ACallMayPlayAnotherStateAndAWaitEndsWithTheAnimator) {
    auto& animator = Make<Animator>(R"xml(
        <Object><Animator>
          <State name="Open" seconds="1"><Call at="0.5" do="Play(Stay)"/></State>
          <State name="Stay" seconds="100"/>
        </Animator></Object>)xml");
    RunSeconds(0.6);
    EXPECT_TRUE(animator.IsIn("Stay"));

    const Task<> waiting = PlayThrough(Owner, animator, "Stay");
    // Stay would last 100 seconds. Destroying the animator must end the wait as a success, or
    // whoever waits for it would hang.
    Root->Destroy();
    RunFrames(2);
    EXPECT_EQ(waiting.Status(), TaskStatus::Succeeded);
}

TEST_F(Motion, ABurstOnACanvasIsDrawnStopsNoPointerAndReusesItsParticles) {
    auto& sparks = Make<ParticleSystem>(R"xml(
        <Canvas><Particles name="Sparks" sprite="⭐" burst="5" size="40 80" life="0.5 1" speed="10 20"/></Canvas>)xml");
    // Five frames and a second outlast the longest life of 1, so no particle is left when the
    // second burst starts. Five children at the end, and not ten, show that the second burst used
    // the first one's objects.
    for (int round = 0; round < 2; ++round) {
        sparks.Play();
        RunFrames(5);
        EXPECT_EQ(Game->Frame().Quads().size(), 5u);
        EXPECT_TRUE(Game->GetInput().RayCastUi(Screen::ReferenceSize / 2.f).empty());
        RunSeconds(1);
        EXPECT_TRUE(Game->Frame().Quads().empty());
    }
    EXPECT_EQ(Part("Sparks").Children().size(), 5u);
    EXPECT_EQ(AnimatingCount(), 0u);
}

TEST_F(Motion, AStreamInTheWorldKeepsItsRateAndVanishesWithItsObject) {
    auto& smoke = Make<ParticleSystem>(R"xml(
        <Particles sprite="☁" autoplay="true" rate="10" life="2" speed="1" spread="0"/>)xml");
    // At 10 a second, ten particles have come by 1.05 seconds, and with a life of 2 none has gone.
    // The first appeared at about 0.1 and has risen for 0.95 seconds at a speed of 1.
    RunSeconds(1.05);
    EXPECT_EQ(smoke.AliveCount(), 10);
    EXPECT_NEAR(Root->GetComponentInChildren<SpriteRenderer>()->Object().Position().y, 0.95, 0.03);

    Root->SetActive(false);
    EXPECT_EQ(smoke.AliveCount(), 0);
}

} // namespace
} // namespace vallowyn

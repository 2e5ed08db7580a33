/*
 * Plays tween plans on one object of an engine's scene and checks, after exact steps of time,
 * where it stands and which callbacks ran. A plan only describes motion: Play ties it to Owner,
 * and from then on Pass advances it by hand. Callbacks made by Note write into Notes, so their
 * order can be compared.
 */
#include "engine/motion/Tween.h"

#include "engine/Engine.h"
#include "engine/canvas/Image.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class Tweens : public LoopTest {
protected:
    // Linear, so the position follows from time alone: from 0 to 10 in one second, X is 5 after
    // half of it.
    TweenPlan Slide(float to, float seconds) { return Tween::LocalMoveX(Thing, to, seconds).SetEase(Ease::Linear); }
    float X() const { return Thing.LocalPosition().x; }
    std::function<void()> Note(std::string text) {
        return [this, text] { Notes.push_back(text); };
    }
    static void Pass(double seconds) { Loop().Step(seconds); }

    Engine TheEngine{{}};
    GameObject& Thing = TheEngine.GetScene().Create("Thing");
    std::vector<std::string> Notes;
};

TEST(Eases, RunFromStartToEndWithoutAJump) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Step is a jump by nature. For the others 0.04 per 1/2000 allows a slope of up to 80.
        if (ease == Ease::Step) continue;
        for (int step = 0; step < 2000; ++step)
            ASSERT_NEAR(Eased(ease, step / 2000.f), Eased(ease, (step + 1) / 2000.f), 0.04) << EnumName(ease) << step;
    }
    // 1 - (1 - 0.5)² = 0.75.
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

TEST_F(Tweens, StepsStartFromWhereTheLastOneEndedAndJoinWhatWasAppendedLast) {
    Image& image = TheEngine.GetScene().Create("Icon").AddComponent<Image>();
    Slide(10, 1)
        .AppendInterval(2)
        .Join(Tween::Fade(image, 0, 1))
        .AppendCallback(Note("waited"))
        .Append(Slide(30, 1))
        .OnComplete(Note("done"))
        .Play(Owner);

    // The joined fade starts with the interval at 1 s, so it is half done; OutQuad covers 0.75 of
    // the way by then, which leaves an alpha of 0.25.
    Pass(1.5);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(image.GetColor().A, 0.25f);
    // At 3.5 s the second slide is halfway from 10, not from 0, to 30.
    Pass(2);
    EXPECT_EQ(X(), 20);
    EXPECT_THAT(Notes, ElementsAre("waited"));
    Pass(0.5);
    EXPECT_THAT(Notes, ElementsAre("waited", "done"));
}

TEST_F(Tweens, OneLongFrameSkipsNoCallback) {
    TweenPlan plan = Tween::Sequence().OnStart(Note("start")).OnComplete(Note("done"));
    plan.Append(Slide(1, 0.1f).OnComplete(Note("a"))).AppendInterval(0.7f).Append(Slide(2, 0.3f).OnComplete(Note("b")));
    // A round lasts 1.1 s, so both end within the one step below. The inner callbacks run in each
    // round, the plan's own once.
    plan.SetLoops(2).Play(Owner);

    Pass(60);

    EXPECT_THAT(Notes, ElementsAre("start", "a", "b", "a", "b", "done"));
    EXPECT_EQ(X(), 2);
}

TEST_F(Tweens, AYoyoRetracesItsStepsAndARestartJumpsBack) {
    const TweenPlan there = Slide(10, 1).Append(Slide(30, 1));
    // SetLoops changes the plan it is called on, so a copy is played.
    const Tween yoyo = TweenPlan(there).SetLoops(2, LoopMode::Yoyo).Play(Owner);
    for (const float expected : {5, 10, 20, 30, 20, 10, 5, 0}) {
        Pass(0.5);
        EXPECT_EQ(X(), expected);
    }
    EXPECT_FALSE(yoyo.IsActive());

    TweenPlan(there).SetLoops(TweenPlan::Forever).Play(Owner);
    Pass(1.5);
    // 2.5 s in, the second round is half a second old: 5 means it started from 0 again, not from
    // 30.
    Pass(1);
    EXPECT_EQ(X(), 5);
}

TEST_F(Tweens, CanBePausedKilledAndCompleted) {
    const TweenPlan plan = Slide(10, 1).AppendCallback(Note("step")).OnComplete(Note("done"));
    Tween tween = plan.Play(Owner);
    tween.Pause();
    Pass(5);
    tween.Resume();
    Pass(0.5);
    tween.Kill();
    // A killed tween ignores Complete: X stays at 5 and no callback runs.
    tween.Complete();
    Pass(5);
    EXPECT_EQ(X(), 5);
    EXPECT_TRUE(Notes.empty());

    plan.Play(Owner).Complete();
    EXPECT_EQ(X(), 10);
    EXPECT_THAT(Notes, ElementsAre("step", "done"));
}

TEST_F(Tweens, ACallbackMayCompleteItsTweenEndItsOwnerOrThrow) {
    // Declared first because a callback captures it by reference; Play's result must be assigned
    // before that callback runs.
    Tween tween;
    tween = Tween::Sequence()
                .AppendCallback([] { throw std::runtime_error("oops"); })
                .AppendCallback([&] { tween.Complete(); })
                .Append(Slide(10, 9))
                .OnComplete(Note("done"))
                .Play(Owner);
    RunFrames();
    EXPECT_TRUE(Logged.Saw("oops"));
    EXPECT_EQ(X(), 10);

    Tween::Sequence()
        .AppendCallback([&] { Owner.EndScope(); })
        .Append(Slide(0, 0))
        .OnComplete(Note("late"))
        .Play(Owner);
    RunFrames(2);
    EXPECT_EQ(X(), 10);
    EXPECT_THAT(Notes, ElementsAre("done"));
}

TEST_F(Tweens, EndWithTheirTargetButAFiniteSequenceStillReports) {
    const Tween single = Slide(10, 1).OnComplete(Note("single")).Play(Owner);
    const Tween endless = Slide(10, 1).Append(Slide(0, 1)).SetLoops(TweenPlan::Forever).Play(Owner);
    Slide(10, 1).Append(Slide(0, 1)).OnComplete(Note("sequence")).Play(Owner);
    Pass(0.5);

    // Only the finite sequence runs on to its end without its target; an endless one would never
    // end by itself.
    Thing.Destroy();
    RunSeconds(2);

    EXPECT_FALSE(single.IsActive());
    EXPECT_FALSE(endless.IsActive());
    EXPECT_THAT(Notes, ElementsAre("sequence"));
}

TEST_F(Tweens, RotateTheShortWayAndLastEvenWhenThatIsNoWay) {
    const Tween spins = Tween::LocalRotate(Thing, {0, 0, -720}, 2).Play(Owner);
    Pass(1);
    EXPECT_TRUE(spins.IsActive());
    EXPECT_NEAR(Thing.TransformPoint({1, 0, 0}).x, 1, 1e-5);
    spins.Kill();

    // The short way to 270 degrees is -90, so halfway is -45 and y is -0.707; the long way would
    // give +0.707.
    Tween::LocalRotate(Thing, {0, 0, 270}, 2).SetEase(Ease::Linear).Play(Owner);
    Pass(1);
    EXPECT_NEAR(Thing.TransformPoint({1, 0, 0}).y, -std::sqrt(0.5), 1e-5);
}

TEST_F(Tweens, APunchSwingsOutAndComesBack) {
    Tween::PunchScale(Thing, glm::vec3(1), 1, 2).Play(Owner);
    Pass(0.25);
    EXPECT_FLOAT_EQ(Thing.LocalScale().x, 2);
    Pass(0.5);
    EXPECT_LT(Thing.LocalScale().x, 1);
    Pass(0.25);
    EXPECT_EQ(Thing.LocalScale(), glm::vec3(1));
}

} // namespace
} // namespace vallowyn

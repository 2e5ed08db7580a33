/*
 * Checks two bindings that animate an image when a trigger of the view model fires: one scales and
 * fades it, the other tilts it. A test shows the image with its binding, sets Pulse on the model,
 * lets seconds pass and reads the pose.
 */
#include "engine/canvas/Image.h"
#include "island_view/IslandViewTags.h"
#include "support/UiTest.h"

namespace vallowyn {
namespace {

// Fires one signal, for the glow and the wiggle to follow.
class Signal final : public ViewModelBase {
public:
    static void Describe(Fields<Signal>& fields) { fields.Base<ViewModelBase>().Trigger("Pulse", &Signal::Pulse); }

    Trigger Pulse;
};

class EffectBindings : public UiTest {
protected:
    EffectBindings() { RegisterIslandViewTags(Tags()); }

    // A new model is made on each call, so Pulse must be set after Show, on the model that the new
    // image is bound to.
    GameObject& Show(const std::string& bindings) {
        Model = MakeViewModel<Signal>();
        ShowBound(Model, R"(<Image name="Glow" size="100" color="#FFFFFF">)" + bindings + "</Image>");
        return Named("Glow");
    }

    std::shared_ptr<Signal> Model;
};

TEST_F(EffectBindings, AGlowPulsesOutAndFadesOnceAndAYoyoComesBackTheWayItWent) {
    GameObject& once = Show(R"(<LevelUpEffectBinding path="Pulse" image="Glow" loops="1"/>)");
    Model->Pulse.Set();
    RunSeconds(0.95);
    EXPECT_NEAR(once.LocalScale().x, 1.1f, 1e-3);
    EXPECT_NEAR(Get<Image>("Glow").GetColor().A, 0, 1e-3);

    // The first image has to go before the second is shown, since both are called Glow and are
    // looked up by that name.
    TheScene().DestroyAll();
    GameObject& twice = Show(R"(<LevelUpEffectBinding path="Pulse" image="Glow" loops="2"/>)");
    Model->Pulse.Set();
    RunSeconds(0.9);
    EXPECT_NEAR(twice.LocalScale().x, 1.1f, 1e-3) << "the end of the way out";
    // One way takes about 0.9 seconds, so 0.9 + 0.95 = 1.85 is past the end of two.
    RunSeconds(0.95);
    EXPECT_NEAR(twice.LocalScale().x, 1, 1e-3) << "and back";
    EXPECT_NEAR(Get<Image>("Glow").GetColor().A, 1, 1e-3);
}

TEST_F(EffectBindings, AWiggleRunsTwiceAndEndsTilted) {
    GameObject& hint = Show(R"(<WiggleBinding path="Pulse"/>)");
    Model->Pulse.Set();
    RunSeconds(0.7);
    EXPECT_NEAR(hint.LocalEulerAngles().z, 10, 1e-2);
    RunSeconds(1);
    EXPECT_NEAR(hint.LocalEulerAngles().z, 10, 1e-2);
    EXPECT_NE(hint.LocalEulerAngles().z, 0) << "it stays tilted as a hint";
}

} // namespace
} // namespace vallowyn

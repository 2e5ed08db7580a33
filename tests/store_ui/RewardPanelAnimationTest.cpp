/*
 * Plays the panel animations of the reward flow in a real scene and samples them at chosen
 * moments. Setting Ping starts an animation, running frames or seconds moves it on, and the
 * panel's alpha and scale and its parts' positions and active flags show how far it is.
 */
#include "engine/canvas/Canvas.h"
#include "store_ui/StoreUiTags.h"
#include "store_ui/chest/RewardChestBindings.h"
#include "support/UiTest.h"
#include "ui/ProbeViewModel.h"

namespace vallowyn {
namespace {

// A page panel of the reward flow under a view model whose Ping stands for the flow's next-reward trigger.
class RewardPanelAnimationTest : public UiTest {
protected:
    // The binding tags must be known before ShowPanel hands over markup that uses them.
    RewardPanelAnimationTest() { RegisterStoreUiTags(Tags()); }

    void ShowPanel(const std::string& binding) {
        ShowBound(Probe, R"(<Box name="Panel" size="600 400">)" + binding +
                             R"(<Box name="Left" size="100" at="-200 0"/><Box name="Right" size="100" at="200 0"/>
                                <Box name="Top" size="100" at="0 150"/></Box>)");
    }

    float Alpha() { return Get<CanvasGroup>("Panel").Alpha(); }
    float Scale() { return Named("Panel").LocalScale().x; }

    ProbeViewModel::Ptr Probe = ProbeViewModel::Named("Flow");
};

TEST_F(RewardPanelAnimationTest, EachNewRewardPopsThePanelInAndThenItsSidePart) {
    ShowPanel(
        R"(<RewardPanelAnimationBinding path="Ping" animationDurationInSeconds="0.3" left="Left" right="Right"/>)");
    Probe->Ping.Set();
    RunFrames();
    EXPECT_LT(Alpha(), 0.2f);
    EXPECT_FALSE(Named("Right").IsActive());
    // The side part starts from the panel's middle, x = 0, and later slides out to its own place
    // at -200.
    EXPECT_NEAR(Named("Left").LocalPosition().x, 0, 1);

    // 0.4 seconds outlast the pop of 0.3; the side parts get the 0.6 that follow.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1);
    RunSeconds(0.6);
    EXPECT_NEAR(Named("Left").LocalPosition().x, -200, 1);
    EXPECT_TRUE(Named("Right").IsActive());

    // The next reward starts over from nothing.
    Probe->Ping.Set();
    RunFrames();
    EXPECT_LT(Alpha(), 0.2f);
}

TEST_F(RewardPanelAnimationTest, APanelWithoutADurationStaysHiddenAndTheAnimalsTopComesLast) {
    ShowPanel(R"(<RewardPanelAnimationBinding path="Ping" animationDurationInSeconds="0"/>)");
    Probe->Ping.Set();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0);

    // Both panels have the same name and are looked up by it, so the first has to go.
    TheScene().DestroyAll();
    RunFrames();
    ShowPanel(R"(<AnimalPanelAnimationBinding path="Ping" animationDurationInSeconds="0.3" top="Top"/>)");
    Probe->Ping.Set();
    RunFrames();
    EXPECT_FALSE(Named("Top").IsActive());
    RunSeconds(0.5);
    EXPECT_TRUE(Named("Top").IsActive());
}

} // namespace
} // namespace vallowyn

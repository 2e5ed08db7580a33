/*
 * Checks how the toggle binding moves between two pages when the view model's tab index changes,
 * and how it resets their scrolling when readiness changes. The fixture binds a small probe to
 * markup with two tabs and two pages; a test then sets the probe's properties, lets time run and
 * reads the state of the pages.
 */
#include "engine/canvas/Canvas.h"
#include "engine/controls/Button.h"
#include "engine/controls/ScrollView.h"
#include "impact/screens/CarbonImpactToggleBinding.h"
#include "impact/screens/ImpactTags.h"
#include "support/UiTest.h"

namespace vallowyn {
namespace {

// The two members of the Global Impact form that the toggle follows.
class TabsProbe final : public ViewModelBase {
public:
    // The binding finds the properties by these names, so they must match the path in the markup
    // and the name it follows for readiness.
    static void Describe(Fields<TabsProbe>& fields) {
        fields.Base<ViewModelBase>()
            .Property("ActiveTabIndex", &TabsProbe::ActiveTabIndex)
            .Property("IsReady", &TabsProbe::IsReady);
    }

    IntProperty ActiveTabIndex{0};
    BoolProperty IsReady{false};
};

class CarbonImpactToggleTest : public UiTest {
protected:
    CarbonImpactToggleTest() {
        // The tags must be registered before the markup below is read, since it uses the binding
        // as an element.
        RegisterImpactTags(Tags());
        ShowBound(Probe, R"(
            <Row><Box name="TreeTab" with="Button" size="200 120"/><Box name="ImpactTab" with="Button" size="200 120"/></Row>
            <Box name="Pages" size="1000 800">
              <CarbonImpactToggleBinding path="ActiveTabIndex" ladderLevelTab="TreeTab" globalImpactTab="ImpactTab"
                                         ladderLevelAnchor="LadderPage" globalImpactAnchor="ImpactPage"
                                         ladderLevelCanvas="LadderPage" globalImpactCanvas="ImpactPage"
                                         targetAnchor="Pages"/>
              <Column name="LadderPage" alpha="1">
                <Scroll name="Ladder" size="1000 800"><Box height="4000"/></Scroll>
              </Column>
              <Column name="ImpactPage" alpha="0">
                <Scroll name="Impact" size="1000 800"><Box height="4000"/></Scroll>
              </Column>
            </Box>)");
        // Lets the opening settle, so that each test starts with no fade under way.
        RunSeconds(0.5);
    }

    // A page in the middle of a fade does not count as shown, because its alpha must be exactly 1.
    bool Shows(std::string_view page) {
        return Named(page).IsActive() && Get<CanvasGroup>(page).Alpha() == 1 && Get<CanvasGroup>(page).Interactable;
    }

    std::shared_ptr<TabsProbe> Probe = MakeViewModel<TabsProbe>();
};

TEST_F(CarbonImpactToggleTest, TheTabsCrossFadeTheTwoPagesAndTheDailyTabLeavesThemAsTheyAre) {
    EXPECT_TRUE(Shows("LadderPage"));
    EXPECT_FALSE(Named("ImpactPage").IsActive());

    // Index 2 is the impact page and 1 the ladder page; 0 is the daily tab, which has no page
    // here.
    Probe->ActiveTabIndex.Set(2);
    RunSeconds(0.5);
    EXPECT_TRUE(Shows("ImpactPage"));
    EXPECT_FALSE(Named("LadderPage").IsActive());
    EXPECT_TRUE(Get<Button>("ImpactTab").IsInteractable());
    EXPECT_TRUE(Get<Button>("TreeTab").IsInteractable());

    Probe->ActiveTabIndex.Set(0);
    RunSeconds(0.5);
    // The binding takes note of the daily tab, yet the page shown last stays.
    EXPECT_TRUE(Shows("ImpactPage"));
    EXPECT_EQ(Get<CarbonImpactToggleBinding>("Pages").ActiveTab(), GlobalImpactFormTabs::DailyTasks);

    Probe->ActiveTabIndex.Set(1);
    RunSeconds(0.5);
    EXPECT_TRUE(Shows("LadderPage"));
    EXPECT_FALSE(Named("ImpactPage").IsActive());
}

TEST_F(CarbonImpactToggleTest, EachChangeOfReadinessScrollsBothPagesToTheTopAMomentLater) {
    ScrollView& ladder = Get<ScrollView>("Ladder");
    // Zero is the bottom of the scrolled content and 1 its top, so the reset is visible as a jump
    // from 0 to 1.
    ladder.SetNormalizedPosition({0, 0});
    RunFrames();
    Probe->IsReady.Set(true);
    RunSeconds(0.05);
    // The reset must wait: nothing has moved after 0.05 seconds, and it is done by 0.15.
    EXPECT_EQ(ladder.NormalizedPosition().y, 0);
    RunSeconds(0.1);
    EXPECT_EQ(ladder.NormalizedPosition().y, 1);
}

} // namespace
} // namespace vallowyn

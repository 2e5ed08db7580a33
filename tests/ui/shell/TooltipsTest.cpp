/*
 * Raises tooltips by tapping boxes or by publishing requests, and looks at the single bubble that
 * the system keeps. A request names a kind, whose settings template gives the width and the header
 * colour, and a target, which the bubble's tail points at. Button actions arrive separately, as
 * messages matched by id, and may come before or after the bubble opens. The last test leaves the
 * bubble out and checks how bindings fill the request.
 */
#include "ui/shell/Tooltips.h"

#include "base/reactive/MessageBroker.h"
#include "engine/canvas/Label.h"
#include "support/AudibleUiTest.h"

namespace vallowyn {
namespace {

class Tooltips : public AudibleUiTest {
protected:
    // The members are set up before this body runs, so the tooltip layer exists by the time the
    // boxes are shown. Tulip asks for a plain bubble, Seed for one with a button, and Elsewhere
    // for none, which makes it the place to tap outside.
    Tooltips() {
        Texts.Table = {{"LOC_TULIP", "Tulip"}, {"LOC_TULIP_INFO", "Merge two to grow a rose."}, {"LOC_PLANT", "Plant"}};
        Show(R"(
            <Box name="Tulip" size="160" anchor="center" fill="well" with="Button" onClick="Show">
              <ShowTooltip titleKey="LOC_TULIP" descriptionKey="LOC_TULIP_INFO"/>
            </Box>
            <Box name="Seed" size="160" anchor="bottom-left" at="40 400" fill="well" with="Button" onClick="Show">
              <ShowTooltip source="withButton" type="spawnerRewardItem" titleKey="LOC_TULIP"
                           tooltipButtonTextKey="LOC_PLANT" tooltipButtonId="Plant"/>
            </Box>
            <Box name="Elsewhere" size="160" anchor="top-left" fill="well"/>)");
    }

    GameObject* Bubble() const { return System.CurrentNotification(); }
    // Needs a bubble on screen and a Label under the given name, as neither is checked.
    std::string BubbleText(std::string_view name) const {
        return Bubble()->FindDescendant(name)->GetComponent<Label>()->Text();
    }

    // Asks for a bubble of a width fixed by its settings, with its middle at `at` before it is kept in the canvas.
    void AskAt(glm::vec2 at, float width) {
        // The settings have to be in place before the request is published, and each call replaces
        // the width of the one before.
        Templates().Define(
            "TooltipSettings/TileTypeTooltipSettings",
            fmt::format("<Object><TooltipTypeSetting autoWidth='false' fixedWidth='{}'/></Object>", width));
        // The target is 160 high and sits in the middle of the canvas, so its top edge is 80 above
        // that middle. Taking 80 off the offset makes `at` count from the canvas's middle.
        RectTransform& target = *Named("Tulip").Rect();
        MessageBroker::Default().Publish(ShowTooltipRequest{.Target = target,
                                                            .Source = TooltipTemplateSource::WithButton,
                                                            .Type = TooltipType::TileType,
                                                            .Title = "LOC_TULIP",
                                                            .Offset = at - glm::vec2(0, 80),
                                                            .ButtonId = "Plant"});
        RunFrames(3);
    }

    // System and Canvas are both read from this object, so it has to stay declared before them.
    GameObject& Layer = Templates().Get("Shell/Tooltips").Instantiate();
    TooltipSystem& System = *Layer.GetComponentInChildren<TooltipSystem>();
    glm::vec2 Canvas = Layer.Rect()->Size();
};

TEST_F(Tooltips, OneBubbleAtATimeWhichTheNextRequestTimeATapOutsideOrACloseRemoves) {
    Tap("Tulip");
    GameObject* first = Bubble();
    Tap("Seed");
    ASSERT_TRUE(Bubble());
    // The first bubble may already be destroyed, so its pointer is only compared and not followed.
    EXPECT_NE(Bubble(), first);
    EXPECT_EQ(Layer.GetComponentsInChildren<TooltipView>().size(), 1u);

    Tap("Tulip");
    RunSeconds(1);
    ASSERT_TRUE(Bubble());
    EXPECT_EQ(BubbleText("Title"), "Tulip");
    EXPECT_EQ(BubbleText("Description"), "Merge two to grow a rose.");
    EXPECT_EQ(Bubble()->GetComponent<CanvasGroup>()->Alpha(), 1);
    // A tap on the bubble itself does not count as outside and leaves it open.
    TapAt(CenterOf("Title"));
    EXPECT_TRUE(Bubble());
    // Together with the second before, this makes just over four seconds, by which time a plain
    // bubble has gone.
    RunSeconds(3.1);
    EXPECT_FALSE(Bubble());

    Tap("Seed");
    // A bubble with a button does not time out, so it waits for the player's tap.
    RunSeconds(10);
    ASSERT_TRUE(Bubble());
    Tap("Elsewhere");
    RunFrames();
    EXPECT_FALSE(Bubble());

    Tap("Seed");
    MessageBroker::Default().Publish(CloseTooltipsRequest{});
    // No frame runs in between: the request takes the bubble away while it is being published.
    EXPECT_FALSE(Bubble());
}

TEST_F(Tooltips, KeepInsideTheCanvasWhileTheTailStillPointsAtTheTarget) {
    const float width = Canvas.x / 4;
    // On a canvas 1200 wide the bubble is 300 wide and asked for at 400, which gives 300 + 400 -
    // 600 = 100. Half of that comes off, so its middle stands at 350. The tail sits at 50 - 400 =
    // -350 from there, which is 0, the middle of the target.
    const float overflow = width + Canvas.x / 3 - Canvas.x / 2;
    const auto placed = [&] { return Bubble()->Rect()->AnchoredPosition(); };
    const auto tail = [&] { return Bubble()->FindDescendant("Tail")->Rect()->AnchoredPosition().x; };

    AskAt({Canvas.x / 3, 0}, width);
    EXPECT_EQ(Bubble()->Rect()->Size().x, width);
    EXPECT_NEAR(placed().x, Canvas.x / 3 - overflow / 2, 0.01);
    EXPECT_NEAR(placed().y, Bubble()->Rect()->Size().y / 2, 0.01);
    EXPECT_NEAR(tail(), overflow / 2 - Canvas.x / 3, 0.01);

    // A refresh places it again, which moves nothing further.
    const glm::vec2 before = placed();
    // Registering an action for the open bubble's button refreshes it. The place must be worked
    // out from the request again: starting from the present place would shift the bubble a little
    // more each time.
    for (int refresh = 0; refresh < 2; ++refresh)
        MessageBroker::Default().Publish(TooltipButtonActionMap{[] {}, "Plant"});
    RunFrames(3);
    EXPECT_EQ(placed(), before);
    EXPECT_NEAR(tail(), overflow / 2 - Canvas.x / 3, 0.01);

    // The mirror image on the left, at the top edge of the canvas: both signs turn round, and the
    // bubble is also pushed down.
    AskAt({-Canvas.x / 3, Canvas.y / 2}, width);
    EXPECT_NEAR(placed().x, -Canvas.x / 3 + overflow / 2, 0.01);
    EXPECT_NEAR(placed().y, Canvas.y / 2 - Bubble()->Rect()->Size().y, 0.01);
    EXPECT_NEAR(tail(), -overflow / 2 + Canvas.x / 3, 0.01);

    // Asked for far outside, the bubble stops with its middle on the canvas's edge.
    AskAt({-Canvas.x, 0}, 100);
    EXPECT_NEAR(placed().x, -Canvas.x / 2, 0.01);
}

TEST_F(Tooltips, AButtonRunsTheLatestActionRegisteredForItsIdAndThenCloses) {
    std::string done;
    MessageBroker::Default().Publish(TooltipButtonActionMap{[&] { done += "old "; }, "Plant"});
    Tap("Seed");
    // Registered while the bubble is already open, so the action must be looked up when the button
    // is tapped and not when the bubble is made.
    MessageBroker::Default().Publish(TooltipButtonActionMap{[&] { done += "new "; }, "Plant"});
    RunFrames(2);
    EXPECT_EQ(BubbleText("Text"), "Plant");
    Tap("Action");
    EXPECT_EQ(done, "new ");
    RunFrames();
    EXPECT_FALSE(Bubble());

    // With no action left for the id, the button still closes the bubble and runs nothing.
    MessageBroker::Default().Publish(ClearTooltipButtonMap{});
    Tap("Seed");
    RunFrames(2);
    Tap("Action");
    EXPECT_EQ(done, "new ");
    RunFrames();
    EXPECT_FALSE(Bubble());
}

TEST_F(Tooltips, TheHeaderTakesTheColourOfItsSettingsAndAKindWithoutSettingsShowsNothing) {
    Templates().Define("TooltipSettings/TileTypeTooltipSettings",
                       "<Object><TooltipTypeSetting shouldOverrideDefaultHeaderColor='true' "
                       "overrideHeaderColor='#FF0000'/></Object>");
    // Answers "none" when no bubble is up. The bubble of the call before would still give a
    // colour, so a request that is refused must take that one away as well.
    const auto colourFor = [&](TooltipType type) {
        MessageBroker::Default().Publish(ShowTooltipRequest{.Type = type, .Title = "LOC_TULIP"});
        RunFrames();
        return Bubble() ? dynamic_cast<TooltipViewModel&>(*Bubble()->GetComponent<TooltipView>()->DataContext())
                              .TitleFontColor.Value()
                        : "none";
    };
    EXPECT_EQ(colourFor(TooltipType::TileType), "#FF0000");
    EXPECT_EQ(colourFor(TooltipType::Generic), "#9C6E04");

    Logged.Allow("No tooltip settings found for type: MergeObjectKnown");
    // The template exists but holds no settings, which counts the same as a kind without any.
    Templates().Define("TooltipSettings/MergeObjectKnownTooltipSettings", "<Object/>");
    EXPECT_EQ(colourFor(TooltipType::MergeObjectKnown), "none");
}

struct Flowerbed final : ViewModelBase {
    static void Describe(Fields<Flowerbed>& fields) {
        fields.Property("Name", &Flowerbed::Name).Property("Info", &Flowerbed::Info).Property("Kind", &Flowerbed::Kind);
    }
    StringProperty Name{"LOC_TULIP"};
    // Board has an Info of its own with another value, so the test can tell which of the two
    // objects a path was read from.
    StringProperty Info{"LOC_TULIP_INFO"};
    ViewProperty<TooltipType> Kind{TooltipType::MergeObjectKnown};
};

struct Board final : ViewModelBase {
    static void Describe(Fields<Board>& fields) {
        fields.Property("Selected", &Board::Selected).Property("Info", &Board::Info);
    }
    std::shared_ptr<Flowerbed> Selected = MakeViewModel<Flowerbed>();
    StringProperty Info{"LOC_BOARD_INFO"};
};

TEST_F(Tooltips, ABindingFillsTheRequestAndOnlyItsTitleFollowsTheMasterPath) {
    // The title's path starts at Selected because of masterPath and reads Flowerbed's Name. The
    // other two start at Board, so "Info" finds the board's text and the kind has to be written
    // out as "Selected.Kind".
    ShowBound(MakeViewModel<Board>(), R"(
        <Box name="Cell" masterPath="Selected">
          <ShowTooltip/>
          <GenericTooltipBinding path="Name" descriptionPath="Info" tooltipTypePath="Selected.Kind"/>
        </Box>
        <Box name="Sign"><ShowTooltipLocalized titleLocalizationKey="LOC_TULIP" descriptionLocalizationKey="LOC_X"/></Box>)");
    const ShowTooltip& cell = Get<ShowTooltip>("Cell");
    EXPECT_EQ(cell.TitleKey, "LOC_TULIP");
    EXPECT_EQ(cell.DescriptionKey, "LOC_BOARD_INFO");
    EXPECT_EQ(cell.Type, TooltipType::MergeObjectKnown);
    // The localized form looks up its keys itself, giving "Tulip". LOC_X is not in the table and
    // stays as it is.
    EXPECT_EQ(Get<ShowTooltipLocalized>("Sign").TitleKey, "Tulip");
    EXPECT_EQ(Get<ShowTooltipLocalized>("Sign").DescriptionKey, "LOC_X");
}

} // namespace
} // namespace vallowyn

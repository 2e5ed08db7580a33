/*
 * Checks the row that shows one ability of an animal: how its value becomes text, how it compares
 * with the next level and how an improvement plays. The text rules are tested on static functions,
 * the comparison on view models alone, and the look on a row built from its template. The
 * improvement starts after a delay, so how long a test lets the game run decides what it can
 * expect to see.
 */
#include "animals/screens/AnimalAbilityViewModels.h"
#include "animals/screens/AnimalScreensTest.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"

namespace vallowyn {
namespace {

using Row = AnimalAbilityViewModel;

// The effectiveness is a share, so 0.25 stands for 25 percent, and the default format rounds to
// whole percent.
AnimalAbility Ability(float effectiveness, std::string format = "+{0:0}%") {
    auto definition = std::make_shared<AnimalAbilityDefinition>();
    definition->EffectName = "LOC_QUICKPAWS";
    definition->EffectIcon = "⏱️";
    definition->EffectValueFormat = std::move(format);
    return {.Definition = std::move(definition), .Effectiveness = effectiveness};
}

TEST(AnimalAbilityValues, AFormatShowsAShareAsHundredthsAndAnAbilityWithoutOneShowsNothing) {
    // A format with a percent sign shows hundredths, so 0.25 becomes 25; one without shows the
    // number as it is, so 1.5 becomes "x1.5".
    EXPECT_EQ(Row::GetEfficiencyValueString(Ability(0.25F)), "+25%");
    EXPECT_EQ(Row::GetEfficiencyValueString(Ability(1.5F, "x{0}")), "x1.5");
    EXPECT_EQ(Row::GetEfficiencyValueString(Ability(0.25F, "")), "0");
    EXPECT_EQ(Row::GetEfficiencyValueString(std::nullopt), "0");
    // The text for the next level is the gain and not the new total: 0.4 less 0.25 is 0.15, shown
    // as "+15%".
    EXPECT_EQ(Row::GetNextEfficiencyValueString(Ability(0.25F), Ability(0.4F)), "+15%");
    // Subtracting these floats does not give exactly 0.05, and the text must still read "+5%".
    EXPECT_EQ(Row::GetNextEfficiencyValueString(Ability(0.1F, "+{0}%"), Ability(0.15F)), "+5%");
    EXPECT_EQ(Row::GetEfficiencyValueString(Ability(0.125F, "+{0}%")), "+12.5%");
    // A missing current ability counts as zero, so the whole 0.4 is the gain.
    EXPECT_EQ(Row::GetNextEfficiencyValueString(std::nullopt, Ability(0.4F)), "+40%");
}

class AnimalAbilityRowsTest : public AnimalScreensTest {
protected:
    AnimalAbilityRowsTest() {
        Sheet("LocalizationDefinition", R"({"All": [{"Id": "LOC_QUICKPAWS", "Content": "Quick paws"},
                                                    {"Id": "LOC_NOT_AVAILABLE", "Content": "Locked"}]})");
    }

    void SetUp() override { Play(); }

    // A row on the screen, as the card's list shows it.
    std::shared_ptr<Row> Shown(const Row::Data& data) {
        auto row = MakeViewModelFrom<Row>(data);
        GameObject& canvas = Build(R"(<Canvas><Use template="Animals/AbilityRow"/></Canvas>)");
        auto& view = canvas.Children().front()->AddComponent<ItemView>();
        view.SetDataContext(row);
        view.Init();
        // The frames let the bindings reach the labels before a test reads them.
        RunFrames(2);
        return row;
    }

    std::string TextOf(std::string_view name) { return Named(name).GetComponent<Label>()->Text(); }
    bool IsShown(std::string_view name) { return Named(name).IsActiveInHierarchy(); }
};

TEST_F(AnimalAbilityRowsTest, ARowComparesTheAbilityWithTheNextLevelAndAnimatesOnlyWhatGrows) {
    const auto rowFor = [](std::optional<AnimalAbility> current, std::optional<AnimalAbility> next, bool animate) {
        return MakeViewModelFrom<Row>(Row::Data{.Current = current,
                                                .Next = next,
                                                .ShowNext = true,
                                                .ShowImproveAnimation = animate,
                                                .AnimalAvailability = AnimalAvailability::Collected});
    };
    int animations = 0;
    const auto counted = [&](const std::shared_ptr<Row>& row) {
        // Subscribing after the row is made still catches the animation, because it does not start
        // at once.
        row->PlayImproveAnimation.Subscribe(Owner, [&] { ++animations; });
        return row;
    };

    // New at the next level: improved, worth nothing now.
    auto fresh = counted(rowFor(std::nullopt, Ability(0.1F), true));
    EXPECT_TRUE(fresh->BindingProperty.Value().IsImproved);
    EXPECT_EQ(fresh->CurrentEfficiency.Value(), "0");
    EXPECT_EQ(fresh->BindingProperty.Value().NextEfficiency, "+10%");

    // Unchanged: not improved, and no animation.
    auto same = counted(rowFor(Ability(0.2F), Ability(0.2F), true));
    EXPECT_FALSE(same->BindingProperty.Value().IsImproved);
    RunSeconds(1);
    // Both rows asked for an animation and a second is enough for it to start, so the count of 1
    // belongs to the new ability alone.
    EXPECT_EQ(animations, 1);

    // The animation turns the current value into the next one.
    fresh->HandleTextChange();
    EXPECT_EQ(fresh->CurrentEfficiency.Value(), "+10%");

    // A ready record is shown as it is.
    AnimalAbilityBindingProperty custom{.EffectIcon = "🌱", .EffectName = "LOC_SEEDS", .CurrentEfficiency = "3"};
    auto ready = counted(
        MakeViewModelFrom<Row>(Row::Data{.ShowImproveAnimation = true, .CustomAnimalAbilityBindingProperty = custom}));
    EXPECT_EQ(ready->BindingProperty.Value().EffectName, "LOC_SEEDS");
    // A ready record is not compared with anything, so it does not count as improved, and the
    // animation asked for does not play.
    EXPECT_FALSE(ready->BindingProperty.Value().IsImproved);
    EXPECT_EQ(ready->CurrentEfficiency.Value(), "3");
    RunSeconds(1);
    EXPECT_EQ(animations, 1);
}

TEST_F(AnimalAbilityRowsTest, TheRowOfAnAnimalNotYetCollectedShowsItLockedAndOneThatGrowsShowsTheNextValue) {
    Shown({.Current = Ability(0.1F),
           .Next = Ability(0.2F),
           .ShowNext = true,
           .AnimalAvailability = AnimalAvailability::Available});
    EXPECT_EQ(TextOf("EffectName"), "Quick paws");
    // An animal that is available but not collected shows the locked text in place of its value,
    // and the next value stays hidden although ShowNext is set.
    EXPECT_EQ(TextOf("CurrentValue"), "Locked");
    EXPECT_FALSE(IsShown("NextValue"));
    EXPECT_FALSE(IsShown("ImproveIcon"));
    EXPECT_EQ(Named("CurrentValue").GetComponent<Label>()->GetColor(), *Color::Parse("#7F6B54"));

    // Both rows use the same object names, so the first has to go before the second is looked up
    // by name.
    TheEngine.GetScene().DestroyAll();
    auto row = Shown({.Current = Ability(0.1F),
                      .Next = Ability(0.2F),
                      .ShowNext = true,
                      .ShowImproveAnimation = true,
                      .AnimalAvailability = AnimalAvailability::Collected});
    EXPECT_EQ(TextOf("CurrentValue"), "+10%");
    // The row shows the next value in full, +20%, and not the gain of +10%.
    EXPECT_EQ(TextOf("NextValue"), "+20%");
    EXPECT_TRUE(IsShown("NextValue"));
    EXPECT_TRUE(IsShown("ImproveIcon"));

    // The improvement plays a moment after the row appears, and half a second in the value turns over.
    RunSeconds(0.75 + 0.3);
    EXPECT_EQ(TextOf("CurrentValue"), "+10%");
    RunSeconds(0.3);
    EXPECT_EQ(TextOf("CurrentValue"), "+20%");
    EXPECT_EQ(Named("EffectName").GetComponent<Label>()->GetColor(), *Color::Parse("#3E8A32"));
}

TEST_F(AnimalAbilityRowsTest, ARowHandedToAnotherRecordLosesTheLookOfTheImprovementBefore) {
    auto grown = Shown({.Current = Ability(0.1F),
                        .Next = Ability(0.2F),
                        .ShowNext = true,
                        .ShowImproveAnimation = true,
                        .AnimalAvailability = AnimalAvailability::Collected});
    // The plain colour is read before the improvement starts, to compare with later.
    const Color plain = Named("EffectName").GetComponent<Label>()->GetColor();
    RunSeconds(2);
    // If the improvement had not changed the colour, finding the plain one at the end would prove
    // nothing.
    ASSERT_NE(Named("EffectName").GetComponent<Label>()->GetColor(), plain);

    // The list reuses the row for a record that did not grow, as a refill after a level-up does.
    auto& view = *Named("AbilityRow").GetComponent<ViewBase>();
    // Only the data context changes; the view and its objects stay, so any colour that the
    // animation left would still be visible.
    view.SetDataContext(MakeViewModelFrom<Row>(Row::Data{
        .Current = Ability(0.2F), .Next = Ability(0.2F), .AnimalAvailability = AnimalAvailability::Collected}));
    RunFrames(2);
    EXPECT_EQ(Named("EffectName").GetComponent<Label>()->GetColor(), plain);
    EXPECT_EQ(Named("AbilityRow").GetComponent<Image>()->GetColor(), Color::White());
}

TEST_F(AnimalAbilityRowsTest, AnItemOfTheNextLevelHasATooltipOnlyWithATitle) {
    auto item = MakeViewModelFrom<AnimalAbilityItemViewModel>(
        AnimalAbilityItemViewModel::Data{.Icon = "⏱️", .Efficiency = "+5%", .TooltipTitle = "LOC_QUICKPAWS"});
    EXPECT_TRUE(item->HasTooltip.Value());
    EXPECT_EQ(item->Efficiency.Value(), "+5%");
    // The same item is filled again, so the missing title must switch the tooltip off and not
    // leave it on from the first record.
    item->Set({.Icon = "⏱️"});
    EXPECT_FALSE(item->HasTooltip.Value());
}

} // namespace
} // namespace vallowyn

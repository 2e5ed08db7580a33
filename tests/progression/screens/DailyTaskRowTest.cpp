/*
 * Checks a daily task's row from two sides. The binding tests put a RowProbe behind real markup,
 * set its properties by hand and look at which elements are active and what they show. The row
 * tests go without markup: they roll daily tasks in a started game, make a DailyTaskItemViewModel
 * from each and follow its properties while tasks progress, are claimed or VIP begins. Changes
 * made after the markup is shown need a run of frames before the elements are checked.
 */
#include <fmt/format.h>

#include "base/text/Strings.h"
#include "contracts/progression/TaskEvents.h"
#include "economy/vip/VIPService.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "progression/daily/DailyTaskService.h"
#include "progression/screens/DailyTaskItemViewModel.h"
#include "progression/screens/ProgressionTags.h"
#include "support/UiTest.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

// Stands for a daily task's row, so that the row's binding can be shown without the services behind it.
class RowProbe final : public ViewModelBase {
public:
    // The binding finds the properties by these strings, the first of them through
    // path="DailyTaskProgress" in the markup, so a name changed here no longer matches what the
    // binding looks for.
    static void Describe(Fields<RowProbe>& fields) {
        fields.Base<ViewModelBase>()
            .Property("DailyTaskProgress", &RowProbe::DailyTaskProgress)
            .Property("DailyTaskSourceModel", &RowProbe::DailyTaskSourceModel)
            .Property("VipIsActive", &RowProbe::VipIsActive)
            .Property("VipBonusString", &RowProbe::VipBonusString)
            .Property("IsResourceReward", &RowProbe::IsResourceReward);
    }

    ViewProperty<ProgressModel> DailyTaskProgress;
    ViewProperty<std::shared_ptr<DailyTaskDefinition>> DailyTaskSourceModel;
    BoolProperty VipIsActive;
    StringProperty VipBonusString;
    BoolProperty IsResourceReward;
};

class DailyTaskBindingTest : public UiTest {
protected:
    DailyTaskBindingTest() {
        // The DailyTaskItemBinding tag has to be known before Show() reads markup that uses it.
        RegisterProgressionTags(Tags());
        Texts.Table["LOC_DAILY_FEED"] = "Feed the hens";
    }

    void Show() {
        // The attributes of the binding name the elements beside it that it drives, so each name
        // there must match an element below. The colours are given by name as well. The Column is
        // called Row so that a test can see the whole row disappear.
        ShowBound(Row, R"(
            <Column name="Row">
              <DailyTaskItemBinding path="DailyTaskProgress" progressFill="Fill" progressText="Count"
                                    progressAchievedBadge="Badge" claimButtonAnchor="Claim"
                                    inProgressButtonAnchor="Busy" vipTaskBackground="VipBack"
                                    vipRadialBackground="VipGlow" dailyTaskName="Title" achievedColor="leaf"
                                    inProgressColor="ink" vipLockedBadge="Lock" vipBonusBadge="Bonus"
                                    vipBonusMagnitude="BonusText"/>
              <Image name="Fill"/><Label name="Count"/><Label name="Title"/><Label name="BonusText"/>
              <Box name="Badge"/><Box name="Claim"/><Box name="Busy"/><Box name="VipBack"/><Box name="VipGlow"/>
              <Box name="Lock"/><Box name="Bonus"/>
            </Column>)");
    }

    bool Shown(std::string_view name) { return Named(name).IsActive(); }

    // The category is what sets the two kinds of row apart: VipTask brings up the VIP backgrounds
    // and the lock, Regular does not.
    static std::shared_ptr<DailyTaskDefinition> Definition(const std::string& category) {
        auto definition = std::make_shared<DailyTaskDefinition>();
        definition->Category = category;
        definition->TitleKey = "LOC_DAILY_FEED";
        return definition;
    }

    std::shared_ptr<RowProbe> Row = MakeViewModel<RowProbe>();
};

TEST_F(DailyTaskBindingTest, TheBarTheTitleAndTheButtonFollowTheProgress) {
    Row->DailyTaskSourceModel.Set(Definition("Regular"));
    Row->DailyTaskProgress.Set({3, 5});
    Show();
    // 3 of 5 fills the bar to 0.6.
    EXPECT_FLOAT_EQ(Get<Image>("Fill").FillAmount(), 0.6f);
    EXPECT_EQ(TextOf("Count"), "3/5");
    EXPECT_EQ(TextOf("Title"), "Feed the hens");
    // Kept for comparison only: the title must change colour on completion, whatever the two
    // colours are.
    const Color inProgress = Get<Label>("Title").GetColor();
    EXPECT_TRUE(Shown("Busy"));
    EXPECT_FALSE(Shown("Claim"));
    EXPECT_FALSE(Shown("Badge"));
    EXPECT_FALSE(Shown("VipBack"));

    Row->DailyTaskProgress.Set({5, 5});
    RunFrames();
    EXPECT_FLOAT_EQ(Get<Image>("Fill").FillAmount(), 1.0f);
    EXPECT_TRUE(Shown("Claim"));
    EXPECT_TRUE(Shown("Badge"));
    EXPECT_FALSE(Shown("Busy"));
    EXPECT_NE(Get<Label>("Title").GetColor(), inProgress);

    // A row without a task hides altogether, and doesn't keep showing the last one.
    Row->DailyTaskSourceModel.Set(nullptr);
    RunFrames();
    EXPECT_FALSE(Shown("Row"));
}

TEST_F(DailyTaskBindingTest, AVipTaskIsLockedWithoutThePassAndShowsTheBonusOfItsCurrencyWithIt) {
    Row->DailyTaskSourceModel.Set(Definition("VipTask"));
    Row->DailyTaskProgress.Set({0, 1});
    Row->IsResourceReward.Set(true);
    Show();
    EXPECT_TRUE(Shown("VipBack"));
    EXPECT_TRUE(Shown("VipGlow"));
    EXPECT_TRUE(Shown("Lock"));
    EXPECT_FALSE(Shown("Bonus"));

    // The badge waits for its text, which the row writes when the pass begins.
    Row->VipIsActive.Set(true);
    RunFrames();
    EXPECT_FALSE(Shown("Lock"));
    Row->VipBonusString.Set("x1.5");
    // IsResourceReward goes false for a frame and back to true, a change that has the badge judged
    // again now that its text is there. The frame in between lets the binding see the false value.
    Row->IsResourceReward.Set(false);
    RunFrames();
    Row->IsResourceReward.Set(true);
    RunFrames();
    EXPECT_TRUE(Shown("Bonus"));
    EXPECT_EQ(TextOf("BonusText"), "x1.5");

    Row->VipIsActive.Set(false);
    RunFrames();
    EXPECT_FALSE(Shown("Bonus"));
    EXPECT_TRUE(Shown("Lock"));
}

// Rows over the real daily-task and VIP services: a guaranteed task for each reward, each to be done twice.
class DailyTaskRowTest : public GameTest {
protected:
    // Makes one task for each reward, with ids D_0, D_1 and so on by position, and fills Rows in
    // the same order, so Rows[i] belongs to rewards[i]. Minimum and maximum target are both 2,
    // which keeps the amount fixed whatever the roll. Only R_Acorn has a VIP multiplier; R_Trophy
    // is the resource without one.
    void Launch(const std::vector<std::string>& rewards) {
        Sheet("ResourceDefinition", R"([{"id": "R_Trophy", "maximum_qty": 1000000},
                                        {"id": "R_Acorn", "maximum_qty": 1000000, "vip_grant_multiplier_percentage": 1.5}])");
        std::vector<std::string> definitions;
        for (std::size_t index = 0; index < rewards.size(); ++index) {
            definitions.push_back(fmt::format(R"({{"id": "D_{}", "task_category": "GuaranteedTask", "task_type": "Fed",
                                                  "target_amount_min": 2, "target_amount_max": 2, "reward": "{}"}})",
                                              index, rewards[index]));
        }
        Sheet("DailyTaskDefinition", "[" + Join(definitions, ",") + "]");
        Start();
        // A failed ASSERT leaves Launch() and not the test that called it, so Rows may then hold
        // fewer rows than there are rewards.
        ASSERT_TRUE(Game().DailyTasks.RollDailyTasksIfExpired().Response);
        // A day of few tasks holds some of them more than once.
        const auto tasks = Game().DailyTasks.GetActiveDailyTasks().Response;
        for (std::size_t index = 0; index < rewards.size(); ++index) {
            // Takes the first task with the id, as the same definition can be active more than
            // once.
            const auto task = std::ranges::find(tasks, fmt::format("D_{}", index), &DailyTaskModel::DefinitionId);
            ASSERT_NE(task, tasks.end());
            Rows.push_back(MakeViewModelFrom<DailyTaskItemViewModel>(*task));
        }
    }

    // As the story hands the tags on.
    void Feed() { Game().DailyTasks.HandleTagsReported(TagsReported({"Fed"})); }

    std::vector<std::shared_ptr<DailyTaskItemViewModel>> Rows;
};

TEST_F(DailyTaskRowTest, TheRowFollowsItsTaskAndClaimsItOnceItIsDone) {
    Launch({"RR:G:Resource:R_Trophy:3"});
    const auto& row = Rows[0];
    EXPECT_EQ(row->DailyTaskProgress.Value().Numerator, 0);
    EXPECT_EQ(row->DailyTaskProgress.Value().Denominator, 2);
    ASSERT_TRUE(row->TaskReward.Value());

    Logged.Allow("");
    row->ClaimTask(); // not done yet: refused, and nothing changes
    EXPECT_FALSE(row->Claimed.Value());
    EXPECT_EQ(Balance("R_Trophy"), 0);

    // The target is 2 and each report of the Fed tag adds 1, so the claim refused above goes
    // through after the second.
    Feed();
    Feed();
    EXPECT_EQ(row->DailyTaskProgress.Value().Numerator, 2);
    row->ClaimTask();
    EXPECT_TRUE(row->Claimed.Value());
    EXPECT_EQ(Balance("R_Trophy"), 3);
}

TEST_F(DailyTaskRowTest, OnlyACurrencyThatVipMultipliesCarriesABonus) {
    Launch({"RR:G:Resource:R_Acorn:5", "RR:G:Resource:R_Trophy:5", "RR:G:MergeObject:MO_Seed1:1"});
    // The rows are made before the pass begins, so what follows shows that existing rows pick up
    // VIP without being made again.
    for (const auto& row : Rows) {
        EXPECT_FALSE(row->VipIsActive.Value());
        EXPECT_EQ(row->VipBonusString.Value(), "");
    }
    ASSERT_FALSE(Game().Vip.ActivateVIP(7).HasError());
    RunFrames();
    // Each pair is IsResourceReward and the bonus text. The acorn is a resource with a multiplier
    // of 1.5, the trophy a resource without one, and the seed no resource at all, so only the
    // first has a text.
    const std::vector<std::pair<bool, std::string>> expected{{true, "x1.5"}, {true, ""}, {false, ""}};
    for (std::size_t index = 0; index < Rows.size(); ++index) {
        EXPECT_TRUE(Rows[index]->VipIsActive.Value());
        EXPECT_EQ(Rows[index]->IsResourceReward.Value(), expected[index].first) << index;
        EXPECT_EQ(Rows[index]->VipBonusString.Value(), expected[index].second) << index;
    }
}

} // namespace
} // namespace vallowyn

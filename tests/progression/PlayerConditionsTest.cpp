/*
 * Checks how a player condition string is read, evaluated and put into words. Such a string holds
 * JSON pieces joined by single ampersands, each with a type, a key, an operator and a value.
 * MeetsConditions walks the pieces from the left and stops at the first that fails,
 * TryFindCondition picks a piece by type without evaluating it, and ToPrettyString words a single
 * piece. The tests build pieces with the helpers, bring the player into a state through rewards,
 * level-ups and task chains, and also read the log, because an unreadable piece shows up as a
 * false or empty result plus a log line.
 */
#include "progression/player/PlayerConditions.h"

#include <string>
#include <string_view>

#include "progression/ProgressionTest.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/tasks/TaskChainService.h"

namespace vallowyn {
namespace {

// The value goes in without quotes and so must be a JSON literal such as 2, 0.0 or true, while
// type, key and operator are quoted. The doubled braces are how fmt writes a literal brace.
// Level("Equal", "2") becomes {"ConditionType": "PlayerLevel", "Key": "", "Operator": "Equal",
// "Value": 2}.
std::string Piece(std::string_view type, std::string_view op, std::string_view value = "0", std::string_view key = "") {
    return fmt::format(R"({{"ConditionType": "{}", "Key": "{}", "Operator": "{}", "Value": {}}})", type, key, op,
                       value);
}

std::string Level(std::string_view op, std::string_view value) {
    return Piece("PlayerLevel", op, value);
}

class PlayerConditionsTest : public ProgressionTest {
protected:
    PlayerConditionsTest() {
        // Story has two tasks, so completing Q1 moves the chain on to Q2. The tests leave
        // Unstarted alone to have a chain with no completion time. Q1 has a name, which the worded
        // task conditions print.
        Sheet("TaskChainDefinition", R"({
            "Story": [{"id": "Q1", "name": "LOC_FIRST", "task_type": "Repeat"}, {"id": "Q2", "task_type": "Repeat"}],
            "Unstarted": [{"id": "U1", "task_type": "Repeat"}]})");
    }

    bool Meets(const std::string& conditions) { return Game().Conditions.MeetsConditions(conditions); }
    std::string Pretty(const std::string& condition) { return Game().Conditions.ToPrettyString(condition); }

    // Grants the experience once and then raises the level step by step. A refused LevelUp fails
    // the ASSERT, which leaves this helper and so keeps the loop from running forever, but the
    // calling test itself continues.
    void ReachLevel(int level) {
        Grant("RR:G:PlayerXP:XP:1000");
        while (Game().ContextualPlayer.GetPlayer()->Level.Value() < level) {
            ASSERT_TRUE(Game().ContextualPlayer.LevelUp());
        }
    }
};

TEST_F(PlayerConditionsTest, TheLevelStandsLeftOfEachOperatorAndOnlyTheLow32BitsOfTheValueCount) {
    Start();
    ReachLevel(2);
    // The level is 2 in each case, so GreaterThan 1 asks whether 2 > 1 and LessThan 3 whether 2 <
    // 3. An empty string is met, blanks around the pieces are ignored, and joined pieces must all
    // hold: level 2 together with level 3 fails.
    const std::pair<std::string, bool> cases[] = {
        {Level("Equal", "2"), true},
        {Level("NotEqual", "2"), false},
        {Level("GreaterThan", "1"), true},
        {Level("GreaterThan", "2"), false},
        {Level("GreaterThanOrEqual", "2"), true},
        {Level("LessThan", "2"), false},
        {Level("LessThan", "3"), true},
        {Level("LessThanOrEqual", "2"), true},
        {Level("Equal", "4294967298"), true}, // 2^32 + 2
        {Level("3", "2"), true},              // an operator by its number
        {Level("7", "2"), false},             // a number that names no operator
        {"", true},
        {" " + Level("Equal", "2") + " & " + Level("GreaterThan", "0") + " ", true},
        {Level("Equal", "2") + "&" + Level("Equal", "3"), false},
    };
    for (const auto& [conditions, isMet] : cases) EXPECT_EQ(Meets(conditions), isMet) << conditions;
}

TEST_F(PlayerConditionsTest, AnUnreadablePieceIsNeverMetAndIsOnlyReadWhenTheWalkReachesIt) {
    Start();
    // A new player is at level 0, so this piece is met and the walk goes on to the empty piece
    // that a doubled or trailing ampersand leaves behind.
    const std::string met = Level("Equal", "0");
    // Valid JSON is not enough: an array, a missing value, type or key, a fractional level and a
    // number where VIPStatus takes true or false are all refused. Each gives false and a log line.
    const std::string unreadable[] = {
        "not json",
        met + "&&" + met,
        met + "&",
        "[1]",
        R"({"ConditionType": "PlayerLevel", "Key": "", "Operator": "Equal"})",
        R"({"Key": "", "Operator": "Equal", "Value": 0})",
        Level("Equal", "0.0"),
        Piece("VIPStatus", "Equal", "0"),
        R"({"ConditionType": "TaskCompleted", "Operator": "Equal"})",
    };
    for (const std::string& conditions : unreadable) {
        EXPECT_FALSE(Meets(conditions)) << conditions;
        EXPECT_TRUE(Logged.Saw("Failed to deserialize player condition")) << conditions;
    }

    // The first piece fails, so the broken one after it is never parsed and nothing is logged.
    const std::size_t linesBefore = Logged.Entries().size();
    EXPECT_FALSE(Meets(Level("Equal", "5") + "&not json"));
    EXPECT_EQ(Logged.Entries().size(), linesBefore);
}

TEST_F(PlayerConditionsTest, AMisspeltNameFallsBackToTheFirstValueAndATypeWithoutEvaluatorIsNotMet) {
    Start();
    // Names are matched with their case. Playerlevel falls back to the first type, PlayerLevel,
    // and the piece then asks whether 0 >= 0, which holds. In the same way the operator "equal"
    // becomes Equal.
    EXPECT_TRUE(Meets(Piece("Playerlevel", "GreaterThanOrEqual", "0")));
    EXPECT_TRUE(Logged.Saw("Failed to parse type PlayerConditionType from condition at key ConditionType. Found "
                           "Playerlevel"));
    EXPECT_TRUE(Meets(Level("equal", "0")));
    EXPECT_TRUE(Logged.Saw("Using default: Equal"));

    // A number is taken as the type without any fallback, so the piece reads well and fails later,
    // when no evaluator is found for 9.
    EXPECT_FALSE(Meets(R"({"ConditionType": 9, "Key": "", "Operator": "Equal", "Value": 0})"));
    EXPECT_TRUE(Logged.Saw("Could not find evaluator of type 9. Please register the evaluator."));
}

TEST_F(PlayerConditionsTest, TaskConditionsFollowTheChainThatHoldsTheTask) {
    Start();
    // The value stays 0 throughout; the answers below turn on the key and the operator.
    const auto completed = [](std::string_view op, std::string_view task) {
        return Piece("TaskCompleted", op, "0", task);
    };
    const auto started = [](std::string_view op, std::string_view task) {
        return Piece("TaskStartedOrCompleted", op, "0", task);
    };
    EXPECT_FALSE(Meets(completed("Equal", "Q1")));
    EXPECT_TRUE(Meets(completed("NotEqual", "Q1")));
    EXPECT_FALSE(Meets(started("Equal", "Q1")));
    EXPECT_TRUE(Meets(started("NotEqual", "Q1")));

    ASSERT_FALSE(Game().TaskChains.StartTaskChain("Story", RewardContext::None, false).HasError());
    EXPECT_TRUE(Meets(started("Equal", "Q1")));
    EXPECT_FALSE(Meets(completed("Equal", "Q1")));
    // Q1 is started at this point, but task conditions know just Equal and NotEqual; an ordering
    // operator is not met.
    EXPECT_FALSE(Meets(started("GreaterThan", "Q1")));

    // Completing Q1 starts Q2, so Q2 now counts as started but not as completed.
    ASSERT_FALSE(Game().TaskChains.CompleteTaskInChain("Story", false).HasError());
    EXPECT_TRUE(Meets(completed("Equal", "Q1")));
    EXPECT_FALSE(Meets(completed("Equal", "Q2")));
    EXPECT_TRUE(Meets(started("Equal", "Q2")));
    EXPECT_FALSE(Meets(completed("LessThan", "Q1")));

    // Measured from the last completion, which lies 100 seconds back.
    const auto elapsed = [](std::string_view chain, std::string_view seconds) {
        return Piece("TaskChainLastCompletedElapsed", "GreaterThan", seconds, chain);
    };
    // The comparison is strict: 100 > 99 is met and 100 > 100 is not.
    Loop().SkipWallTime(100);
    EXPECT_TRUE(Meets(elapsed("Story", "99")));
    EXPECT_FALSE(Meets(elapsed("Story", "100")));
    // A chain without a completion is not treated as zero seconds elapsed, since 0 > -1 would then
    // be met.
    EXPECT_FALSE(Meets(elapsed("Unstarted", "-1")));
}

TEST_F(PlayerConditionsTest, VIPIsComparedForEqualityOnlyAndUnknownAnimalsAndNodesAreNotMet) {
    Start();
    EXPECT_TRUE(Meets(Piece("VIPStatus", "Equal", "false")));
    Grant("RR:G:VIP:VIP:7");
    EXPECT_TRUE(Meets(Piece("VIPStatus", "Equal", "true")));
    EXPECT_TRUE(Meets(Piece("VIPStatus", "NotEqual", "false")));
    // The player has VIP now, yet an ordering operator is still refused.
    EXPECT_FALSE(Meets(Piece("VIPStatus", "GreaterThan", "false")));

    // An unknown id is not read as status, level or state 0, or these pieces would be met by 0 >=
    // 0.
    EXPECT_FALSE(Meets(Piece("AnimalStatus", "GreaterThanOrEqual", "0", "A_Nobody")));
    EXPECT_FALSE(Meets(Piece("AnimalLevel", "GreaterThanOrEqual", "0", "A_Nobody")));
    EXPECT_FALSE(Meets(Piece("NodeState", "GreaterThanOrEqual", "0", "N_Nowhere")));
    // An unknown set piece group counts as not completed, so NotEqual is met here.
    EXPECT_TRUE(Meets(Piece("SetPieceGroupCompleted", "NotEqual", "0", "SG_Nothing")));
}

TEST_F(PlayerConditionsTest, TheFirstReadablePieceOfATypeIsFoundWithoutBeingEvaluated) {
    Start();
    // The search passes over the TaskCompleted piece and returns the first level piece, with 7
    // rather than 9, although a new player meets neither.
    const std::string conditions = Piece("TaskCompleted", "Equal", "0", "Q1") + " & " +
                                   Level("GreaterThanOrEqual", "7") + "&" + Level("Equal", "9");
    const std::optional<PlayerCondition> level =
        Game().Conditions.TryFindCondition(conditions, PlayerConditionType::PlayerLevel);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->IntValue(), 7);
    EXPECT_EQ(level->ConditionOperator, PlayerConditionOperator::GreaterThanOrEqual);

    // An empty string, a type that does not occur and unreadable text all give no result; the
    // unreadable text is also quoted in the log.
    EXPECT_FALSE(Game().Conditions.TryFindCondition("", PlayerConditionType::PlayerLevel));
    EXPECT_FALSE(Game().Conditions.TryFindCondition(conditions, PlayerConditionType::VIPStatus));
    EXPECT_FALSE(Game().Conditions.TryFindCondition("not json", PlayerConditionType::PlayerLevel));
    EXPECT_TRUE(Logged.Saw("Failed to deserialize player condition: not json."));
}

TEST_F(PlayerConditionsTest, DesignersReadEachPieceInWords) {
    Start();
    // Level texts turn strict operators into inclusive ones: GreaterThan 5 reads as 5 + 1 = 6 or
    // higher, LessThan 5 as 4 or lower. Elapsed time keeps its number and words the operator
    // instead. Statuses and node states print the name behind the number, and task pieces print
    // the task's name, LOC_FIRST, not its id. An operator that a type has no words for gives a
    // text saying so.
    const std::pair<std::string, std::string> cases[] = {
        {Level("Equal", "5"), "Player level 5"},
        {Level("GreaterThan", "5"), "Player level 6 or higher"},
        {Level("GreaterThanOrEqual", "5"), "Player level 5 or higher"},
        {Level("LessThan", "5"), "Player level 4 or lower"},
        {Level("LessThanOrEqual", "5"), "Player level 5 or lower"},
        {Level("NotEqual", "5"), "Unsupported Operator: NotEqual."},
        {Level("7", "5"), "Unsupported Operator: 7."},
        {Piece("AnimalLevel", "GreaterThan", "2", "A_Fox"), "Animal level 3 or higher"},
        {Piece("AnimalStatus", "Equal", "1", "A_Fox"), "Animal status is Available"},
        {Piece("AnimalStatus", "NotEqual", "2", "A_Fox"), "Animal status is not Collected"},
        {Piece("AnimalStatus", "LessThan", "2", "A_Fox"), "Unsupported Operator: LessThan."},
        {Piece("VIPStatus", "Equal", "true"), "VIP status is True"},
        {Piece("VIPStatus", "NotEqual", "false"), "VIP status is not False"},
        {Piece("TaskChainLastCompletedElapsed", "GreaterThan", "60", "Story"),
         "Task chain Story last completed elapsed time must be greater than 60"},
        {Piece("TaskChainLastCompletedElapsed", "GreaterThanOrEqual", "60", "Story"),
         "Task chain Story last completed elapsed time must be greater than or equal to 60"},
        {Piece("TaskChainLastCompletedElapsed", "Equal", "60", "Story"), "Unsupported Operator: Equal."},
        {Piece("TaskCompleted", "Equal", "0", "Q1"), "Complete the Tasks on <b>LOC_FIRST</b>"},
        {Piece("TaskStartedOrCompleted", "NotEqual", "0", "Q1"), "Task on LOC_FIRST is not completed"},
        {Piece("NodeState", "Equal", "2", "N_Pond"), "Node states is SetPiece"},
        {Piece("SetPieceGroupCompleted", "NotEqual", "0", "SG_Pier"), "SetPieceGroup SG_Pier is not fully completed"},
        {Level("Equal", "1") + "&" + Level("Equal", "2"), ""}, // one piece only, so this is not JSON
    };
    for (const auto& [condition, text] : cases) EXPECT_EQ(Pretty(condition), text) << condition;
    EXPECT_TRUE(Logged.Saw("Failed to deserialize player condition"));

    // Q9 is in no chain, so there is no name to print: the text is empty and the key is logged.
    EXPECT_EQ(Pretty(Piece("TaskCompleted", "Equal", "0", "Q9")), "");
    EXPECT_TRUE(Logged.Saw("Task is null with key: Q9"));
}

} // namespace
} // namespace vallowyn

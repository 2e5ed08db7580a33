/*
 * Checks how generators count down, stack completed runs, take boosts, pay out and come back from
 * a save. The fixture swaps in its own generator and boost sheets before a test calls Start. Tests
 * create a generator, set fields straight on the shared model, act through the service by guid and
 * read the same model again. A tick goes to the service and not to one generator, so other
 * generators must be held still where they would disturb a count. After a restart, models are
 * looked up again by guid.
 */
#include "island/generators/GeneratorService.h"

#include "base/reactive/MessageBroker.h"
#include "island/IslandTest.h"
#include "island/generators/BoostService.h"

namespace vallowyn {
namespace {

class GeneratorTest : public IslandTest {
protected:
    // The base constructor has run by now, so its generator sheet is replaced: G_Coin has no
    // auto-collect flag here, and G_Seed and G_Bonus do not exist. G_Capped adds a shortest run of
    // 20 s.
    GeneratorTest() {
        Sheet("GeneratorDefinition", R"([
            {"id": "G_Coin", "payout_time": 60, "reward_string": "RR:G:Resource:R_IdleCurrency:10"},
            {"id": "G_Capped", "payout_time": 60, "minimum_payout_time_in_seconds": 20}])");
        // The groups and types are chosen to be told apart: two payout boosts in different groups,
        // a speed boost that shares group A with one of them, and B_Elsewhere, whose tag
        // expression does not match a generator.
        Sheet("BoostDefinition", R"([
            {"id": "B_PayA", "group": "A", "type": "PayoutMultiplier", "generator_tag_expression": "Generator",
             "base_boost_value": 0.5},
            {"id": "B_PayB", "group": "B", "type": "PayoutMultiplier", "generator_tag_expression": "Generator",
             "base_boost_value": 0.5},
            {"id": "B_Speed", "group": "A", "type": "SpeedMultiplier", "generator_tag_expression": "G_Coin",
             "base_boost_value": 1},
            {"id": "B_Crit", "group": "A", "type": "CriticalMultiplier", "generator_tag_expression": "Generator",
             "base_boost_value": 3},
            {"id": "B_Elsewhere", "group": "A", "type": "PayoutMultiplier", "generator_tag_expression": "Plantable",
             "base_boost_value": 1}])");
    }

    IGeneratorService& Generators() { return Game().Generators; }

    // The error code is not looked at, so pass only ids that the current sheet defines.
    std::shared_ptr<GeneratorModel> Create(const std::string& id = "G_Coin", bool isTransient = false) {
        return Generators()
            .GetGeneratorByGUID(Generators().CreateGeneratorByDefinitionId(id, isTransient).Response)
            .Response;
    }

    // The boost is a local copy, so the value set here replaces the sheet's base value for this
    // one boost only.
    Boost MakeBoost(const std::string& id, float value) {
        Boost boost = Game().Boosts.CreateBoost(id).Response;
        boost.BoostValue = value;
        return boost;
    }
};

TEST_F(GeneratorTest, ANewGeneratorStartsAFullRunWithTheDefinitionsReward) {
    Start();
    const auto generator = Create();
    EXPECT_EQ(generator->RemainingTick.Value(), 60);
    EXPECT_EQ(generator->PayoutTime, 60);
    EXPECT_EQ(generator->Reward.Id, "R_IdleCurrency");
    EXPECT_EQ(generator->MaxStack, GeneratorModel::UnlimitedStack);
    EXPECT_EQ(Generators().CreateGeneratorByDefinitionId("G_Gone", false).ErrorCode, "DefinitionNotFound");

    // Of several, all are made or none.
    const auto before = Generators().GetGenerators().size();
    // G_Coin comes first on purpose: creating one by one until the failure would leave it behind,
    // and the count would differ.
    EXPECT_TRUE(Generators().CreateGeneratorsByDefinitionIds({"G_Coin", "G_Gone"}, false).HasError());
    EXPECT_EQ(Generators().GetGenerators().size(), before);
}

TEST_F(GeneratorTest, ATickCompletesTheExpiredRunAndAllThatFitIntoTheOverrun) {
    struct Case {
        float Remaining;
        int Completed;
        int MaxStack;
        float TickRate;
        float Seconds;
        float RemainingAfter;
        int CompletedAfter;
    };
    // A tick takes the seconds times the tick rate off the countdown. At rate 2, 3 s count as 6
    // against the 5 left: one run completes, and the 1 s over leaves 59. In the nearly full case 8
    // + 3 runs would make 11, so 10 stay, while the countdown still ends at 55.
    const Case cases[] = {
        {5, 0, 10, 1, 130, 55, 3},  // 125 s over: two more runs and 5 s into the next
        {5, 0, 10, 1, 5, 60, 1},    // exactly 0 completes a run and starts a full one
        {5, 8, 10, 1, 130, 55, 10}, // what the stack cannot hold is lost, and the countdown keeps its remainder
        {50, 0, 10, 1, 1, 49, 0},   {5, 0, 10, 2, 3, 59, 1}, // twice as fast
        {5, 0, 10, 0, 1e6f, 5, 0},                           // a tick rate of 0 never completes a run
    };
    Start();
    int published = 0;
    MessageBroker::Default().Subscribe<NewGeneratorsCompleteInIdle>(Owner, [&] { ++published; });
    for (const Case& c : cases) {
        const auto generator = Create();
        generator->RemainingTick.Set(c.Remaining);
        generator->CompletedRuns.Set(c.Completed);
        generator->MaxStack = c.MaxStack;
        generator->TickRate = c.TickRate;

        const int before = published;
        // Generators of earlier cases are still in the game. Left running, they could complete in
        // this tick and publish a message that would be counted for this case.
        for (const auto& other : Generators().GetGenerators()) {
            if (other != generator) Generators().SetPause(other->Guid, true);
        }
        Generators().Tick(c.Seconds);
        EXPECT_EQ(generator->RemainingTick.Value(), c.RemainingAfter) << c.Seconds;
        EXPECT_EQ(generator->CompletedRuns.Value(), c.CompletedAfter) << c.Seconds;
        // One message covers the whole tick, even when it completes three runs.
        EXPECT_EQ(published - before, c.CompletedAfter > c.Completed ? 1 : 0) << c.Seconds;
    }
}

TEST_F(GeneratorTest, ALockedPausedStoppedOrFullGeneratorStandsStill) {
    Start();
    const auto locked = Create();
    const auto paused = Create();
    const auto full = Create();
    Generators().SetLock(locked->Guid, true);
    Generators().SetPause(paused->Guid, true);
    // Full means as many completed runs as the stack holds, here 2 of 2.
    full->MaxStack = 2;
    full->CompletedRuns.Set(2);
    Generators().Tick(30);
    for (const auto& generator : {locked, paused, full}) EXPECT_EQ(generator->RemainingTick.Value(), 60);

    // Stops add up by reason; a generator made meanwhile is stopped too, and each reason is lifted on its own.
    const auto running = Create();
    Generators().StopAll(true, GeneratorStoppedBy::Narrative);
    Generators().StopAll(true, GeneratorStoppedBy::OfflineAccumulation);
    const auto late = Create();
    Generators().StopAll(false, GeneratorStoppedBy::Narrative);
    // One reason is still in force, so these 30 s pass without effect. They are not made up later
    // either: after the last reason is lifted, the next 30 s take both generators from 60 to 30.
    Generators().Tick(30);
    EXPECT_EQ(running->RemainingTick.Value(), 60);
    EXPECT_EQ(late->StoppedBy, GeneratorStoppedBy::OfflineAccumulation);
    Generators().StopAll(false, GeneratorStoppedBy::OfflineAccumulation);
    Generators().Tick(30);
    EXPECT_EQ(running->RemainingTick.Value(), 30);
    EXPECT_EQ(late->RemainingTick.Value(), 30);
}

TEST_F(GeneratorTest, SettingTheRunsRestartsTheCountdownOnlyOfAGeneratorThatStoodFull) {
    Start();
    const auto generator = Create();
    generator->MaxStack = 10;
    generator->RemainingTick.Set(12);

    // Up to 3 and back to 0 stays below the stack of 10, so the countdown had been running all
    // along and keeps its 12 s.
    Generators().SetCompletedRuns(generator->Guid, 3);
    Generators().SetCompletedRuns(generator->Guid, 0);
    EXPECT_EQ(generator->RemainingTick.Value(), 12);

    // Becoming full, or being set to full once more, does not touch the countdown. Only the step
    // down from full restarts it, at the whole 60 s.
    Generators().SetCompletedRuns(generator->Guid, 10);
    Generators().SetCompletedRuns(generator->Guid, 10);
    EXPECT_EQ(generator->RemainingTick.Value(), 12);
    EXPECT_TRUE(Generators().SetCompletedRuns(generator->Guid, 0).Response);
    EXPECT_EQ(generator->RemainingTick.Value(), 60);
    EXPECT_EQ(Generators().SetCompletedRuns("nobody", 0).ErrorCode, "GUIDNotFound");
}

TEST_F(GeneratorTest, BoostsOfOneGroupAddUpAndGroupsMultiply) {
    struct Case {
        std::vector<Boost> Boosts;
        double PayoutRate;
        double TickRate;
    };
    Start();
    // Within a group the values are added to 1, and the groups' sums are multiplied. Two boosts of
    // 0.5 in group A give 1 + 0.5 + 0.5 = 2, but one in A and one in B give 1.5 × 1.5 = 2.25.
    // Payout and speed are reckoned apart even within one group, so B_PayA with B_Speed gives 1.5
    // and 2. The critical boost changes neither rate.
    const Case cases[] = {
        {{}, 1, 1},
        {{MakeBoost("B_PayA", 0.5f), MakeBoost("B_PayA", 0.5f)}, 2.0, 1},
        {{MakeBoost("B_PayA", 0.5f), MakeBoost("B_PayB", 0.5f)}, 2.25, 1},
        {{MakeBoost("B_PayA", 0.25f), MakeBoost("B_PayB", 1.0f)}, 2.5, 1},
        {{MakeBoost("B_PayA", 0.25f), MakeBoost("B_PayA", 1.0f)}, 2.25, 1},
        {{MakeBoost("B_PayA", 0.5f), MakeBoost("B_Speed", 1)}, 1.5, 2},
        {{MakeBoost("B_Crit", 3)}, 1, 1},
        {{MakeBoost("B_Elsewhere", 1)}, 1, 1},
        // A designer's 0.1 and 0.2 make 1.3, free of the noise of floats.
        {{MakeBoost("B_PayA", 0.1f), MakeBoost("B_PayA", 0.2f)}, 1.3, 1},
    };
    for (const Case& c : cases) {
        const BoostRates rates = Generators().GetBoostRates("G_Coin", c.Boosts);
        // Compared exactly and not within a tolerance: the floats 0.1f and 0.2f summed as they are
        // would give slightly more than 1.3 and fail.
        EXPECT_EQ(rates.PayoutRate, c.PayoutRate) << c.Boosts.size();
        EXPECT_EQ(rates.TickRate, c.TickRate) << c.Boosts.size();
    }
    // B_Speed's tag expression names G_Coin, so the other generator keeps rate 1.
    EXPECT_EQ(Generators().GetBoostRates("G_Capped", {MakeBoost("B_Speed", 1)}).TickRate, 1);
    EXPECT_EQ(Game().Boosts.CreateBoost("").ErrorCode, "DefinitionNotFound");
    EXPECT_EQ(Game().Boosts.CreateBoost("B_PayA").Response.BoostValue, 0.5f);
}

TEST_F(GeneratorTest, TheTickRateIsClampedSoThatNoRunIsShorterThanTheMinimum) {
    Start();
    const auto capped = Create("G_Capped");
    const auto free = Create("G_Coin");
    // The highest rate is the payout time over the minimum, 60 / 20 = 3, so 5 becomes 3; a
    // negative rate becomes 0. Clamping still counts as success. Keep the 0 last, because the
    // check at the end of the test needs the capped generator at that rate.
    const std::pair<double, float> cases[] = {{-1, 0}, {5, 3}, {2, 2}, {0, 0}};
    for (const auto& [wanted, expected] : cases) {
        EXPECT_TRUE(Generators().SetGeneratorTickRate(capped->Guid, wanted).Response);
        EXPECT_EQ(capped->TickRate, expected) << wanted;
    }
    // G_Coin defines no minimum, so its rate is not capped.
    Generators().SetGeneratorTickRate(free->Guid, 5);
    EXPECT_EQ(free->TickRate, 5);
    // An unknown guid gives DefinitionNotFound here and in the lookup of several, but GUIDNotFound
    // in SetCompletedRuns and GetPayout. Callers that compare codes must go by the method.
    EXPECT_EQ(Generators().SetGeneratorTickRate("nobody", 1).ErrorCode, "DefinitionNotFound");

    // At a rate of 0 the whole seconds do not divide by zero.
    EXPECT_EQ(capped->RemainingTimeInSeconds(), std::numeric_limits<int>::max());
}

TEST_F(GeneratorTest, APayoutIsTheRewardTimesTheRunsTimesThePayoutRateFreeOfNoise) {
    Start();
    const auto generator = Create();
    generator->CompletedRuns.Set(3);
    Generators().SetGeneratorPayoutRate(generator->Guid,
                                        Generators().GetBoostRates("G_Coin", {MakeBoost("B_PayA", 0.1f)}).PayoutRate);

    const Reward payout = Generators().GetPayout(generator->Guid).Response;
    // 10 per run × 3 runs × 1.1 = 33.
    EXPECT_EQ(payout.Quantity, 33);
    EXPECT_EQ(payout.Id, "R_IdleCurrency");
    EXPECT_EQ(payout.Action, RewardAction::Grant);
    // A run count passed in replaces the stored three: 10 × 1 × 1.1 = 11.
    EXPECT_EQ(Generators().GetPayout(generator->Guid, 1).Response.Quantity, 11);
    // Leaves are received whole: five runs at half as much again pay 38 for 37.5.
    Generators().SetGeneratorPayoutRate(generator->Guid, 0.75);
    EXPECT_EQ(Generators().GetPayout(generator->Guid, 5).Response.Quantity, 38);
    // Asking for the payout does not use up the runs.
    EXPECT_EQ(generator->CompletedRuns.Value(), 3);
    EXPECT_EQ(Generators().GetPayout("nobody").ErrorCode, "GUIDNotFound");
}

TEST_F(GeneratorTest, LookupsOfSeveralFailWholeOnOneMissingGuid) {
    Start();
    const auto first = Create();
    const auto transient = Create("G_Coin", true);
    EXPECT_EQ(Generators().GetGeneratorsByGUIDs({first->Guid, transient->Guid}).Response.size(), 2u);
    // The first guid does exist, yet the response is empty: a caller gets all the generators it
    // asked for or none.
    const auto missing = Generators().GetGeneratorsByGUIDs({first->Guid, "nobody"});
    EXPECT_EQ(missing.ErrorCode, "DefinitionNotFound");
    EXPECT_TRUE(missing.Response.empty());
    EXPECT_EQ(Generators().GetGeneratorDefinitionsByIds({"G_Coin", "G_Gone"}).ErrorCode, "DefinitionNotFound");
    EXPECT_EQ(Generators().ResetRemainingTicks("nobody").ErrorCode, "DefinitionNotFound");

    EXPECT_TRUE(Generators().RemoveGeneratorByGUID(transient->Guid));
    EXPECT_FALSE(Generators().RemoveGeneratorByGUID(transient->Guid));
}

TEST_F(GeneratorTest, AReloadBringsBackEveryValueAndDropsGeneratorsWhoseKindHasGone) {
    Start();
    const auto generator = Create();
    generator->CompletedRuns.Set(2);
    // Each value differs from that of a new generator, so a field lost in the save shows up. The
    // rates of 0 matter most, since a loader could take them for unset and put the default of 1 in
    // their place.
    generator->RemainingTick.Set(12.5f);
    generator->MaxStack = 4;
    Generators().SetPause(generator->Guid, true);
    Generators().SetGeneratorPayoutRate(generator->Guid, 0);
    Generators().SetGeneratorTickRate(generator->Guid, 0);
    const std::string guid = generator->Guid;
    const std::string capped = Create("G_Capped")->Guid;
    Create("G_Coin", true);

    Restart();
    // The pointer from before the restart belongs to the old game, so only the guid is carried
    // over.
    const auto loaded = Generators().GetGeneratorByGUID(guid).Response;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->CompletedRuns.Value(), 2);
    EXPECT_EQ(loaded->RemainingTick.Value(), 12.5f);
    EXPECT_EQ(loaded->MaxStack, 4);
    EXPECT_TRUE(loaded->IsPaused.Value());
    EXPECT_EQ(loaded->PayoutRate, 0);
    EXPECT_EQ(loaded->TickRate, 0);
    EXPECT_EQ(loaded->Reward.Quantity, 10);
    EXPECT_EQ(Generators().GetGenerators().size(), 2u); // the transient one stays out of the save

    Sheet("GeneratorDefinition", R"([{"id": "G_Coin", "payout_time": 60}])");
    // Dropping G_Capped is logged as the save is read, so the message has to be allowed before the
    // restart.
    Logged.Allow("defintion not found: G_Capped");
    Restart();
    EXPECT_TRUE(Generators().GetGeneratorByGUID(capped).HasError());
    EXPECT_TRUE(Generators().GetGeneratorByGUID(guid).Response);
}

TEST_F(GeneratorTest, TransientGeneratorsTravelAsTheirOwnText) {
    Start();
    const auto transient = Create("G_Coin", true);
    transient->CompletedRuns.Set(4);
    // Take the text first: the next step clears every generator, transient ones included, so
    // whatever is found afterwards can only have come from this text.
    const std::string kept = Generators().GetTransientDataForPersistence();

    Await(Generators().CreateDefaultUserData());
    EXPECT_TRUE(Generators().GetGenerators().empty());
    Generators().LoadTransientCache(kept);
    const auto back = Generators().GetGeneratorByGUID(transient->Guid).Response;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CompletedRuns.Value(), 4);
    // The reward is back as well, not only the guid and the run count.
    EXPECT_EQ(back->Reward.Id, "R_IdleCurrency");
}

} // namespace
} // namespace vallowyn

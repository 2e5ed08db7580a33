/*
 * Tests the record of discovered content through rewards, direct calls and loaded saves. Granting
 * a reward adds an entry and announces it on the message broker, a revoking one removes it, and
 * the record has to survive a restart. Loading also fills in missing chains and refuses sections
 * of the wrong shape.
 */
#include "narrative/discovery/ContentDiscoveryService.h"

#include <utility>

#include "base/reactive/MessageBroker.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using ContentDiscoveryErrors = IContentDiscoveryService::ErrorCodes;

class ContentDiscoveryTest : public GameTest {
protected:
    ContentDiscoveryTest() { Start(); }

    ContentDiscoveryService& Record() { return Game().ContentDiscovery; }
};

TEST_F(ContentDiscoveryTest, AnObjectIsDiscoveredOnceWithItsChainAndARevokeRewardTakesItBack) {
    std::vector<std::string> announced;
    MessageBroker::Default().Subscribe<ContentDiscoveredEvent>(
        Owner, [&](const auto& event) { announced.push_back(event.ContentId); });
    Grant("RR:G:ContentDiscovered:MergeObject-MO_Acorn12:1");
    EXPECT_THAT(announced, ElementsAre("MO_Acorn12"));

    // The text needs exactly one dash between type and id: "MO_Acorn1" has none and "Animal-A-1"
    // has two, so both are malformed, while "Mineral-Quartz" splits well but names no known type.
    const std::pair<const char*, ContentDiscoveryErrors> refusals[] = {
        {"MergeObject-MO_Acorn12", ContentDiscoveryErrors::ContentAlreadyDiscovered},
        {"Plantable-MO_Acorn", ContentDiscoveryErrors::ContentAlreadyDiscovered},
        {"MO_Acorn1", ContentDiscoveryErrors::InvalidContentString},
        {"Animal-A-1", ContentDiscoveryErrors::InvalidContentString},
        {"Mineral-Quartz", ContentDiscoveryErrors::InvalidContentType}};
    for (const auto& [text, error] : refusals) {
        EXPECT_TRUE(Record().DiscoverContent(text, RewardContext::None).HasError(error)) << text;
    }

    Restart();
    EXPECT_TRUE(Record().IsContentDiscovered(ContentDiscoveryType::MergeObject, "MO_Acorn12"));
    Grant("RR:R:ContentDiscovered:MergeObject-MO_Acorn12:1");
    EXPECT_FALSE(Record().IsContentDiscovered(ContentDiscoveryType::MergeObject, "MO_Acorn12"));
    // Revoking removes the object alone; its chain stays discovered, and any member can be used to
    // ask for it, here MO_Acorn3.
    EXPECT_TRUE(Record().IsMergeObjectChainDiscovered("MO_Acorn3"));
}

TEST_F(ContentDiscoveryTest, ASaveWithoutChainsGainsThem) {
    Await(Record().LoadUserData(R"({"MergeObject": {"MO_Seed2": 20, "MO_Seed1": 10}, "Mineral": {"Quartz": 5}})"));
    // Both seeds belong to MO_Seed, which takes 20, the greater of 20 and 10. The unknown Mineral
    // section is kept under NotSupported instead of being dropped.
    EXPECT_EQ(Record().GetDataForPersistence(),
              R"({"NotSupported":{"Quartz":5},"Plantable":{},"MergeObject":{"MO_Seed2":20,"MO_Seed1":10},)"
              R"("Animal":{},"MergeObjectChain":{"MO_Seed":20}})");
}

TEST_F(ContentDiscoveryTest, ASectionOfAnotherKindFailsTheLoadRatherThanBeingReadAsNothingDiscovered) {
    Grant("RR:G:ContentDiscovered:MergeObject-MO_Acorn12:1");
    for (const char* section : {"[1]", "\"MergeObject\"", "7"}) {
        EXPECT_THROW(Await(Record().LoadUserData(section)), JsonError) << section;
    }
    // Unlike the values above, null loads without an error, and it clears what was granted before.
    Await(Record().LoadUserData("null"));
    EXPECT_FALSE(Record().IsContentDiscovered(ContentDiscoveryType::MergeObject, "MO_Acorn12"));
}

} // namespace
} // namespace vallowyn

#include "contracts/GameSheets.h"

#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using EverySheet = LoopTest;

// Catches a feature that is left out, a class whose renaming would change its key, and a row without a field table.
TEST_F(EverySheet, IsRegisteredInLoadOrderAndReadsARow) {
    const std::vector<DefinitionType>& types = GameSheets().DefinitionTypes();
    ASSERT_GE(types.size(), 74u);
    EXPECT_EQ(types[0].Name, "AnimalDefinition");
    EXPECT_EQ(types[73].Name, "DailyTaskDefinition");

    const std::map<SheetShape, const char*> samples = {{SheetShape::IdMapped, R"([{"id": "A"}])"},
                                                       {SheetShape::IdTabbed, R"({"A": [{}]})"},
                                                       {SheetShape::ItemizedTab, "[{}]"},
                                                       {SheetShape::Config, "{}"}};
    for (const DefinitionType& type : types) {
        if (type.Shape == SheetShape::None) continue;
        EXPECT_EQ(type.ReadSheet(JsonValue::Parse(samples.at(type.Shape)))->size(), 1u) << type.Name;
    }
}

} // namespace
} // namespace vallowyn

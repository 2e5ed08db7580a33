#include "contracts/GameSheets.h"

#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using EverySheet = LoopTest;

// Catches a feature that is left out, a class whose renaming would change its key, and a row without a field table.
TEST_F(EverySheet, IsRegisteredInLoadOrderAndReadsARow) {
    const std::vector<DefinitionType>& types = GameSheets().DefinitionTypes();
    ASSERT_EQ(types.size(), 74u);
    EXPECT_EQ(types[0].Name, "AnimalDefinition");
    EXPECT_EQ(types[50].Name, "StaticDataDefinition");
    EXPECT_EQ(types[73].Name, "DailyTaskDefinition");

    // A sheet read in the wrong shape would be refused at every start.
    std::map<SheetShape, int> shapes;
    for (const DefinitionType& type : types) ++shapes[type.Shape];
    EXPECT_EQ(shapes, (std::map<SheetShape, int>{{SheetShape::None, 1},
                                                 {SheetShape::IdMapped, 42},
                                                 {SheetShape::IdTabbed, 19},
                                                 {SheetShape::ItemizedTab, 5},
                                                 {SheetShape::Config, 7}}));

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

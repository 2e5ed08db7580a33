/*
 * Checks that enums declared through the macros know their names and values at run time, and that
 * values and text convert both ways. Plain enums and combinable flags are covered, including
 * aliases, unnamed values and text that must be refused.
 */
#include "base/reflect/Enum.h"

#include <gmock/gmock.h>

namespace vallowyn {
namespace {

// Hill is 16, so Peak becomes 17 and Summit is a second name for it. The comma in the remark and
// the trailing one must not add entries.
VALLOWYN_ENUM(Depth, Ground, Hill = 0x10, Peak, // a remark, with a comma
              Cave = -1, Summit = Peak, );

struct Door {
    VALLOWYN_NESTED_FLAGS(Locks, None = 0, Bolt = 1, Chain = 1 << 1, Bar = 1 << 2, Both = Bolt | Chain);
    static constexpr Locks Strongest = Locks::Bolt | Locks::Bar;
};

TEST(Enum, KnowsTheValuesThatTheCompilerGave) {
    using enum Depth;
    EXPECT_THAT(EnumValues<Depth>(), testing::ElementsAre(Cave, Ground, Hill, Peak, Summit));
    // Summit prints as Peak, the name declared first for 17, and a value without a name prints as
    // its number.
    EXPECT_EQ(fmt::format("{} {:>5} {}", Cave, Summit, Depth{3}), "Cave  Peak 3");
    EXPECT_EQ(ParseEnum<Depth>("Summit"), Peak);
    for (const char* text : {"", "hill", "Hill, Peak"}) EXPECT_EQ(ParseEnum<Depth>(text), std::nullopt) << text;
}

TEST(Enum, WritesAndReadsCombinedFlags) {
    const std::pair<Door::Locks, const char*> cases[] = {{Door::Locks::None, "None"},
                                                         {Door::Strongest, "Bolt, Bar"},
                                                         {Door::Locks{7}, "Both, Bar"},
                                                         {Door::Locks{9}, "9"}};
    // In 7, Both covers the bits 1 and 2, which leaves Bar for the 4. In 9, the bit 8 has no name,
    // so the whole value is written as a number instead of just Bolt.
    for (const auto& [locks, text] : cases) {
        EXPECT_EQ(EnumName(locks), text);
        EXPECT_EQ(ParseEnum<Door::Locks>(text), locks);
    }
    EXPECT_EQ(ParseEnum<Door::Locks>("Bolt, Rope"), std::nullopt);
    // Strongest is 5 and Both is 3. They share only Bolt, and HasFlag wants all the bits.
    EXPECT_FALSE(HasFlag(Door::Strongest, Door::Locks::Both));
}

TEST(Enum, RefusesAValueThatItCannotWorkOut) {
    EXPECT_THROW(EnumTable("Sum", "A = 1 + 1", false), std::logic_error);
}

} // namespace
} // namespace vallowyn

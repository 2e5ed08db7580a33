#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "progression/player/PlayerConditions.h"

// A condition string of the static data, judged by the real evaluators against a started game.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vallowyn;
    const IPlayerConditions& conditions = FuzzWorld::Get().Game().Conditions;
    const std::string text(reinterpret_cast<const char*>(data), size);
    conditions.MeetsConditions(text);
    conditions.ToPrettyString(text);
    for (const PlayerConditionType type : EnumValues<PlayerConditionType>()) conditions.TryFindCondition(text, type);
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "base/json/Json.h"
#include "contracts/GameSheets.h"

// A sheet as the server or the pack delivers it: the sheet's name on the first line, its JSON after. A name that the
// game does not know picks one of its sheets all the same, so that every reader is reached.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vallowyn;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return 0;

    const std::vector<DefinitionType>& types = GameSheets().DefinitionTypes();
    const std::string_view name = input.substr(0, end);
    const DefinitionType* type = GameSheets().Find(name);
    if (!type) type = &types[std::hash<std::string_view>()(name) % types.size()];

    const std::optional<JsonValue> sheet = JsonValue::TryParse(input.substr(end + 1));
    if (!sheet) return 0;
    try {
        type->ReadSheet(*sheet);
    } catch (const StaticDataValidationException&) {
        // A broken sheet is refused by name, and the load of its context fails.
    }
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json/Json.h"
#include "contracts/narrative/NarrativeStepDefinition.h"

// The metadata of a story step, as a designer writes it in a sheet: read, and every action asked for in each form.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vallowyn;
    NarrativeStepDefinition step;
    step.MetadataRaw.assign(reinterpret_cast<const char*>(data), size);
    step.ResolveMetadata();
    for (const NarrativeAction action : EnumValues<NarrativeAction>()) {
        step.TryGetAction(action);
        step.GetActionText(action);
        try {
            step.GetOrDefaultFromMetadata(action, false);
            step.GetOrDefaultFromMetadata(action, std::string());
        } catch (const JsonError&) {
            // A value of another kind than the one asked for is refused by name.
        }
    }
    step.ToString();
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/text/Strings.h"
#include "core/tags/Tags.h"

// A tag expression of the static data, on its first line, judged against the tags on the lines after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vallowyn;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string_view expression = input.substr(0, end);
    const std::vector<std::string> tags =
        end == std::string_view::npos ? std::vector<std::string>() : Split(input.substr(end + 1), '\n');
    try {
        TagHelper::IsValid(expression, tags);
    } catch (const MalformedTagExpression&) {
        // An empty term is refused by name, and the caller decides.
    }
    TagHelper::CombineTags(tags, tags);
    return 0;
}

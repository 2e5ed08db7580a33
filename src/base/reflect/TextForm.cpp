#include "base/reflect/TextForm.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn {

std::string ComponentsText(std::span<const float> components) {
    std::vector<std::string> parts;
    for (const float component : components) parts.push_back(ShortestText(component));
    return Join(parts, ", ");
}

void ParseComponents(std::string_view text, std::span<float> components) {
    const bool hasCommas = ContainsText(text, ",");
    std::vector<std::string> parts = Split(text, hasCommas ? ',' : ' ');
    if (!hasCommas) std::erase(parts, "");
    if (parts.size() == 1) parts.assign(components.size(), std::string(text));

    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::optional<float> number = parts.size() == components.size() ? ParseFloat(parts[i]) : std::nullopt;
        if (!number) throw std::invalid_argument(fmt::format("Expected one number or {}.", components.size()));
        components[i] = *number;
    }
}

} // namespace vallowyn

#pragma once

#include <string>
#include <string_view>

namespace vallowyn {

class IProfanityFilter {
public:
    virtual ~IProfanityFilter() = default;

    // The text with every unacceptable word replaced by asterisks.
    virtual std::string ReplaceAll(std::string_view text) const = 0;
};

} // namespace vallowyn

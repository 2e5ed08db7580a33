#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text/Strings.h"

namespace vallowyn {

// Splits the lists and conditions of static data. Parts are trimmed and kept when empty; the empty text has none.
struct DataHelper {
    static constexpr char AndOperator = '&';
    static constexpr char NotOperator = '!';
    static constexpr char CommaOperator = ',';

    static std::vector<std::string> ParseDelimiterSeparated(std::string_view text, char op) {
        return SplitTrimmed(text, op);
    }
    static std::vector<std::string> ParseCommaSeparated(std::string_view text) {
        return SplitTrimmed(text, CommaOperator);
    }
    static std::vector<std::string> ParseAmpersandSeparated(std::string_view text) {
        return SplitTrimmed(text, AndOperator);
    }
};

} // namespace vallowyn

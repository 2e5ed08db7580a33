#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/helpers/DataHelper.h"

namespace vallowyn {

// The tags of a definition: those that its sheet lists, then those that it has by its kind, id or name.
inline std::vector<std::string> DefinitionTags(std::string_view listed, std::initializer_list<std::string_view> implied,
                                               char separator = DataHelper::CommaOperator) {
    std::vector<std::string> tags = DataHelper::ParseDelimiterSeparated(listed, separator);
    tags.insert(tags.end(), implied.begin(), implied.end());
    return tags;
}

} // namespace vallowyn

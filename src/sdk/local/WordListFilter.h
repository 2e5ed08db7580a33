#pragma once

#include "sdk/ProfanityFilter.h"

namespace vallowyn {

// Hides a short list of English swear words. It sees through capitals and digits that stand for letters, and spares
// the harmless words that merely contain one ("grass", "peacock").
class WordListFilter final : public IProfanityFilter {
public:
    std::string ReplaceAll(std::string_view text) const override;
};

} // namespace vallowyn

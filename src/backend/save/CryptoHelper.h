#pragma once

#include <string>
#include <string_view>

namespace vallowyn::CryptoHelper {

// The SHA-256 of a text as "BA-78-16-...". The empty text has no hash, and gives the empty text.
std::string GenerateHash(std::string_view input);

} // namespace vallowyn::CryptoHelper

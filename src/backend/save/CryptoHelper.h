#pragma once

#include <string>
#include <string_view>

#include "base/collections/OrderedMap.h"

namespace vallowyn::CryptoHelper {

// The SHA-256 of a text as "BA-78-16-...". The empty text has no hash, and gives the empty text.
std::string GenerateHash(std::string_view input);

// The named sections and their hashes for the log, as "Shared/Wallet=BA7816BF8F01CFEA Core/Board=-": sixteen digits of
// each hash, and "-" for a section without one. A tool that watches the log compares what was saved with what loads.
std::string DescribeHashes(const OrderedMap<std::string, std::string>& sections,
                           const OrderedMap<std::string, std::string>& hashes);

} // namespace vallowyn::CryptoHelper

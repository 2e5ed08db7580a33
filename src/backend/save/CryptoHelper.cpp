/*
 * Hashes the texts of the save and shortens the hashes for the log.
 */
#include "backend/save/CryptoHelper.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/sha.h>

namespace vallowyn::CryptoHelper {

std::string GenerateHash(std::string_view input) {
    if (input.empty()) return {};

    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    if (!SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest.data())) {
        throw std::runtime_error("SHA-256 is not available.");
    }
    // Each of the 32 bytes becomes two capital digits, so a hash has 95 characters with its
    // dashes.
    return fmt::format("{:02X}", fmt::join(digest, "-"));
}

std::string DescribeHashes(const OrderedMap<std::string, std::string>& sections,
                           const OrderedMap<std::string, std::string>& hashes) {
    constexpr std::size_t ShownDigits = 16;
    std::string text;
    for (const auto& [name, section] : sections) {
        std::string digits;
        // A name without a hash yields no digits here and is shown as "-" below.
        for (const char digit : hashes.ValueOr(name)) {
            // Dashes do not count towards the sixteen, which cover the first eight bytes.
            if (digit != '-' && digits.size() < ShownDigits) digits += digit;
        }
        if (!text.empty()) text += ' ';
        text += fmt::format("{}={}", name, digits.empty() ? "-" : digits);
    }
    return text;
}

} // namespace vallowyn::CryptoHelper

/*
 * Wraps OpenSSL's hashing, comparison and random bytes, with results as lowercase hexadecimal
 * text. Each call that can fail goes through `Check`, which turns a failure into an exception, and
 * `Hex` writes out the bytes of digests and ids alike.
 */
#include "server/support/Secrets.h"

#include <array>
#include <span>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vallowyn::server {
namespace {

using Hash = std::array<unsigned char, 32>;

std::string Hex(std::span<const unsigned char> bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += digits[byte / 16];
        text += digits[byte % 16];
    }
    return text;
}

void Check(int result) {
    // OpenSSL reports success as 1. Throwing on all else keeps a hash that was not filled in from
    // being returned.
    if (result != 1) throw std::runtime_error("The cryptography library failed");
}

} // namespace

std::string Digest(std::string_view text) {
    Hash hash;
    Check(EVP_Digest(text.data(), text.size(), hash.data(), nullptr, EVP_sha256(), nullptr));
    return Hex(hash);
}

std::string HashPassword(std::string_view password, std::string_view salt, int rounds) {
    Hash hash;
    Check(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                            reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                            EVP_sha256(), hash.size(), hash.data()));
    return Hex(hash);
}

bool SameSecret(std::string_view left, std::string_view right) {
    // `CRYPTO_memcmp` reads the same number of bytes from both sides, so unequal lengths must be
    // turned away before it.
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::uint64_t SecureRandom() {
    std::uint64_t bits = 0;
    Check(RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits));
    return bits;
}

std::string RandomId(const std::function<std::uint64_t()>& random) {
    // Two draws of 64 bits make 16 bytes, hence 32 digits. The source is passed in, so the ids are
    // only as unpredictable as it is.
    const std::array bits{random(), random()};
    return Hex({reinterpret_cast<const unsigned char*>(bits.data()), sizeof bits});
}

} // namespace vallowyn::server

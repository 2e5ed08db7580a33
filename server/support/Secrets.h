#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vallowyn::server {

// SHA-256, in hexadecimal.
std::string Digest(std::string_view text);

// PBKDF2 over SHA-256, in hexadecimal.
std::string HashPassword(std::string_view password, std::string_view salt, int rounds);

// Compares in a time that does not tell where the two differ.
bool SameSecret(std::string_view left, std::string_view right);

std::uint64_t SecureRandom();

// 128 bits of the source, in hexadecimal.
std::string RandomId(const std::function<std::uint64_t()>& random);

} // namespace vallowyn::server

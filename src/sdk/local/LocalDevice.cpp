/*
 * Describes the Linux machine the game runs on and notes the web pages it asks to open. The
 * identifier and the size of the memory are settled once, at construction, while memory use is
 * measured anew at each call. Graphics facts stay unset until SetGraphics is called.
 */
#include "sdk/local/LocalDevice.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include "base/Log.h"
#include "base/text/Strings.h"
#include "sdk/Fetch.h"
#include "sdk/local/Profile.h"

namespace vallowyn {
namespace {

constexpr std::size_t IdentifierBytes = 16;
constexpr std::int64_t BytesPerMb = 1024 * 1024;

std::string NewIdentifier() {
    std::array<std::uint8_t, IdentifierBytes> bytes;
    if (::getentropy(bytes.data(), bytes.size()) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot draw random bytes");
    }
    // Each byte becomes two digits, with a leading zero where needed: 0a and ff give "0aff".
    // IsIdentifier relies on this fixed length and on lower case.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

bool IsIdentifier(std::string_view text) {
    return text.size() == 2 * IdentifierBytes && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::int64_t BytesOfPages(std::int64_t pages) {
    return pages * ::sysconf(_SC_PAGESIZE);
}

} // namespace

std::string KeptRandomIdentifier(Profile& profile, const std::string& fileName) {
    if (const std::optional<std::string> kept = profile.Read(fileName)) {
        // The file ends with a newline, which has to go before the length is checked.
        if (IsIdentifier(TrimView(*kept))) return Trim(*kept);
        profile.SetAside(fileName);
    }
    const std::string identifier = NewIdentifier();
    // Written before it is answered, so that the next start finds the same identifier.
    profile.Write(fileName, identifier + "\n");
    return identifier;
}

LocalDevice::LocalDevice(Profile& profile) : _identifier(KeptRandomIdentifier(profile, "device-id")) {
    _facts.Platform = "Linux";
    _facts.ApplicationIdentifier = "vallowyn";
    // Divided while still 64 bits wide, since the bytes of a machine with 16 GB do not fit an int
    // but its 16,384 MB do.
    _facts.SystemMemoryMb = static_cast<int>(BytesOfPages(::sysconf(_SC_PHYS_PAGES)) / BytesPerMb);
}

MemoryUsage LocalDevice::Memory() const {
    std::int64_t mappedPages = 0;
    std::int64_t residentPages = 0;
    // The first two numbers in this file are the mapped and the resident pages. If it cannot be
    // opened, both stay 0.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;

    // Large blocks are mapped one by one, beside the arena.
    const struct mallinfo2 heap = ::mallinfo2();
    // Mapped blocks count as used and as size alike: an arena of 10 MB with 6 in use, beside 4 MB
    // of mapped blocks, gives 10 used of 14.
    return {.HeapUsedBytes = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            .HeapSizeBytes = static_cast<std::int64_t>(heap.arena + heap.hblkhd),
            .AllocatedBytes = BytesOfPages(residentPages),
            .ReservedBytes = BytesOfPages(mappedPages)};
}

void LocalDevice::SetGraphics(std::string deviceName, int memoryMb, int maxTextureSize) {
    _facts.GraphicsDeviceName = std::move(deviceName);
    _facts.GraphicsMemoryMb = memoryMb;
    _facts.MaxTextureSize = maxTextureSize;
}

bool NotingAddressOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        LogWarning(fmt::format("\"{}\" is no web address, and was not opened.", url));
        return false;
    }
    _opened.push_back(url);
    return true;
}

} // namespace vallowyn

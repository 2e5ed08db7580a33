#pragma once

#include <cstdint>
#include <string>

namespace vallowyn {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What stays the same while the game runs.
struct DeviceFacts {
    std::string Platform;
    std::string ApplicationIdentifier;
    std::string GraphicsDeviceName;
    int SystemMemoryMb = 0;
    int GraphicsMemoryMb = 0;
    int MaxTextureSize = 0;
};

struct MemoryUsage {
    std::int64_t HeapUsedBytes = 0;
    std::int64_t HeapSizeBytes = 0;
    std::int64_t AllocatedBytes = 0;
    std::int64_t ReservedBytes = 0;
};

struct FrameTiming {
    double CpuMilliseconds = 0;
    double GpuMilliseconds = 0;
};

// The machine that the game runs on.
class IDevice {
public:
    virtual ~IDevice() = default;

    // The secret behind the device's account: never show it or log it.
    virtual std::string UniqueIdentifier() const = 0;

    virtual DeviceFacts Facts() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    virtual MemoryUsage Memory() const = 0;
    virtual FrameTiming LatestFrameTiming() const = 0;
    virtual bool IsAudioMuted() const = 0;
};

class IClipboard {
public:
    virtual ~IClipboard() = default;

    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// Shows a web page in the system's browser. Addresses come from outside, so anything but http(s) is refused.
class IAddressOpener {
public:
    virtual ~IAddressOpener() = default;

    // Whether the page was handed to a browser, so that a screen can say when it was not.
    virtual bool Open(const std::string& url) = 0;
};

} // namespace vallowyn

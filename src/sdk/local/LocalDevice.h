#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/Device.h"

namespace vallowyn {

class Profile;

// 32 hexadecimal digits that nobody can guess, made when first asked for and kept in a file of the profile.
std::string KeptRandomIdentifier(Profile& profile, const std::string& fileName);

// This machine. What only a window can know, the shell tells it.
class LocalDevice final : public IDevice {
public:
    explicit LocalDevice(Profile& profile);

    std::string UniqueIdentifier() const override { return _identifier; }
    DeviceFacts Facts() const override { return _facts; }
    NetworkReachability Reachability() const override { return _reachability; }
    MemoryUsage Memory() const override;
    FrameTiming LatestFrameTiming() const override { return _frameTiming; }
    bool IsAudioMuted() const override { return _isAudioMuted; }

    void SetGraphics(std::string deviceName, int memoryMb, int maxTextureSize);
    void SetReachability(NetworkReachability reachability) { _reachability = reachability; }
    void SetFrameTiming(FrameTiming timing) { _frameTiming = timing; }
    void SetAudioMuted(bool muted) { _isAudioMuted = muted; }

private:
    std::string _identifier;
    DeviceFacts _facts;
    // The server is on this machine unless the player chooses another, so it is never out of reach or metered.
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    FrameTiming _frameTiming;
    bool _isAudioMuted = false;
};

// A clipboard that no other program sees, for a game without a window.
class PrivateClipboard final : public IClipboard {
public:
    std::string GetText() const override { return _text; }
    void SetText(const std::string& text) override { _text = text; }

private:
    std::string _text;
};

// Notes the pages that a game without a window would have opened.
class NotingAddressOpener final : public IAddressOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

} // namespace vallowyn

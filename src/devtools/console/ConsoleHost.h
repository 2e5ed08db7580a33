#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vallowyn {

// A picture of the screen as it was at one moment, written when it is wanted.
class IScreenshot {
public:
    virtual ~IScreenshot() = default;
    // Answers whether the file was written.
    virtual bool SaveAs(const std::filesystem::path& file) const = 0;
};

// The latest frame's timings as the shell measured them, in milliseconds; nothing for what it cannot measure.
struct FrameTimings {
    std::optional<double> CpuFrameTime;
    std::optional<double> CpuFrameComplete; // from the frame's start to the end of the game's work
    std::optional<double> CpuPresentCalled; // from the frame's start to the hand-over to the display
    std::optional<double> GpuFrameTime;
};

// The texts of the frame-capture overlay, which the shell draws in a window of its own.
struct FrameStats {
    std::string Rate;
    std::string Detail;
    std::string Timing;
};

// What the console needs of the shell that shows it: the screen's picture and the player's own folder.
class IConsoleHost {
public:
    virtual ~IConsoleHost() = default;
    // Null when the shell draws nothing that could be taken.
    virtual std::unique_ptr<IScreenshot> TakeScreenshot() = 0;
    virtual std::filesystem::path ProfileFolder() const = 0;
    virtual FrameTimings LatestFrameTimings() const = 0;
};

} // namespace vallowyn

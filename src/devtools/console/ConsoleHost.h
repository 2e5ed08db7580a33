#pragma once

#include <filesystem>
#include <memory>

namespace vallowyn {

// A picture of the screen as it was at one moment, written when it is wanted.
class IScreenshot {
public:
    virtual ~IScreenshot() = default;
    // Answers whether the file was written.
    virtual bool SaveAs(const std::filesystem::path& file) const = 0;
};

// What the console needs of the shell that shows it: the screen's picture and the player's own folder.
class IConsoleHost {
public:
    virtual ~IConsoleHost() = default;
    // Null when the shell draws nothing that could be taken.
    virtual std::unique_ptr<IScreenshot> TakeScreenshot() = 0;
    virtual std::filesystem::path ProfileFolder() const = 0;
};

} // namespace vallowyn

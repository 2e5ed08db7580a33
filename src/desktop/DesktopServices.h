#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "sdk/Device.h"

namespace vallowyn {

// The desktop's clipboard. It needs an open window.
class DesktopClipboard final : public IClipboard {
public:
    std::string GetText() const override;
    void SetText(const std::string& text) override;
};

// Hands http(s) addresses to the program that opens them, as one argument and through no shell.
class DesktopAddressOpener final : public IAddressOpener {
public:
    explicit DesktopAddressOpener(std::string program = "xdg-open") : _program(std::move(program)) {}

    bool Open(const std::string& url) override;

private:
    std::string _program;
    std::vector<pid_t> _started;
};

} // namespace vallowyn
